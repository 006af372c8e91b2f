// DRAW_STRU: the full redraw of the model view, and the blank surface it starts from.
#include "view/drawing.h"
#include "view/force_layer.h"
#include "view/projection.h"

namespace kavrin {

void DRAW_BLANK(Canvas& canvas) {
    canvas.setBrushColour(rgb(255, 255, 255));
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setPenColour(rgb(0, 0, 0));
    // Brush and pen have to be set before this call, because the state persists from the last
    // redraw: a leftover None brush would leave the old picture showing.
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
    canvas.setFontColour(rgb(0, 0, 0));
    // Leaves the title's background box transparent, and stays in force until a later layer sets
    // another brush style.
    canvas.setBrushStyle(BrushStyle::None);
    canvas.setFontName("Comic Sans MS");
    canvas.setFontSize(14);
    canvas.text(8, 5, "Kavrin Program");
}

void DRAW_STRU(Canvas& canvas, Model& model, const ViewState& view) {
    const int W = canvas.width(), H = canvas.height();
    DRAW_BLANK(canvas);
    // The layers read screen positions stored in the model, so these must be recomputed for this
    // view and surface size before any layer draws.
    CAL_NODE_POINT(model, view, W, H);
    CAL_FRAME_AXIS(model, view, W, H);
    if (view.SHOW_NODE) DRAW_NODE(canvas, model);
    if (view.SHOW_SUPPORT) DRAW_FIX(canvas, model, view);
    if (view.SHOW_FRAME) {
        DRAW_FRAME(canvas, model);
        // Comes after all frames so that the highlight lies on top of them, and is hidden together
        // with them.
        if (view.SEL_FRAME != 0) DRAW_SEL_FRAME(canvas, model, view);
    }
    if (view.SHOW_NODE_LABEL) DRAW_NODENUM(canvas, model);
    if (view.SHOW_FRAME_LABEL) DRAW_FRAMENUM(canvas, model, view);
    if (view.SHOW_FRAME_AXIS) DRAW_FRAMEAXIS(canvas, model);
    if (view.SHOW_DIAPH) DRAW_DIAPH(canvas, model);
    if (view.SHOW_HINGE) DRAW_PLASTIC_HINGE(canvas, model, view);
    if (view.SHOW_SHELL) DRAW_AREA(canvas, model);
    if (view.SHOW_SHELL_LABEL) DRAW_AREANUM(canvas, model);
    if (view.SHOW_RELEASE) DRAW_MOMENT_RELEASE(canvas, model);
    if (view.SHOW_SOLID) DRAW_SOLID(canvas, model);
    if (view.SHOW_SOLID_LABEL) DRAW_SOLID_NUM(canvas, model);
    if (view.SHOW_LOAD_CASE != 0 && view.SHOW_LOAD_TYPE == LOAD_POINT_FORCE)
        DRAW_PLOAD(canvas, model, view);
    if (view.SHOW_LOAD_CASE != 0 && view.SHOW_LOAD_TYPE == LOAD_ELEMENT_LOAD)
        DRAW_FLOAD(canvas, model, view);
    if (view.FORCE_DIAGRAM) DRAW_FORCE_DIAGRAM(canvas, model, view, *view.FORCE_DIAGRAM);
    // A canvas may hold drawing back, so the surface is only sure to be complete after this.
    canvas.flush();
}

}  // namespace kavrin
