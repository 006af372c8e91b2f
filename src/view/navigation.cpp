#include "view/navigation.h"

#include <cmath>

namespace kavrin {

namespace {

ViewResponse redrawWith(std::string status = {}) {
    ViewResponse response;
    response.redraw = true;
    response.status = std::move(status);
    return response;
}

void panStep(ViewState& view, int X, int Y) {
    view.VIEW_OFFX -= (X - view.MOUSE_LASTX) * view.VIEW_SCALE;
    view.VIEW_OFFY -= (Y - view.MOUSE_LASTY) * view.VIEW_SCALE;
    view.MOUSE_LASTX = X;
    view.MOUSE_LASTY = Y;
}

// An angle beyond a full turn starts again at 0 (it is not reduced modulo 360).
double wrapAngle(double degrees) {
    return std::fabs(degrees) > 360 ? 0 : degrees;
}

void rotateStep(ViewState& view, int X, int Y, int W, int H) {
    view.VIEW_AZIMUTH = wrapAngle(view.VIEW_AZIMUTH + double(X - view.MOUSE_LASTX) / W * 180);
    view.VIEW_TILT = wrapAngle(view.VIEW_TILT + double(Y - view.MOUSE_LASTY) / H * 180);
    view.MOUSE_LASTX = X;
    view.MOUSE_LASTY = Y;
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
        default:
            return {};
    }
}

ViewResponse Image1MouseDown(const Model& model, ViewState& view, MouseButton button, int X,
                             int Y) {
    // Each step tests the mode the previous one left.
    ViewResponse response;
    if (view.MOUSE_MODE == MOUSE_SELECT && pickFrame(model, view, X, Y) != 0) {
        response.showFrameProperties = true;
        response.redraw = true;
    }
    if (view.MOUSE_MODE == MOUSE_PAN_ARMED) {
        view.MOUSE_LASTX = X;
        view.MOUSE_LASTY = Y;
        view.MOUSE_MODE = MOUSE_PANNING;
    }
    if (view.MOUSE_MODE == MOUSE_ROTATE_ARMED) {
        view.MOUSE_LASTX = X;
        view.MOUSE_LASTY = Y;
        view.MOUSE_MODE = MOUSE_ROTATING;
    }
    if (button == MouseButton::Right) {
        view.MOUSE_MODE = MOUSE_NONE;
        response.status = "None";
    }
    return response;
}

ViewResponse Image1MouseMove(ViewState& view, int X, int Y, int W, int H) {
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

ViewResponse Image1MouseUp(ViewState& view, int X, int Y, int W, int H) {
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
        if (frame.EX - 5 <= X && X < frame.EX + 5 && frame.EY - 5 <= Y && Y < frame.EY + 5)
            view.SEL_FRAME = f;
    }
    return view.SEL_FRAME;
}

}  // namespace kavrin
