// The state of the model view: projection and navigation, display flags, load display, the picked
// frame and the colour tables. One instance lives as long as the program; the member initialisers
// are the start-up defaults, so `view = ViewState{}` is the view's part of INITIALIZE.
#pragma once

#include "model/colour.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace kavrin {

struct ForceDiagram;

// Values of ViewState::MOUSE_MODE.
enum MouseMode {
    MOUSE_NONE = 0,
    MOUSE_PAN_ARMED = 1,
    MOUSE_PANNING = 2,
    MOUSE_ROTATE_ARMED = 3,
    MOUSE_ROTATING = 4,
    MOUSE_SELECT = 101,
    MOUSE_SPARE = 102,      // armed by NoMouseAction; no mouse action reacts to it
    MOUSE_PICK_NODE = 103,  // armed by the Curves window: left clicks pick nodes for its curves
};

// Values of ViewState::SHOW_LOAD_TYPE.
enum LoadDisplayType { LOAD_POINT_FORCE = 1, LOAD_ELEMENT_LOAD = 2 };

struct ViewState {
    double VIEW_AZIMUTH = 0;  // rotation about global Z, degrees
    double VIEW_TILT = 0;     // tilt about the screen's horizontal axis, degrees
    double VIEW_SCALE = 5.0;  // model units per pixel
    double VIEW_OFFX = 0;     // projected coordinates (model units) shown at the surface's centre
    double VIEW_OFFY = 0;
    double DEFORM_SCALE = 0;  // magnification of node displacements
    // Section deformations mapped to the top and the bottom of the section state colours.
    double SECDEF_MAX = 0.0001;
    double SECDEF_MIN = -0.0001;
    int MOUSE_MODE = MOUSE_NONE;
    int MOUSE_LASTX = 0, MOUSE_LASTY = 0;  // last position of a pan or rotate drag
    // The model point a rotate drag turns about (the middle of the model's bounding box), so
    // that the model stays where Zoom All put it.
    std::array<double, 3> rotationCentre{};

    // Display flags: -1 shown, 0 hidden; any non-zero value counts as shown.
    int SHOW_NODE = -1;
    int SHOW_NODE_LABEL = 0;
    int SHOW_FRAME = -1;
    int SHOW_FRAME_LABEL = 0;
    int SHOW_FRAME_AXIS = 0;
    int SHOW_SUPPORT = -1;
    int SHOW_DIAPH = 0;
    int SHOW_HINGE = 0;
    int SHOW_SHELL = -1;
    int SHOW_SHELL_LABEL = 0;
    int SHOW_RELEASE = -1;
    int SHOW_SOLID = -1;
    int SHOW_SOLID_LABEL = 0;

    int SHOW_LOAD_CASE = 0;  // 1-based load case whose loads are written, 0 none
    int SHOW_LOAD_TYPE = 0;  // LOAD_POINT_FORCE or LOAD_ELEMENT_LOAD

    int SEL_FRAME = 0;  // picked frame, 0 none

    // The force diagram on show (Post > Force), none when empty.
    std::shared_ptr<const ForceDiagram> FORCE_DIAGRAM;

    std::array<Colour, 10> COLOR_TABLE = kColorTable;   // support colours, entries 1..9
    std::array<Colour, 7> HINGE_COLORS = kHingeColors;  // section state colours, entries 0..6
};

// Fills COLOR_TABLE and HINGE_COLORS (part of INITIALIZE).
void FORM_COLOR(ViewState& view);

// One display flag: its name, its caption in the View Option window and where it lives.
struct DisplayFlagInfo {
    const char* name;
    const char* caption;
    int ViewState::*field;
};

// The thirteen display flags, in the order of the View Option window's check boxes.
const std::vector<DisplayFlagInfo>& displayFlagTable();

// The flag named NAME (exact), or nullptr.
const DisplayFlagInfo* findDisplayFlag(std::string_view name);

}  // namespace kavrin
