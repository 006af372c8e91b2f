/*
 * Turns mouse and wheel input into changes of the view state: offsets, angles, scale and the
 * picked frame. A drag runs through MOUSE_MODE: the press turns an armed mode into its active one
 * and stores the start point, each move applies the step since the last point, and the release
 * applies the final step and arms the mode again. Nothing is drawn here; the mouse functions ask
 * for a redraw in their response. Picks compare the mouse with screen points stored in the model,
 * so those must match the view before a pick.
 */
#include "view/navigation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kavrin {

namespace {

ViewResponse redrawWith(std::string status = {}) {
    ViewResponse response;
    response.redraw = true;
    response.status = std::move(status);
    return response;
}

void panStep(ViewState& view, int X, int Y) {
    // The offsets are in model units, hence the factor VIEW_SCALE: at a scale of 0.5, a drag of 10
    // pixels to the right lowers VIEW_OFFX by 5. Storing the point afterwards keeps the next step
    // from counting this movement again.
    view.VIEW_OFFX -= (X - view.MOUSE_LASTX) * view.VIEW_SCALE;
    view.VIEW_OFFY -= (Y - view.MOUSE_LASTY) * view.VIEW_SCALE;
    view.MOUSE_LASTX = X;
    view.MOUSE_LASTY = Y;
}

// An angle beyond a full turn starts again at 0 (it is not reduced modulo 360).
double wrapAngle(double degrees) {
    // 360 itself is kept, while 361 and -361 both give 0.
    return std::fabs(degrees) > 360 ? 0 : degrees;
}

// Where the rotation centre lies in the projected plane (before the offsets and the scale).
std::array<double, 2> projectedCentre(const ViewState& view) {
    const double a = view.VIEW_AZIMUTH * std::numbers::pi / 180;
    const double b = view.VIEW_TILT * std::numbers::pi / 180;
    const auto [x, y, z] = view.rotationCentre;
    // The point is turned by the azimuth in the XY plane, then tilted. With both angles 0 the
    // centre (x, y, z) falls on (x, -y); with a tilt of 90 it falls on (x, z).
    return {std::cos(a) * x - std::sin(a) * y,
            std::sin(b) * z - std::cos(b) * (std::sin(a) * x + std::cos(a) * y)};
}

void rotateStep(ViewState& view, int X, int Y, int W, int H) {
    const auto before = projectedCentre(view);
    // A drag across the full width or height turns the view by 180 degrees, so 100 pixels in a
    // view 1000 wide give 18. The cast to double keeps the fraction that an integer division would
    // drop.
    view.VIEW_AZIMUTH = wrapAngle(view.VIEW_AZIMUTH + double(X - view.MOUSE_LASTX) / W * 180);
    view.VIEW_TILT = wrapAngle(view.VIEW_TILT + double(Y - view.MOUSE_LASTY) / H * 180);
    view.MOUSE_LASTX = X;
    view.MOUSE_LASTY = Y;
    // The centre keeps its pixel: the model turns in place instead of swinging about the origin.
    const auto after = projectedCentre(view);
    // If the centre's projection moves from 3 to 5, the offset grows by 2 as well and the
    // difference stays the same. The scale plays no part, as both are in model units.
    view.VIEW_OFFX += after[0] - before[0];
    view.VIEW_OFFY += after[1] - before[1];
}

std::array<double, 3> boundingBoxCentre(const Model& model) {
    // Nodes are numbered from 1, and node 1 seeds both corners below, so an empty model has to
    // leave first.
    if (model.NNODE() == 0) return {0, 0, 0};
    std::array<double, 3> low{model.NODES[1].X, model.NODES[1].Y, model.NODES[1].Z};
    std::array<double, 3> high = low;
    for (int n = 2; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        const double xyz[] = {node.X, node.Y, node.Z};
        for (size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], xyz[k]);
            high[k] = std::max(high[k], xyz[k]);
        }
    }
    return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
}

// Squared distance from (X, Y) to the segment from A to B, in pixels.
double squaredDistanceToSegment(double X, double Y, const TNODE& a, const TNODE& b) {
    const double dx = double(b.DX) - a.DX, dy = double(b.DY) - a.DY;
    const double length2 = dx * dx + dy * dy;
    // t is the foot of the perpendicular, 0 at a and 1 at b, and the clamp moves a foot beyond the
    // segment to the nearer end. From (0, 0) to (10, 0), the point (13, 4) has t = 1.3, held at 1,
    // and a squared distance of 9 + 16 = 25. A segment of no length is measured from a.
    double t = length2 > 0 ? ((X - a.DX) * dx + (Y - a.DY) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = a.DX + t * dx - X, py = a.DY + t * dy - Y;
    return px * px + py * py;
}

}  // namespace

std::string setMouseMode(ViewState& view, MouseMode mode) {
    view.MOUSE_MODE = mode;
    switch (mode) {
        case MOUSE_PAN_ARMED:
            return "Pan";
        case MOUSE_ROTATE_ARMED:
            return "Rotate View";
        case MOUSE_SELECT:
            return "Select Elem";
        case MOUSE_PICK_NODE:
            return "Pick Node";
        default:
            return {};
    }
}

ViewResponse viewMouseDown(const Model& model, ViewState& view, MouseButton button, int X, int Y) {
    // Each step tests the mode the previous one left.
    ViewResponse response;
    // The button is not tested here, so a right press in this mode picks first and then ends the
    // mode below.
    if (view.MOUSE_MODE == MOUSE_SELECT && pickFrame(model, view, X, Y) != 0) {
        response.showFrameProperties = true;
        response.redraw = true;
    }
    if (view.MOUSE_MODE == MOUSE_PICK_NODE && button == MouseButton::Left)
        response.pickedNode = pickNode(model, X, Y);
    if (view.MOUSE_MODE == MOUSE_PAN_ARMED) {
        view.MOUSE_LASTX = X;
        view.MOUSE_LASTY = Y;
        view.MOUSE_MODE = MOUSE_PANNING;
    }
    if (view.MOUSE_MODE == MOUSE_ROTATE_ARMED) {
        view.MOUSE_LASTX = X;
        view.MOUSE_LASTY = Y;
        view.MOUSE_MODE = MOUSE_ROTATING;
        // Taken once per press, so the whole drag turns about one fixed point.
        view.rotationCentre = boundingBoxCentre(model);
    }
    // Must come last: a right press in an armed mode has just started a drag above, and this ends
    // it before any move is applied.
    if (button == MouseButton::Right) {
        view.MOUSE_MODE = MOUSE_NONE;
        response.status = "None";
    }
    return response;
}

ViewResponse viewMouseMove(ViewState& view, int X, int Y, int W, int H) {
    if (view.MOUSE_MODE == MOUSE_PANNING) {
        panStep(view, X, Y);
        return redrawWith();
    }
    if (view.MOUSE_MODE == MOUSE_ROTATING) {
        rotateStep(view, X, Y, W, H);
        return redrawWith();
    }
    return {};
}

ViewResponse viewMouseUp(ViewState& view, int X, int Y, int W, int H) {
    if (view.MOUSE_MODE == MOUSE_PANNING) {
        panStep(view, X, Y);
        view.MOUSE_MODE = MOUSE_PAN_ARMED;
        return redrawWith("Pan");
    }
    if (view.MOUSE_MODE == MOUSE_ROTATING) {
        rotateStep(view, X, Y, W, H);
        view.MOUSE_MODE = MOUSE_ROTATE_ARMED;
        return redrawWith("Rotate View");
    }
    return {};
}

// The scale is model units per pixel, so a smaller value zooms in. Ten notches down leave about
// 0.35 of it, and as many up restore it but for rounding.
void FormMouseWheelDown(ViewState& view) {
    view.VIEW_SCALE *= 0.9;
}
void FormMouseWheelUp(ViewState& view) {
    view.VIEW_SCALE /= 0.9;
}

int pickFrame(const Model& model, ViewState& view, int X, int Y) {
    view.SEL_FRAME = 0;
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        // The box is half open: with EX = 100 it takes X from 95 to 104. The loop does not stop at
        // a hit, so the highest number wins where boxes overlap.
        if (frame.EX - 5 <= X && X < frame.EX + 5 && frame.EY - 5 <= Y && Y < frame.EY + 5)
            view.SEL_FRAME = f;
    }
    if (view.SEL_FRAME != 0 || view.SHOW_FRAME == 0) return view.SEL_FRAME;

    // Anywhere along a drawn frame: the nearest within 4 pixels, the higher number on a tie.
    double nearest = 4.0 * 4.0;
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        // A frame whose end node is not in the table has no segment to measure and is passed over.
        if (!model.NODES.contains(frame.I) || !model.NODES.contains(frame.J)) continue;
        const double d = squaredDistanceToSegment(X, Y, model.NODES[frame.I], model.NODES[frame.J]);
        if (d <= nearest) {
            nearest = d;
            view.SEL_FRAME = f;
        }
    }
    return view.SEL_FRAME;
}

int pickNode(const Model& model, int X, int Y) {
    int picked = 0;
    // Squared pixels: an offset of (4, 4) gives 32 and is picked, (5, 4) gives 41 and is not. On a
    // tie the higher number wins.
    long long nearest = 6 * 6;
    for (int n = 1; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        // Widened before subtracting, because the squares for a node far off the screen would
        // overflow an int.
        const long long dx = (long long)node.DX - X, dy = (long long)node.DY - Y;
        const long long d = dx * dx + dy * dy;
        if (d <= nearest) {
            nearest = d;
            picked = n;
        }
    }
    return picked;
}

}  // namespace kavrin
