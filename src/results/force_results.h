// Element end forces read back from OpenSees: "recorder Element -file ele%d.out -time -eleRange
// FIRST LAST localForce", one file per group of 100 frames numbered from 1 (recorder_groups.h).
//
// A step of such a file holds the time, then, frame after frame, the values the frame's element
// gives for "localForce", and none for an element without that response. How many each element
// writes was found by running every element type the script writes in OpenSees 3.8; the section
// aggregator and the geometric transformation change nothing:
//
//   elasticBeamColumn, nonlinearBeamColumn, dispBeamColumn, beamWithHinges,
//   ElasticTimoshenkoBeam   12: N Vy Vz T My Mz at end I, then at end J, local axes
//   trussSection            12 in the same order; only N is not 0
//   corotTrussSection        0 (the element has no "localForce" response)
//   zeroLength (rigid link)  3: the moments of its three rotational springs (its basic forces),
//                              about global X, Y and Z
//
// The values are the forces the nodes exert on the element's ends (OpenSees's end forces): at
// end I they are the internal forces of the member with their sign turned, at end J the internal
// forces themselves (internalForce()).
#pragma once

#include "model/model.h"
#include "results/recorder_file.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kavrin {

// The six components of a frame's end forces in the element's local axes, in the order the file
// gives them at each end.
enum ForceComponent { FORCE_N = 0, FORCE_VY, FORCE_VZ, FORCE_T, FORCE_MY, FORCE_MZ };

// What the localForce recorder writes for a frame, by the element type of its section.
enum class EndForceLayout {
    None,        // nothing: corotTrussSection, or a frame the script writes no element for
    BeamColumn,  // 12 values: the six components at end I, then at end J
    Truss,       // 12 values as a beam-column's; only N is not 0
    Springs,     // 3 values: the rigid link's spring moments about global X, Y and Z
};

EndForceLayout endForceLayout(const Model& model, int f);
// Values per step of a layout: 0, 12, 12 or 3.
int endForceWidth(EndForceLayout layout);

// One frame's values of a step, as the file gives them.
struct FrameEndForces {
    EndForceLayout layout = EndForceLayout::None;
    std::array<double, 12> values{};  // the first endForceWidth(layout) are read, the rest 0

    // Whether the frame has the six components at both ends (beam-columns and trusses).
    bool hasComponents() const {
        return layout == EndForceLayout::BeamColumn || layout == EndForceLayout::Truss;
    }
    // The internal force of COMPONENT at end J (AT_J) or end I, as OpenSees signs its section
    // forces: N positive in tension, the others positive on the face whose outward normal is the
    // local x axis. 0 for a frame without components.
    double internalForce(int component, bool atJ) const {
        if (!hasComponents()) return 0;
        return atJ ? values[size_t(6 + component)] : -values[size_t(component)];
    }
};

// The end forces of every frame at one step.
struct ElementForces {
    int step = 0;                        // the step (line) read, 1-based
    std::vector<double> times;           // the time of every step of the first file
    std::vector<FrameEndForces> frames;  // frames 1..NFRAME; index 0 unused

    int steps() const { return int(times.size()); }
    // The time (pseudo-time, the load factor of a static analysis) of the step read.
    double time() const { return step >= 1 && step <= steps() ? times[size_t(step - 1)] : 0; }
};

// Post > Force, "OK"; kavrin-cli render --forces, kavrin-cli forces.
// Reads load step STEP (the last step of the first file when empty) of "ele%d.out" for every
// group of frames in FOLDER ("" for the current folder). Returns a new set of forces; the
// caller's stay as they were when it throws: CommandError for a step below 1 or a model without
// frames; FileError when a file cannot be read; InputError (file, line) for files that end at
// different steps (files of two runs), a step beyond the end of a file, a step whose number of
// values is not the one the element types give (saying whether the step is damaged or the file
// has another layout), or a value that is not a number; LoadCancelled when PROGRESS asks to stop.
ElementForces LOAD_ELEMENT_FORCES(const Model& model, const std::string& folder,
                                  std::optional<int> step, const LoadProgress& progress = {});

}  // namespace kavrin
