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
                     const RecorderGroup& g, long long step, int quantity, double TFRAME::*end,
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
    for (int f = g.first; f <= g.last; ++f)
        model.FRAMES[f].*end = values[size_t(f - g.first)];
}

SectionRange rangeOf(const Model& model) {
    SectionRange range{model.FRAMES[1].FI, model.FRAMES[1].FI};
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
    const std::vector<RecorderGroup> groups = recorderGroups(model.NFRAME(), 1);
    StepFields fields;
    std::vector<double> values;
    std::optional<long long> line = step;
    long long done = 0;
    for (const RecorderGroup& g : groups) {
        for (const auto& [pattern, end] :
             {std::pair{"ele%d_secs.out", &TFRAME::FI}, std::pair{"ele%d_secn.out", &TFRAME::FJ}}) {
            const std::string path = folder + formatPattern(pattern, {g.number});
            if (progress && !progress(done++, 2 * (long long)groups.size()))
                throw LoadCancelled("Loading was cancelled before " + path +
                                    "; the files read before it keep their values.");
            const RecorderFile file(path);
            if (!line) line = file.steps();
            readSectionStep(model, settings, file, g, *line, quantity, end, fields, values);
        }
    }
    return rangeOf(model);
}

}  // namespace kavrin
