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

// The element's local axes x, y, z in global coordinates as OpenSees builds them: x from end I
// to end J, y = v x x normalised, z = x x y, with v the orientation vector as written.
struct ElementAxes {
    Vec x, y, z;
};
std::optional<ElementAxes> elementAxes(const Model& model, int f) {
    if (!model.FRAMES.contains(f)) return std::nullopt;
    const TFRAME& frame = model.FRAMES[f];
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
    if (ny == 0) return std::nullopt;
    for (double& c : y)
        c /= ny;
    return ElementAxes{x, y, cross(x, y)};
}

std::optional<BeamUniformLoad> alongGlobalAxis(const Model& model, const TLOAD& load) {
    if (load.GDIR < 1 || load.GDIR > 3) return std::nullopt;
    const std::optional<ElementAxes> axes = elementAxes(model, load.NUM);
    if (!axes) return std::nullopt;
    Vec w = {0, 0, 0};
    w[size_t(load.GDIR - 1)] = load.F1;
    return BeamUniformLoad{cleaned(dot(w, axes->y), load.F1), cleaned(dot(w, axes->z), load.F1),
                           cleaned(dot(w, axes->x), load.F1)};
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

std::optional<std::array<double, 3>> globalLoadOf(const Model& model, const TLOAD& load) {
    const std::optional<BeamUniformLoad> u = eleLoadOf(model, load);
    const std::optional<ElementAxes> axes = elementAxes(model, load.NUM);
    if (!u || !axes) return std::nullopt;
    Vec w{};
    for (size_t k = 0; k < 3; ++k)
        w[k] = cleaned(u->Wx * axes->x[k] + u->Wy * axes->y[k] + u->Wz * axes->z[k], load.F1);
    return w;
}

}  // namespace kavrin
