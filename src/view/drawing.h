// The model view's drawing: DRAW_STRU and its layer routines. Every routine draws through the
// canvas only; each sets the parts of the drawing state listed in its comment and inherits the
// rest from whatever drew before it. None changes the model or the view state, except DRAW_STRU,
// which recomputes the screen points first.
//
// Objects that refer to a node, frame or load case outside its table are not drawn.
#pragma once

#include "model/model.h"
#include "view/canvas.h"
#include "view/view_state.h"

namespace kavrin {

// The full redraw of the model view (every command that changes what is shown ends with it;
// kavrin-cli render). On the canvas's whole surface: DRAW_BLANK, CAL_NODE_POINT, CAL_FRAME_AXIS,
// then each layer whose display flag is on, in this order: nodes, supports, frames and the
// picked frame, node labels, frame labels, frame axes, diaphragms, section state circles,
// shells, shell labels, release dots, solids, solid labels, point forces or element loads;
// last the force diagram of FORCE_DIAGRAM, when there is one (force_layer.h).
void DRAW_STRU(Canvas& canvas, Model& model, const ViewState& view);

// Brush solid white, pen solid black width 1: the surface filled; then font black, brush none,
// "Comic Sans MS" 14: the title "Kavrin Program" at (8, 5).
void DRAW_BLANK(Canvas& canvas);

// Brush blue, pen none, brush solid: a dot in box +-4 at each node.
void DRAW_NODE(Canvas& canvas, const Model& model);

// Brush solid, pen none: a square in box +-5 at each restrained node, in the COLOR_TABLE colour
// of its number of restrained degrees of freedom.
void DRAW_FIX(Canvas& canvas, const Model& model, const ViewState& view);

// Pen width 2, solid, in the colour of each frame's section: a line from node I to node J for
// every frame except rigid beams (element type 7).
void DRAW_FRAME(Canvas& canvas, const Model& model);

// Pen width 5, yellow, solid: the picked frame SEL_FRAME from node I to node J, for every type.
void DRAW_SEL_FRAME(Canvas& canvas, const Model& model, const ViewState& view);

// Brush solid yellow, font black 10: the number of each node at its screen point.
void DRAW_NODENUM(Canvas& canvas, const Model& model);

// Brush solid green, font black 10: the number of each frame halfway between the screen points
// of its nodes in the undeformed model.
void DRAW_FRAMENUM(Canvas& canvas, const Model& model, const ViewState& view);

// Pen width 1, solid, dark green: the local-axis marker of each frame, (EX, EY) to (FX, FY).
void DRAW_FRAMEAXIS(Canvas& canvas, const Model& model);

// Pen width 1, solid, grey: a line from each diaphragm's master node to each of its slaves.
void DRAW_DIAPH(Canvas& canvas, const Model& model);

// Pen solid black width 1, brush solid: the section state circles in box +-5 at 20 % (FI) and
// 80 % (FJ) of every frame whose section results were read (TFRAME::sectionRead), filled with
// HINGE_COLORS[hingeColourClass(...)].
void DRAW_PLASTIC_HINGE(Canvas& canvas, const Model& model, const ViewState& view);

// The colour class 1 (red) .. 6 (magenta) of a section deformation VALUE on the scale from MIN
// to MAX: six times its place in the range, rounded to the nearest integer with halves to the
// even one, then held within 1..6: values below a quarter of the range above MIN are 1, values
// within a twelfth of the range around its middle are 3, values from 11/12 of the range on are 6.
// With MAX = MIN every value is 3.
int hingeColourClass(double value, double min, double max);

// Pen width 1, solid, black, brush diagonal cross-hatch in each shell's section colour: the
// outline I-J-K-L of every shell of a shell-type section (TY 1); then brush none, brush solid.
void DRAW_AREA(Canvas& canvas, const Model& model);

// Brush solid grey, font black 10: the number of each shell of a shell-type section at the mean
// of its corner points.
void DRAW_AREANUM(Canvas& canvas, const Model& model);

// Pen width 2, solid, in the section colour, brush red: a dot in box +-5 at the midpoint of
// every rigid beam (element type 7), filled with the brush as its style stands.
void DRAW_MOMENT_RELEASE(Canvas& canvas, const Model& model);

// Pen width 1, solid, black: the twelve edges of every solid.
void DRAW_SOLID(Canvas& canvas, const Model& model);

// Brush solid grey, font black 10: the number of each solid at the mean of its corner points.
void DRAW_SOLID_NUM(Canvas& canvas, const Model& model);

// Brush solid light grey, font black 10: for each nodal force of load case SHOW_LOAD_CASE,
// "%0.0f,%0.0f,%0.0f" of the forces / 1000 at the node and of the moments / 1000000 15 pixels
// below.
void DRAW_PLOAD(Canvas& canvas, const Model& model, const ViewState& view);

// Brush solid yellow, font black 10: for each frame load of load case SHOW_LOAD_CASE,
// "%D,%0.2F" of its direction and intensity at the frame's undeformed midpoint (EX, EY).
void DRAW_FLOAD(Canvas& canvas, const Model& model, const ViewState& view);

}  // namespace kavrin
