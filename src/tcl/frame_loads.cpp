/*
 * Turns one frame load into the intensities along the element's local axes. eleLoadOf maps a local
 * direction straight to a component and sends global directions to alongGlobalAxis, which rebuilds
 * the element's axes from the written end nodes and projects the load on them. An empty result
 * means there is no line to write, and nothing here changes the model.
 */
#include "tcl/frame_loads.h"

#include "model/number_format.h"

#include <array>
#include <cmath>

namespace kavrin {

namespace {

using Vec = std::array<double, 3>;

Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double norm(const Vec& a) {
    return std::sqrt(dot(a, a));
}

// A component of the orientation vector as the "%0.3F" of the geomTransf line gives it to OpenSees.
double asWritten(double component) {
    return parseReal(formatF(component, 3));
}

// Exact zero for what is only a rounding residue of the split.
double cleaned(double component, double load) {
    return std::abs(component) <= 1e-12 * std::abs(load) ? 0.0 : component;
}

std::optional<BeamUniformLoad> alongGlobalAxis(const Model& model, const TLOAD& load) {
    // The range test keeps the index GDIR - 1 within 0 to 2 further down, and the contains test
    // comes before FRAMES is indexed.
    if (load.GDIR < 1 || load.GDIR > 3 || !model.FRAMES.contains(load.NUM)) return std::nullopt;
    const TFRAME& frame = model.FRAMES[load.NUM];
    const TNODE& i = writtenNode(model, frame.I);
    const TNODE& j = writtenNode(model, frame.J);
    Vec x = {j.X - i.X, j.Y - i.Y, j.Z - i.Z};
    const double length = norm(x);
    if (length == 0) return std::nullopt;
    for (double& c : x)
        c /= length;
    const Vec v = {asWritten(frame.TX), asWritten(frame.TY), asWritten(frame.TZ)};
    Vec y = cross(v, x);
    const double ny = norm(y);
    // The cross product vanishes when the orientation vector is parallel to the member or rounds
    // to zero, and then no local y exists to divide by.
    if (ny == 0) return std::nullopt;
    for (double& c : y)
        c /= ny;
    // For a member along X with v = (0, 0, 1), y is (0, 1, 0) and z is (0, 0, 1), so GDIR 3 with
    // F1 = -10 gives Wy 0, Wz -10, Wx 0.
    const Vec z = cross(x, y);
    Vec w = {0, 0, 0};
    w[size_t(load.GDIR - 1)] = load.F1;
    return BeamUniformLoad{cleaned(dot(w, y), load.F1), cleaned(dot(w, z), load.F1),
                           cleaned(dot(w, x), load.F1)};
}

}  // namespace

const TNODE& writtenNode(const Model& model, int n) {
    const TNODE& node = model.NODES.atOrZero(n);
    return model.NODES.contains(node.MASTER) ? model.NODES[node.MASTER] : node;
}

std::optional<BeamUniformLoad> eleLoadOf(const Model& model, const TLOAD& load) {
    if (load.TY != 2) return std::nullopt;
    if (load.GDIR != 0) return alongGlobalAxis(model, load);
    switch (load.DIR) {
        case 1:
            return BeamUniformLoad{0, 0, load.F1};
        case 2:
            return BeamUniformLoad{0, load.F1, 0};
        case 3:
            return BeamUniformLoad{-load.F1, 0, 0};
        default:
            return std::nullopt;
    }
}

}  // namespace kavrin
