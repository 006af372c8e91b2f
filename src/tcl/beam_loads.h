// Uniform frame loads as the script gives them to OpenSees: components along the element's local
// axes, which OpenSees builds from the node positions and the orientation vector as the script
// writes them.
#pragma once

#include "model/model.h"

namespace kavrin {

// The node whose position the script writes for node N: its rigid-link master when it has one
// (one level only), else the node itself.
const TNODE& writtenNode(const Model& model, int n);

// The components of a uniform load along the element's local axes, in the order of
// "eleLoad -type -beamUniform Wy Wz Wx".
struct BeamUniform {
    double Wy = 0, Wz = 0, Wx = 0;
};

// Frame load LOAD (TY 2) along the local axes of its element. A load along a global axis (GDIR)
// is split as OpenSees builds the axes: x from end I to end J, y = v x x normalised, z = x x y,
// with v the orientation vector rounded as the geomTransf line writes it; components smaller
// than a 1e-12 part of the load are exact zeros. A load along the local 1, 2 or 3 axis (DIR) is
// taken as it stands: OpenSees's z is the model's local 2 and its y the model's local -3. A load
// of neither kind, or on a member without length, has no components.
BeamUniform beamUniformLoad(const Model& model, const TLOAD& load);

}  // namespace kavrin
