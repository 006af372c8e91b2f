// Mouse and wheel navigation of the model view: the MOUSE_MODE state machine (pan, rotate,
// select), the mode commands with their status texts, and the wheel zoom. The functions change
// the view state only and tell the window what to do next.
#pragma once

#include "model/model.h"
#include "view/view_state.h"

#include <string>

namespace kavrin {

enum class MouseButton { Left, Right, Middle };

// What the window does after an event, once the view state has changed.
struct ViewResponse {
    bool showFrameProperties = false;  // a frame was picked: show Frame Properties, then redraw
    bool redraw = false;               // DRAW_STRU
    std::string status;                // new text of status panel 1; empty leaves it unchanged
    int pickedNode = 0;                // a node picked for the Curves window, 0 none

    bool operator==(const ViewResponse&) const = default;
};

// View > Pan (Pan), View > Rotate View (RotateView), SelectElement (select element),
// NoMouseAction (spare), the Curves window's "Pick in View": sets MOUSE_MODE to MOUSE_PAN_ARMED,
// MOUSE_ROTATE_ARMED, MOUSE_SELECT, MOUSE_SPARE or MOUSE_PICK_NODE. Returns the status text:
// "Pan", "Rotate View", "Select Elem", "Pick Node", or empty for the spare mode, which leaves the
// status panel as it is.
std::string setMouseMode(ViewState& view, MouseMode mode);

// A button pressed on the drawing surface at (X, Y). In select mode any button picks the frame
// under the cursor; in node-picking mode the left button picks the node under it (the mode stays,
// for more nodes); in an armed mode the drag starts; the right button then ends every mode
// ("None").
ViewResponse viewMouseDown(const Model& model, ViewState& view, MouseButton button, int X, int Y);

// The mouse moved to (X, Y) on a W x H surface: one pan or rotate step while dragging. A rotate
// drag turns the model about the middle of its bounding box, which keeps its pixel.
ViewResponse viewMouseMove(ViewState& view, int X, int Y, int W, int H);

// The button released at (X, Y): the last drag step; the mode returns to armed.
ViewResponse viewMouseUp(ViewState& view, int X, int Y, int W, int H);

// One wheel notch down (zoom in: VIEW_SCALE x 0.9) or up (zoom out: VIEW_SCALE / 0.9). The
// offsets stay, so the point at the centre of the surface stays in place. The caller redraws.
void FormMouseWheelDown(ViewState& view);
void FormMouseWheelUp(ViewState& view);

// The select-mode pick at (X, Y): SEL_FRAME becomes the highest-numbered frame whose undeformed
// midpoint (EX, EY) lies in the box EX - 5 <= X < EX + 5, EY - 5 <= Y < EY + 5; failing that,
// when frames are drawn, the frame whose drawn line passes nearest to the click within 4 pixels
// (the higher number on a tie); or 0. Uses the screen points of the last redraw. Returns
// SEL_FRAME.
int pickFrame(const Model& model, ViewState& view, int X, int Y);

// The node-picking click at (X, Y): the node whose screen point (DX, DY) of the last redraw lies
// nearest to the click, within 6 pixels (the higher number on a tie), or 0.
int pickNode(const Model& model, int X, int Y);

}  // namespace kavrin
