/*
 * Reads one load step of a run's element force files into a table indexed by frame number. The
 * files carry no frame numbers, so the element type of each frame's section decides how many
 * values belong to it, and frames are taken strictly in order. The loader walks the groups in
 * sequence: the first file supplies the times and, when no step was asked for, the step that the
 * remaining files are then read at.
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
    std::vector<double> times(size_t(file.steps()), 0.0);
    for (int s = 1; s <= file.steps(); ++s) {
        std::string_view line = stripControl(file.line(s));
        // With no blank in the line, find gives npos and substr keeps the whole line, so a line
        // holding only the time still parses.
        line = line.substr(0, line.find(' '));
        if (auto time = tryParseReal(line)) times[size_t(s - 1)] = *time;
    }
    return times;
}

// Reads step STEP of FILE, holding frames G.first..G.last, into FORCES.
void readForceStep(const Model& model, const RecorderFile& file, const RecorderGroup& g, int step,
                   StepFields& fields, ElementForces& forces) {
    fields.split(file, step);
    // The count starts at 1 for the time. Two beam-columns and a rigid link, for example, need 1 +
    // 12 + 12 + 3 = 28 values.
    int need = 1;
    for (int f = g.first; f <= g.last; ++f)
        need += endForceWidth(endForceLayout(model, f));
    // Checked before a value is stored: one frame of another width would shift the values of each
    // frame after it.
    if (fields.count() != need)
        throw InputError(step,
                         file.name() + " has " + std::to_string(fields.count()) +
                             " values per step; " +
                             objectRange("frame", "frames", g.first, g.last) +
                             " with the current element types need " + std::to_string(need) +
                             ": were the section types changed after the run?",
                         file.path());
    // Fields count from 1 and the first is the time. If the first frame is a beam-column it takes
    // fields 2 to 13, and the next frame starts at 14.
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
    forces.frames.resize(size_t(model.NFRAME()) + 1);
    const std::vector<RecorderGroup> groups = elementGroups(model.NFRAME());
    StepFields fields;
    for (size_t k = 0; k < groups.size(); ++k) {
        const RecorderGroup& g = groups[k];
        const std::string path =
            (std::filesystem::path(folder) / elementForceFileName(g.number)).string();
        // Asked before each file is opened, with the number of groups already read.
        if (progress && !progress((long long)k, (long long)groups.size()))
            throw LoadCancelled("Loading was cancelled before " + path +
                                "; the forces on show stay as they were.");
        const RecorderFile file(path);
        if (k == 0) {
            forces.times = stepTimes(file);
            // Fixed once from the first file, so that later groups are read at the same step
            // rather than at their own last one.
            if (!step) step = file.steps();
            forces.step = *step;
        }
        readForceStep(model, file, g, *step, fields, forces);
    }
    return forces;
}

}  // namespace kavrin
