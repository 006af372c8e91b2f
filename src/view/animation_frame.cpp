#include "view/animation_frame.h"

#include "view/drawing.h"
#include "view/projection.h"

namespace kavrin {

namespace {

double stepOf(const std::vector<double>& steps, int S) {
    return S >= 0 && size_t(S) < steps.size() ? steps[size_t(S)] : 0.0;
}

}  // namespace

void CAL_NODE_POINT_ANIMATION(Model& model, const ViewState& view, int S, int W, int H) {
    const Projection projection(view, W, H);
    const double d = view.DEFORM_SCALE;
    for (int n = 1; n <= model.NNODE(); ++n) {
        TNODE& node = model.NODES[n];
        const ScreenPoint p =
            projection(node.X + d * stepOf(node.DKX, S), node.Y + d * stepOf(node.DKY, S),
                       node.Z + d * stepOf(node.DKZ, S));
        node.DX = p.x;
        node.DY = p.y;
    }
}

void DRAW_ANIMATION(Canvas& canvas, Model& model, const ViewState& view, int S) {
    DRAW_BLANK(canvas);
    CAL_NODE_POINT_ANIMATION(model, view, S, canvas.width(), canvas.height());
    DRAW_FIX(canvas, model, view);
    DRAW_FRAME(canvas, model);
    DRAW_AREA(canvas, model);
    canvas.flush();
}

}  // namespace kavrin
