// The OpenSees script of a section's moment-curvature: the section's fibres in a zero-length
// element, a constant axial force, then a curvature about one axis that grows step by step.
// Define > Frame Section "Moment-Curvature..."; kavrin-cli moment-curvature.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "tcl/generator.h"

#include <string>

namespace kavrin {

// A positive curvature and moment compress the top of the section (the side of its local 2
// axis, along the depth T1) bending about 3, and the side of its local 3 axis bending about 2:
// the moment of a beam that sags.
struct MomentCurvatureOptions {
    int axis = 3;               // the section's local axis bent about: 3 (its depth, T1) or 2
    double axial = 0;           // the constant axial force, compression negative
    double maxCurvature = 0;    // the last curvature; 0 for defaultMaxCurvature()
    int steps = 100;            // steps to it
};

// The recorder file of the run: per step the moment (OpenSees's time), the axial strain and the
// curvature of the section.
inline constexpr const char* kMomentCurvatureFile = "moment_curvature.out";

// 80 times the largest yield strain of the section's materials (Fy / E0 of a steel, epsc0 of a
// concrete, 0.002 where none yields) over the depth bent: some 40 times the curvature at which
// the section starts to yield, far enough for its moment to level off or to fall.
double defaultMaxCurvature(const Model& model, const TSECTION& section, int axis);

// The model the run is made of: the materials of MODEL and its section S alone, as section 1,
// with its fibres laid out (whatever its element type: the section's own fibres) and its
// properties computed. Throws CommandError for a section number the model does not hold, a
// section without fibres ("section GEN1 has no fibres (its shape has none): ..."), and as
// CAL_FIBER_SECTION.
Model modelForMomentCurvature(const Model& model, const Settings& settings, int s);

// The script for the section of SECTION_MODEL (as modelForMomentCurvature() gives it) under
// OPTIONS. The curvature runs through the step loop of nonlinear runs. Throws CommandError for an
// axis other than 2 or 3, fewer than 1 or more than 100000 steps, a curvature below 0, and an
// axial force beyond what the section carries, with both values ("the axial force -9E6 is beyond
// the squash load of section NCOL600, -7.35E6").
Script momentCurvatureScript(const Model& sectionModel, const Settings& settings,
                             const MomentCurvatureOptions& options);

}  // namespace kavrin
