// The distributed frame loads as the script hands them to OpenSees: one line
// "eleLoad -ele F -type -beamUniform Wy Wz Wx" per frame load of the applied case, the intensities
// per unit length along the element's local y, z and x axes. The load patterns are written from
// here, and the force diagrams take the same values to draw the moments between the ends.
#pragma once

#include "model/model.h"

#include <optional>

namespace kavrin {

struct BeamUniformLoad {
    double Wy = 0, Wz = 0, Wx = 0;
};

// The beamUniform values of frame load LOAD (TY 2) of MODEL; nothing for a load that the script
// writes no eleLoad line for (a direction it does not carry over).
std::optional<BeamUniformLoad> eleLoadOf(const Model& model, const TLOAD& load);

}  // namespace kavrin
