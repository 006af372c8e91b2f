#include "results/section_results.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "results/node_results.h"

#include <algorithm>
#include <vector>

namespace kavrin {

namespace {

// Reads step STEP of FILE, holding frames G.first..G.last, into FI or FJ (END).
void readSectionStep(Model& model, const Settings& settings, const RecorderFile& file,
                     const RecorderGroup& g, int step, int quantity, double TFRAME::*end,
                     StepFields& fields, std::vector<double>& values) {
    fields.split(file, step);
    int need = 1;
    for (int f = g.first; f <= g.last; ++f)
        need += sectionDeformationWidth(model, settings, f);
    if (fields.count() != need)
        throw InputError(step,
                         file.name() + " has " + std::to_string(fields.count()) +
                             " values per step; " +
                             objectRange("frame", "frames", g.first, g.last) +
                             " with the current section types need " + std::to_string(need) +
                             ": were the section types or the aggregator changed after the run?",
                         file.path());
    // The whole line first, so that a bad field leaves this file's frames as they were.
    values.assign(size_t(g.last - g.first + 1), 0.0);
    int field = 2;
    for (int f = g.first; f <= g.last; ++f) {
        const int width = sectionDeformationWidth(model, settings, f);
        if (width > 0) values[size_t(f - g.first)] = fields.number(field + quantity);
        field += width;
    }
    for (int f = g.first; f <= g.last; ++f) {
        model.FRAMES[f].*end = values[size_t(f - g.first)];
        model.FRAMES[f].sectionRead = sectionDeformationWidth(model, settings, f) > 0;
    }
}

SectionRange rangeOf(const Model& model) {
    SectionRange range{model.FRAMES[1].FI, model.FRAMES[1].FI, 0};
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        range.SECDEF_MAX = std::max({range.SECDEF_MAX, frame.FI, frame.FJ});
        range.SECDEF_MIN = std::min({range.SECDEF_MIN, frame.FI, frame.FJ});
    }
    return range;
}

}  // namespace

int sectionDeformationWidth(const Model& model, const Settings& settings, int f) {
    switch (model.SECTIONS.atOrZero(model.FRAMES[f].SECNUM).TY) {
        case NONLINEAR_BEAM_COLUMN:
        case DISP_BEAM_COLUMN:
        case BEAM_WITH_HINGE:
            return settings.SEC_AGGREGATOR != 0 ? 7 : 4;
        case TRUSS:
        case COROT_TRUSS:
            return 4;
        default:
            return 0;
    }
}

std::optional<SectionRange> LOAD_SECTION_DEFORM(Model& model, const Settings& settings,
                                                const std::string& chosen, int quantity,
                                                std::optional<int> step,
                                                const LoadProgress& progress) {
    if (quantity < AXIAL_STRAIN || quantity > CURVATURE_KY)
        throw CommandError("unknown section deformation quantity " + std::to_string(quantity));
    if (step) checkResultStep(*step);
    if (model.NFRAME() == 0) return std::nullopt;

    const std::string folder = folderOf(chosen);
    const std::vector<RecorderGroup> groups = elementGroups(model.NFRAME());
    StepFields fields;
    std::vector<double> values;
    long long done = 0;
    SameSteps sameSteps;
    // A load that fails changes nothing: the frames' values are put back.
    struct Saved {
        double FI, FJ;
        bool read;
    };
    std::vector<Saved> before;
    before.reserve(size_t(model.NFRAME()));
    for (int f = 1; f <= model.NFRAME(); ++f)
        before.push_back({model.FRAMES[f].FI, model.FRAMES[f].FJ, model.FRAMES[f].sectionRead});
    auto restore = [&] {
        for (int f = 1; f <= model.NFRAME(); ++f) {
            const Saved& saved = before[size_t(f - 1)];
            model.FRAMES[f].FI = saved.FI;
            model.FRAMES[f].FJ = saved.FJ;
            model.FRAMES[f].sectionRead = saved.read;
        }
    };
    try {
        for (const RecorderGroup& g : groups) {
            for (const auto& [name, end] :
                 {std::pair{firstSectionFileName(g.number), &TFRAME::FI},
                  std::pair{lastSectionFileName(g.number), &TFRAME::FJ}}) {
                const std::string path = folder + name;
                if (progress && !progress(done++, 2 * (long long)groups.size()))
                    throw LoadCancelled("Loading was cancelled before " + path +
                                        "; nothing was changed.");
                const RecorderFile file(path);
                sameSteps.check(file);
                if (!step) step = file.steps();
                readSectionStep(model, settings, file, g, *step, quantity, end, fields, values);
            }
        }
    } catch (...) {
        restore();
        throw;
    }
    SectionRange range = rangeOf(model);
    range.steps = sameSteps.steps();
    return range;
}

}  // namespace kavrin
