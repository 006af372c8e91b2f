/*
 * Projects each node into DX and DY, displaced where the history covers it, then draws the layers
 * from those screen points. X, Y and Z stay unchanged, so displacements do not build up from frame
 * to frame.
 */
#include "view/animation_frame.h"

#include "view/drawing.h"
#include "view/projection.h"

#include <algorithm>

namespace kavrin {

void CAL_NODE_POINT_ANIMATION(Model& model, const AnimationHistory& history, const ViewState& view,
                              int S, double scale, int W, int H) {
    const Projection projection(view, W, H);
    const double d = scale;
    // Step steps() itself is accepted. With 10 nodes and a history of 6, nodes 1 to 6 move and the
    // second loop places 7 to 10.
    const int moved = S >= 0 && S <= history.steps() ? std::min(model.NNODE(), history.nodes()) : 0;
    const double* xyz = moved > 0 ? history.row(S) : nullptr;
    for (int n = 1; n <= moved; ++n, xyz += 3) {
        TNODE& node = model.NODES[n];
        const ScreenPoint p =
            projection(node.X + d * xyz[0], node.Y + d * xyz[1], node.Z + d * xyz[2]);
        node.DX = p.x;
        node.DY = p.y;
    }
    for (int n = moved + 1; n <= model.NNODE(); ++n) {
        TNODE& node = model.NODES[n];
        const ScreenPoint p = projection(node.X, node.Y, node.Z);
        node.DX = p.x;
        node.DY = p.y;
    }
}

void DRAW_ANIMATION(Canvas& canvas, Model& model, const AnimationHistory& history,
                    const ViewState& view, int S, double scale) {
    DRAW_BLANK(canvas);
    // Must come before the layers, which would otherwise show the previous step's positions.
    CAL_NODE_POINT_ANIMATION(model, history, view, S, scale, canvas.width(), canvas.height());
    DRAW_FIX(canvas, model, view);
    DRAW_FRAME(canvas, model);
    DRAW_AREA(canvas, model);
    canvas.flush();
}

}  // namespace kavrin
