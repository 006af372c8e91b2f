// One frame of the animation of the displacement history: the model moved by the displacements
// of one recorded step (the animation's history, read by the animation window).
#pragma once

#include "model/animation_history.h"
#include "model/model.h"
#include "view/canvas.h"
#include "view/view_state.h"

namespace kavrin {

// Sets DX, DY of nodes 1..NNODE: the projection of each node moved by SCALE (the animation's
// magnification, not the view's DEFORM_SCALE, which the Deformation window keeps) times its
// displacement of step S in HISTORY. A node without step S (nothing loaded, or a history of fewer
// nodes) is drawn where it stands.
void CAL_NODE_POINT_ANIMATION(Model& model, const AnimationHistory& history, const ViewState& view,
                              int S, double scale, int W, int H);

// The timer's drawing of step S on the whole surface, with no display flag consulted:
// DRAW_BLANK, CAL_NODE_POINT_ANIMATION, DRAW_FIX, DRAW_FRAME, DRAW_AREA. The frames' screen
// points are not recomputed.
void DRAW_ANIMATION(Canvas& canvas, Model& model, const AnimationHistory& history,
                    const ViewState& view, int S, double scale);

}  // namespace kavrin
