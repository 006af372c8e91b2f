#include "results/section_results.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "results/node_results.h"

#include <algorithm>
#include <vector>

namespace kavrin {

namespace {

// The section of a beam with hinges that is its hinge at end J: OpenSees gives the element two
// hinge sections at either end and four elastic ones between, numbered from end I.
constexpr int kHingeJSection = 6;

// The type comes from the section the frame has now, so a section changed after the run shows up
// as a different layout.
int elementTypeOf(const Model& model, int f) {
    return model.SECTIONS.atOrZero(model.FRAMES[f].SECNUM).TY;
}

// Reads step STEP of FILE (kind KIND), holding frames G.first..G.last, into FI or FJ (END) of the
// frames that have values there.
void readSectionStep(Model& model, const Settings& settings, const RecorderFile& file,
                     SectionFile kind, const RecorderGroup& g, long long step, int quantity,
                     double TFRAME::*end, StepFields& fields, std::vector<double>& values) {
    fields.split(file, step);
    // One field for the time, then the widths of the group's frames: two fibre beam-columns
    // without the aggregator need 1 + 4 + 4 = 9.
    int need = 1;
    for (int f = g.first; f <= g.last; ++f)
        need += sectionDeformationWidth(model, settings, f, kind);
    if (fields.count() != need)
        throw InputError(step,
                         file.name() + " has " + std::to_string(fields.count()) +
                             " values per step; " +
                             objectRange("frame", "frames", g.first, g.last) +
                             " with the current section types need " + std::to_string(need) +
                             ": were the section types, the integration points or the "
                             "aggregator changed after the run?",
                         file.path());
    // The whole line first, so that a bad field leaves this file's frames as they were.
    values.assign(size_t(g.last - g.first + 1), 0.0);
    // Fields count from 1 and field 1 is the time. With two frames of width 4 and quantity 1, the
    // values come from fields 3 and 7.
    int field = 2;
    for (int f = g.first; f <= g.last; ++f) {
        const int width = sectionDeformationWidth(model, settings, f, kind);
        // QUANTITY is at most 2 and the smallest width above 0 is 4, so the field read is still
        // one of this frame's own.
        if (width > 0) values[size_t(f - g.first)] = fields.number(field + quantity);
        field += width;
    }
    // The hinge file adds to what the last sections gave; the others set every frame of the
    // group, 0 where it has no values.
    for (int f = g.first; f <= g.last; ++f) {
        const bool has = sectionDeformationWidth(model, settings, f, kind) > 0;
        // A group can mix hinge beams with other frames. Those others have no value in this file,
        // and writing the 0 held for them would wipe the FJ that the Last file gave.
        if (kind == SectionFile::HingeJ && !has) continue;
        model.FRAMES[f].*end = values[size_t(f - g.first)];
        // The First file sets the mark outright, which clears what an earlier load left; the later
        // files can only add to it.
        if (kind == SectionFile::First) model.FRAMES[f].sectionRead = has;
        else model.FRAMES[f].sectionRead = model.FRAMES[f].sectionRead || has;
    }
}

// Starts from frame 1, so the model must have at least one frame. The zeros of frames without
// values count too: values of 0.001 and 0.003 beside an elastic beam give a range from 0 to 0.003.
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

int sectionDeformationWidth(const Model& model, const Settings& settings, int f,
                            SectionFile file) {
    // P, Mz, My, T of the section, and Vy, Vz when the aggregator adds them.
    const int fibre = settings.SEC_AGGREGATOR != 0 ? 6 : 4;
    const int last = settings.NUM_INTGR_PTS;
    switch (elementTypeOf(model, f)) {
        case NONLINEAR_BEAM_COLUMN:
        case DISP_BEAM_COLUMN:
            if (file == SectionFile::HingeJ) return 0;
            return file == SectionFile::First || last >= 1 ? fibre : 0;
        case BEAM_WITH_HINGE:
            if (file != SectionFile::Last) return fibre;
            if (last == 1 || last == kHingeJSection) return fibre;
            return last >= 2 && last < kHingeJSection ? 4 : 0;
        case TRUSS:
        case COROT_TRUSS:
            if (file == SectionFile::First) return 4;
            return file == SectionFile::Last && last == 1 ? 4 : 0;
        default:
            return 0;
    }
}

std::string sectionFileName(SectionFile file, int number) {
    switch (file) {
        case SectionFile::First: return firstSectionFileName(number);
        case SectionFile::Last: return lastSectionFileName(number);
        case SectionFile::HingeJ: break;
    }
    return hingeSectionFileName(number);
}

// Decides both how many files the progress total counts and whether the hinge file is opened, so
// the two agree.
bool recordsHingeJ(const Model& model, const RecorderGroup& group) {
    for (int f = group.first; f <= group.last; ++f)
        if (elementTypeOf(model, f) == BEAM_WITH_HINGE) return true;
    return false;
}

// Copies the current values, reads the files of each group in turn, and works out the range once
// all of them are in. An exception on the way, cancelling included, puts the copies back and goes
// on to the caller unchanged.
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
    long long total = 0;
    for (const RecorderGroup& g : groups)
        total += recordsHingeJ(model, g) ? 3 : 2;
    StepFields fields;
    std::vector<double> values;
    long long line = step.value_or(0);  // 0: the last step of the first file read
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
            // HingeJ comes last because its values replace, for hinge beams, the FJ that the Last
            // file has just set.
            for (const auto& [kind, end] : {std::pair{SectionFile::First, &TFRAME::FI},
                                            std::pair{SectionFile::Last, &TFRAME::FJ},
                                            std::pair{SectionFile::HingeJ, &TFRAME::FJ}}) {
                if (kind == SectionFile::HingeJ && !recordsHingeJ(model, g)) continue;
                const std::string path = folder + sectionFileName(kind, g.number);
                // The callback gets the number of files already read, so the first call reports 0,
                // and returning false stops the load before this file is opened.
                if (progress && !progress(done++, total))
                    throw LoadCancelled("Loading was cancelled before " + path +
                                        "; nothing was changed.");
                const RecorderFile file(path);
                sameSteps.check(file);
                // Settled once, by the first file; the files after it are read at that same step,
                // not each at its own end.
                if (line == 0) line = file.steps();
                readSectionStep(model, settings, file, kind, g, line, quantity, end, fields,
                                values);
            }
            // A truss has one section: both of its ends show it.
            for (int f = g.first; f <= g.last; ++f) {
                // Runs after the group's files, since the Last file has put 0 into FJ of these
                // trusses. When NUM_INTGR_PTS is 1 that file held their values and FJ stays as
                // read.
                const int type = elementTypeOf(model, f);
                if ((type == TRUSS || type == COROT_TRUSS) &&
                    sectionDeformationWidth(model, settings, f, SectionFile::Last) == 0)
                    model.FRAMES[f].FJ = model.FRAMES[f].FI;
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
