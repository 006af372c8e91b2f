// The parallel projection of the model onto the drawing surface: node and frame screen points,
// the zoom-all fit and the preset views. W and H are the surface's current size in pixels.
#pragma once

#include "model/model.h"
#include "view/canvas.h"
#include "view/view_state.h"

namespace kavrin {

// Real to whole pixels: nearest, halves to even. Values beyond a billion pixels are held there,
// so that a point far off the surface never wraps around onto it.
inline int roundPixel(double value) {
    constexpr double limit = 1e9;
    if (!(value > -limit)) return int(-limit);  // also catches NaN
    if (value > limit) return int(limit);
    // Adding and taking away 1.5 x 2^52 leaves the nearest integer, halves to even, in the
    // default rounding mode (as std::nearbyint, without its library call).
    constexpr double shift = 6755399441055744.0;
    return int((value + shift) - shift);
}

// The projection of one view state onto a W x H surface, with its angles evaluated once.
class Projection {
public:
    Projection(const ViewState& view, int W, int H);

    // Screen pixel of the model point (x, y, z).
    ScreenPoint operator()(double x, double y, double z) const {
        const double u = cosA_ * x - sinA_ * y;
        const double w = sinB_ * z - cosB_ * (sinA_ * x + cosA_ * y);
        return {roundPixel(centreX_ + (u - offX_) / scale_),
                roundPixel(centreY_ + (w - offY_) / scale_)};
    }

private:
    double cosA_, sinA_, cosB_, sinB_;
    double centreX_, centreY_;
    double offX_, offY_, scale_;
};

// Screen pixel of the model point (x, y, z) in VIEW on a W x H surface.
ScreenPoint project(const ViewState& view, int W, int H, double x, double y, double z);

// Sets DX, DY of nodes 1..NNODE: the projection of each node moved by DEFORM_SCALE times its
// displacement (MX, MY, MZ).
void CAL_NODE_POINT(Model& model, const ViewState& view, int W, int H);

// Sets the screen points of frames 1..NFRAME: EX, EY the undeformed midpoint; FX, FY the tip of
// the local-axis marker (40 pixels along (TX, TY, TZ) when it lies in the screen plane); CX, CY
// and DX, DY the points at 20 % and 80 % between the node screen points. Run CAL_NODE_POINT
// first. A frame whose nodes are not in the table takes the zero node for them.
void CAL_FRAME_AXIS(Model& model, const ViewState& view, int W, int H);

// View > Zoom All (ZoomAll); also after an import and after a preset view.
// Fits the projected model into 80 % of the surface in its tighter direction and centres its
// projected bounding box, in two passes; one point (or an edge-on view of a point) gives a
// VIEW_SCALE of 1. Leaves the node screen points of the new view in the model. Does nothing
// without nodes or on a surface without pixels. The caller redraws.
void ZOOM_ALL(Model& model, ViewState& view, int W, int H);

enum class PresetView { XY, XZ, YZ };

// View > XY View / XZ View / YZ View (ViewXY, 11, 12); kavrin-cli render --view.
// Sets the angles (XY: 0, 0; XZ: 0, -90; YZ: 90, -90), then ZOOM_ALL. The caller redraws.
void setPresetView(Model& model, ViewState& view, PresetView preset, int W, int H);

}  // namespace kavrin
