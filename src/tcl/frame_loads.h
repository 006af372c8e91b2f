// The distributed frame loads as the script hands them to OpenSees: one line
// "eleLoad -ele F -type -beamUniform Wy Wz Wx" per frame load of the applied case, the intensities
// per unit length along the element's local y, z and x axes. The load patterns are written from
// here, and the force diagrams take the same values to draw the moments between the ends.
#pragma once

#include "model/model.h"

#include <array>
#include <optional>

namespace kavrin {

struct BeamUniformLoad {
    double Wy = 0, Wz = 0, Wx = 0;
};

// The node whose position the script writes for node N: its rigid-link master when it has one
// (one level only), else the node itself.
const TNODE& writtenNode(const Model& model, int n);

// The beamUniform values of frame load LOAD (TY 2) of MODEL; nothing for a load that the script
// writes no eleLoad line for (a direction it does not carry over, a member without length).
// A load along a local axis (DIR) is taken as it stands: the element's local z is the model's
// local 2 (the orientation vector) and its y the model's local -3. A load along a global axis
// (GDIR) is split as OpenSees builds the axes: x from end I to end J, y = v x x normalised,
// z = x x y, with v the orientation vector rounded as the geomTransf line writes it; components
// smaller than a 1e-12 part of the load are exact zeros.
std::optional<BeamUniformLoad> eleLoadOf(const Model& model, const TLOAD& load);

// The same load per unit length along the global X, Y and Z axes, as OpenSees applies it.
std::optional<std::array<double, 3>> globalLoadOf(const Model& model, const TLOAD& load);

}  // namespace kavrin
