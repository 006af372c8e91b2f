/*
 * Reads one load step of the recorder files into the end forces of the frames. LOAD_ELEMENT_FORCES
 * takes the groups of frames in order, opens one file per group, has its steps checked against the
 * files before it and passes it to readForceStep. The element type of a frame's section decides
 * how many values of the line belong to it, so where a frame's values start depends on the frames
 * before it in the group. For that reason the count of the line is checked before a value of it is
 * stored.
 */
#include "results/force_results.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/recorder_groups.h"
#include "results/node_results.h"

#include <filesystem>

namespace kavrin {

namespace {

// The time of every step: the first field of each line, or 0 where it is no number (the step
// itself is checked when it is read).
std::vector<double> stepTimes(const RecorderFile& file) {
    // Sized for the whole file at once, so that a line without a readable time keeps its place and
    // step s stays at index s - 1.
    std::vector<double> times(size_t(file.steps()), 0.0);
    for (int s = 1; s <= file.steps(); ++s) {
        std::string_view line = stripControl(file.line(s));
        line = line.substr(0, line.find(' '));
        if (auto time = tryParseReal(line)) times[size_t(s - 1)] = *time;
    }
    return times;
}

// What is wrong with step STEP of FILE, whose FIELDS are not the NEED values of frames
// FIRST..LAST: a damaged step (NUL bytes, or fewer or more values than the file's first step,
// the end a stopped run left), or a file of another layout than the current element types give.
[[noreturn]] void wrongCount(const RecorderFile& file, const RecorderGroup& g, int step,
                             const StepFields& fields, int need) {
    const std::string frames = objectRange("frame", "frames", g.first, g.last);
    const std::string_view line = file.line(step);
    // Looked for before the values are counted, since the count of a line with NUL bytes tells
    // nothing about the layout.
    if (line.find('\0') != std::string_view::npos)
        throw InputError(step,
                         "the step holds NUL bytes where " + frames +
                             " need values: the file is damaged (was it being written when the "
                             "run stopped?)",
                         file.path());
    const int have = fields.count();
    // Step 1 serves as the reference. If it has the NEED values, the layout fits the model and
    // this step alone is damaged; if not, the element types disagree with the file as a whole.
    // Step 1 itself has nothing to be compared with and gets the layout message.
    StepFields first;
    first.split(file, 1);
    if (step > 1 && first.count() == need)
        throw InputError(step,
                         "the step has " + countOf(have, "value", "values") +
                             " where the file's first step has the " + std::to_string(need) +
                             " of " + frames +
                             ": the file is cut short or damaged there (was it being written "
                             "when the run stopped?)",
                         file.path());
    throw InputError(step,
                     file.name() + " has " + std::to_string(have) + " values per step; " + frames +
                         " with the current element types need " + std::to_string(need) +
                         ": were the section types changed after the run?",
                     file.path());
}

// Reads step STEP of FILE, holding frames G.first..G.last, into FORCES.
void readForceStep(const Model& model, const RecorderFile& file, const RecorderGroup& g, int step,
                   StepFields& fields, ElementForces& forces) {
    fields.split(file, step);
    // Starts at 1 for the time. Two beam-columns, a rigid link and a corotTrussSection, for
    // example, need 1 + 12 + 12 + 3 + 0 = 28 fields.
    int need = 1;
    for (int f = g.first; f <= g.last; ++f)
        need += endForceWidth(endForceLayout(model, f));
    if (fields.count() != need) wrongCount(file, g, step, fields, need);
    // Field 1 is the time, so the values start at 2. In the example of 28 fields the four frames
    // start at 2, 14, 26 and 29, and the last, of width 0, reads nothing.
    int field = 2;
    for (int f = g.first; f <= g.last; ++f) {
        FrameEndForces& frame = forces.frames[size_t(f)];
        frame.layout = endForceLayout(model, f);
        const int width = endForceWidth(frame.layout);
        for (int k = 0; k < width; ++k)
            frame.values[size_t(k)] = fields.number(field + k);
        field += width;
    }
}

}  // namespace

EndForceLayout endForceLayout(const Model& model, int f) {
    // The type comes from the model as it is now, not from the run, so a section type changed
    // since then shows up as a wrong count in readForceStep.
    switch (model.SECTIONS.atOrZero(model.FRAMES[f].SECNUM).TY) {
        case ELASTIC_BEAM_COLUMN:
        case NONLINEAR_BEAM_COLUMN:
        case DISP_BEAM_COLUMN:
        case BEAM_WITH_HINGE:
        case ELASTIC_TIMOSHENKO_BEAM:
            return EndForceLayout::BeamColumn;
        case TRUSS:
            return EndForceLayout::Truss;
        case RIGID_BEAM:
            return EndForceLayout::Springs;
        default:
            return EndForceLayout::None;  // corotTrussSection, and frames without an element
    }
}

// readForceStep uses these widths both to total the line and to step from frame to frame, so a
// wrong one would shift the values of the frames that follow.
int endForceWidth(EndForceLayout layout) {
    switch (layout) {
        case EndForceLayout::BeamColumn:
        case EndForceLayout::Truss:
            return 12;
        case EndForceLayout::Springs:
            return 3;
        default:
            return 0;
    }
}

ElementForces LOAD_ELEMENT_FORCES(const Model& model, const std::string& folder,
                                  std::optional<int> step, const LoadProgress& progress) {
    if (step) checkResultStep(*step);
    if (model.NFRAME() == 0) throw CommandError("the model has no frames, so no element forces");

    ElementForces forces;
    // One entry more than there are frames, so that a frame's number is its index: 250 frames take
    // 251 entries.
    forces.frames.resize(size_t(model.NFRAME()) + 1);
    const std::vector<RecorderGroup> groups = elementGroups(model.NFRAME());
    StepFields fields;
    SameSteps sameSteps;
    for (size_t k = 0; k < groups.size(); ++k) {
        const RecorderGroup& g = groups[k];
        const std::string path =
            (std::filesystem::path(folder) / elementForceFileName(g.number)).string();
        // Asked before a file is opened, with the number of groups already read; a false answer
        // abandons the forces gathered so far.
        if (progress && !progress((long long)k, (long long)groups.size()))
            throw LoadCancelled("Loading was cancelled before " + path +
                                "; the forces on show stay as they were.");
        const RecorderFile file(path);
        sameSteps.check(file);
        // The first file settles the step when none was given. Later groups then read that same
        // number and not a last step of their own.
        if (k == 0) {
            forces.times = stepTimes(file);
            if (!step) step = file.steps();
            forces.step = *step;
        }
        readForceStep(model, file, g, *step, fields, forces);
    }
    return forces;
}

}  // namespace kavrin
