/*
 * Reads back the recorded steps of a section's bending run and makes the chart data from them.
 * readMomentCurvature() fills the moment, strain and curvature arrays first, because firstYield()
 * and peakOf() work on them by a common index. Yielding is judged from axial strain and curvature
 * alone, against the yield strains that YieldWatch collects from the fibres once.
 * readMomentCurvatureRun() adds the status of the run: a curve cut short is still returned, with a
 * note, while a run without a readable curve becomes an error.
 */
#include "results/moment_curvature.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/section_strength.h"
#include "results/recorder_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace kavrin {

namespace {

// How far each fibre of the section is from yielding at one state (axial strain, curvature): the
// ratio of its strain to its material's yield strain of the same sign, 1 at yield.
class YieldWatch {
public:
    YieldWatch(const Model& model, const TSECTION& section, int axis) {
        const SectionFiberMaterials materials(model, section);
        for (int k = 1; k <= section.NFIB; ++k) {
            const TFIBER& fiber = section.FIBER[size_t(k)];
            const TMAT& m = materials.of(fiber);
            const auto tension = yieldStrain(m, false), compression = yieldStrain(m, true);
            // A fibre with no yield strain either way can never govern and is left out. If just
            // one is missing it is stored as 0, which worst() takes as no limit on that side.
            if (!tension && !compression) continue;
            // A positive curvature compresses the positive side of the axis across.
            fibres_.push_back({axis == 3 ? -fiber.Z : -fiber.Y, tension.value_or(0),
                               compression.value_or(0), m.NAME});
        }
    }

    // The largest ratio of the state and the material of the fibre that has it.
    std::pair<double, const std::string*> worst(double strain, double curvature) const {
        // Strain and yield strain have the same sign, so a ratio is never negative: -0.001 against
        // -0.002 gives 0.5. The name stays null while no fibre has a ratio above 0, and it points
        // into fibres_, so it must not outlive this object.
        double most = 0;
        const std::string* name = nullptr;
        for (const Fibre& f : fibres_) {
            const double e = strain + f.lever * curvature;
            const double ratio = e > 0 ? (f.tension > 0 ? e / f.tension : 0)
                                       : (f.compression < 0 ? e / f.compression : 0);
            if (ratio > most) most = ratio, name = &f.material;
        }
        return {most, name};
    }

private:
    // The lever carries its sign, so that strain + lever * curvature is the strain of the fibre. A
    // tension limit counts only above 0, a compression limit only below 0.
    struct Fibre {
        double lever, tension, compression;
        std::string material;
    };
    std::vector<Fibre> fibres_;
};

// The first point between two steps where a fibre yields, found on the straight line between
// their states (every fibre's strain is linear in them).
std::optional<CurveMark> firstYield(const YieldWatch& watch, const MomentCurvature& mc) {
    const std::vector<double>&e = mc.axialStrain, &c = mc.curvature, &m = mc.moment;
    // Before the first step: the axial strain alone, as the first step has it.
    double e0 = e.empty() ? 0 : e.front(), c0 = 0, m0 = 0;
    for (size_t k = 0; k < c.size(); ++k) {
        const auto [ratio, name] = watch.worst(e[k], c[k]);
        // A ratio of 1 or more has a fibre behind it, so name is not null when it is used below.
        if (ratio >= 1) {
            // Bisect the step for the state at which the ratio reaches 1.
            double low = 0, high = 1;
            // high moves only to states at or past yield, low only to states before it. After 60
            // halvings the gap is 2^-60, finer than a double resolves near 1.
            for (int i = 0; i < 60; ++i) {
                const double t = (low + high) / 2;
                (watch.worst(e0 + t * (e[k] - e0), c0 + t * (c[k] - c0)).first < 1 ? low : high) = t;
            }
            // The moment is interpolated with the same fraction as the curvature: with high = 0.4,
            // a step from 100 to 150 is marked at 120.
            return CurveMark{"first yield: " + *name, c0 + high * (c[k] - c0),
                             m0 + high * (m[k] - m0)};
        }
        e0 = e[k], c0 = c[k], m0 = m[k];
    }
    return std::nullopt;
}

// Compares magnitudes, so that negative bending has a peak as well, but marks the signed values.
// The first of equals wins: of 5, -8 and 8 it takes -8.
std::optional<CurveMark> peakOf(const MomentCurvature& mc) {
    if (mc.moment.empty()) return std::nullopt;
    size_t best = 0;
    for (size_t k = 1; k < mc.moment.size(); ++k)
        if (std::abs(mc.moment[k]) > std::abs(mc.moment[best])) best = k;
    return CurveMark{"peak", mc.curvature[best], mc.moment[best]};
}

}  // namespace

std::string momentUnit(const Model& model) {
    if (model.forceUnit.empty() || model.lengthUnit.empty()) return {};
    return model.forceUnit + "·" + model.lengthUnit;
}

MomentCurvature readMomentCurvature(const Model& sectionModel,
                                    const MomentCurvatureOptions& options,
                                    const std::string& folder) {
    const RecorderFile file(folderOf(folder + "/") + kMomentCurvatureFile);
    // Without this check an empty recording would pass as a curve made of the origin alone.
    if (file.steps() == 0)
        throw InputError(1, "the run recorded no step of its curvature", file.path());
    // The model made for the run has its section as number 1, whatever its number in the user's
    // model.
    const TSECTION& section = sectionModel.SECTIONS[1];
    MomentCurvature result;
    Curve& curve = result.curve;
    curve.kind = CurveKind::MomentCurvature;
    curve.title = "Moment-curvature of " + section.NAME + " about its local " +
                  formatInt(options.axis) + " axis, axial force " +
                  formatSignificant(options.axial, 4);
    curve.xLabel = withUnit("curvature", sectionModel.lengthUnit.empty()
                                             ? std::string()
                                             : "1/" + sectionModel.lengthUnit);
    curve.yLabel = withUnit("moment", momentUnit(sectionModel));
    StepFields fields;
    for (long long k = 1; k <= file.steps(); ++k) {
        fields.split(file, k);
        fields.require(3, "the moment, axial strain and curvature");
        result.moment.push_back(fields.number(1));
        result.axialStrain.push_back(fields.number(2));
        // The freedom turns against the curvature bending about 3 (moment_curvature_script.cpp).
        result.curvature.push_back(options.axis == 3 ? -fields.number(3) : fields.number(3));
    }
    CurveSeries series;
    series.name = section.NAME;
    // Step 0 is the origin, added for the chart only: entry k + 1 of the series is entry k of the
    // result's arrays.
    series.steps.push_back(0);
    series.x.push_back(0);
    series.y.push_back(0);
    for (size_t k = 0; k < result.curvature.size(); ++k) {
        series.steps.push_back(int(k) + 1);
        series.x.push_back(result.curvature[k]);
        series.y.push_back(result.moment[k]);
    }
    // The levers must be built for the same axis that set the sign of the curvature above;
    // otherwise the wrong side of the section would seem to yield.
    const YieldWatch watch(sectionModel, section, options.axis);
    result.firstYield = firstYield(watch, result);
    result.peak = peakOf(result);
    curve.series.push_back(std::move(series));
    if (result.firstYield) curve.marks.push_back(*result.firstYield);
    if (result.peak) curve.marks.push_back(*result.peak);
    return result;
}

Suite writeMomentCurvatureRun(const std::string& parent, const std::string& name,
                              const Settings& settings, Script script) {
    writeRunFolder((std::filesystem::path(parent) / name).string(),
                   runFolderFiles(std::move(script), settings));
    Suite suite;
    suite.settings = settings;
    // The entry holds the folder's name relative to PARENT, not its full path.
    suite.entries.push_back({SuiteRecord{}, name});
    return suite;
}

MomentCurvatureRun readMomentCurvatureRun(const Model& sectionModel,
                                          const MomentCurvatureOptions& options,
                                          const std::string& folder) {
    const RunStatus status = readRunStatus(folder);
    MomentCurvatureRun run;
    try {
        run.curve = readMomentCurvature(sectionModel, options, folder);
    } catch (const std::exception&) {
        // A missing file, an empty one and a bad row all end in this one error, with the summary
        // of the run in place of the reader's message.
        throw CommandError("OpenSees recorded no curvature step: " + status.summary);
    }
    // An unclean end is no exception, so callers have to look at earlyEnd. The text must go on
    // beginning with "the": the window swaps its first letter for a capital T.
    if (status.state != RunState::Clean)
        run.earlyEnd = "the run " + status.summary + "; the curve ends after " +
                       formatInt(long(run.curve.curvature.size())) + " of " +
                       formatInt(options.steps) + " steps";
    return run;
}

// Writes the recorded steps only; the origin that the chart starts from is not among the rows.
std::string momentCurvatureCsv(const MomentCurvature& mc) {
    std::string out = "curvature,moment,axial_strain\n";
    for (size_t k = 0; k < mc.curvature.size(); ++k) {
        out += formatGeneral(mc.curvature[k]);
        out += ',';
        out += formatGeneral(mc.moment[k]);
        out += ',';
        out += formatGeneral(mc.axialStrain[k]);
        out += '\n';
    }
    return out;
}

}  // namespace kavrin
