#include "view/navigation.h"

#include "view/projection.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

namespace kavrin {

void PrintTo(const ViewResponse& r, std::ostream* os) {
    *os << "{showFrameProperties " << r.showFrameProperties << ", redraw " << r.redraw << ", \""
        << r.status << "\", pickedNode " << r.pickedNode << "}";
}

namespace {

TEST(MouseMode, CommandsArmTheirModeAndNameIt) {
    struct Case {
        MouseMode mode;
        const char* status;
    };
    const Case cases[] = {
        {MOUSE_PAN_ARMED, "Pan"},
        {MOUSE_ROTATE_ARMED, "Rotate View"},
        {MOUSE_SELECT, "Select Elem"},
        {MOUSE_PICK_NODE, "Pick Node"},
        {MOUSE_SPARE, ""},  // the status panel keeps its text
    };
    for (const Case& c : cases) {
        ViewState view;
        EXPECT_EQ(setMouseMode(view, c.mode), c.status);
        EXPECT_EQ(view.MOUSE_MODE, c.mode);
    }
}

TEST(MouseMode, PressMovesThroughTheStates) {
    struct Case {
        int mode;
        MouseButton button;
        int expectedMode;
        const char* status;
        bool armsDrag;
    };
    const Case cases[] = {
        {MOUSE_NONE, MouseButton::Left, MOUSE_NONE, "", false},
        {MOUSE_PAN_ARMED, MouseButton::Left, MOUSE_PANNING, "", true},
        {MOUSE_ROTATE_ARMED, MouseButton::Middle, MOUSE_ROTATING, "", true},
        {MOUSE_SPARE, MouseButton::Left, MOUSE_SPARE, "", false},
        // The right button arms the drag first and then ends every mode.
        {MOUSE_PAN_ARMED, MouseButton::Right, MOUSE_NONE, "None", true},
        {MOUSE_ROTATE_ARMED, MouseButton::Right, MOUSE_NONE, "None", true},
        {MOUSE_SELECT, MouseButton::Right, MOUSE_NONE, "None", false},
        {MOUSE_SPARE, MouseButton::Right, MOUSE_NONE, "None", false},
        {MOUSE_NONE, MouseButton::Right, MOUSE_NONE, "None", false},
    };
    for (const Case& c : cases) {
        Model model;
        ViewState view;
        view.MOUSE_MODE = c.mode;
        const ViewResponse response = viewMouseDown(model, view, c.button, 30, 40);
        EXPECT_EQ(view.MOUSE_MODE, c.expectedMode) << c.mode;
        EXPECT_EQ(response.status, c.status) << c.mode;
        EXPECT_FALSE(response.redraw) << c.mode;
        EXPECT_EQ(view.MOUSE_LASTX, c.armsDrag ? 30 : 0) << c.mode;
        EXPECT_EQ(view.MOUSE_LASTY, c.armsDrag ? 40 : 0) << c.mode;
    }
}

TEST(MouseMode, PanDragMovesTheModelWithTheCursor) {
    Model model = test::smallViewModel();
    ViewState view = test::planView();
    view.VIEW_SCALE = 2.5;
    setMouseMode(view, MOUSE_PAN_ARMED);
    CAL_NODE_POINT(model, view, 200, 100);
    const ScreenPoint before{model.NODES[3].DX, model.NODES[3].DY};

    viewMouseDown(model, view, MouseButton::Left, 50, 50);
    EXPECT_EQ(viewMouseMove(view, 57, 46, 200, 100), (ViewResponse{false, true, ""}));
    EXPECT_EQ(viewMouseUp(view, 60, 41, 200, 100), (ViewResponse{false, true, "Pan"}));
    EXPECT_EQ(view.MOUSE_MODE, MOUSE_PAN_ARMED);
    CAL_NODE_POINT(model, view, 200, 100);
    EXPECT_EQ((ScreenPoint{model.NODES[3].DX, model.NODES[3].DY}),
              (ScreenPoint{before.x + 10, before.y - 9}));
}

TEST(MouseMode, RotationBeyondAFullTurnStartsAgainAtZero) {
    // On a 180-pixel-wide, 90-pixel-high surface a pixel turns the view by one degree (two
    // degrees of tilt).
    struct Case {
        double azimuth, tilt;
        int dx, dy;
        double expectedAzimuth, expectedTilt;
    };
    const Case cases[] = {
        {350, 0, 20, 0, 0, 0},  // 370 is reset, not reduced to 10
        {-350, 0, -20, 0, 0, 0},       {340, -90, 20, 5, 360, -80},  // exactly 360 stays
        {0, 355, 0, 5, 0, 0},                                        // tilt alike
        {10, -30, -20, -15, -10, -60},
    };
    for (const Case& c : cases) {
        Model model;
        ViewState view;
        view.VIEW_AZIMUTH = c.azimuth;
        view.VIEW_TILT = c.tilt;
        setMouseMode(view, MOUSE_ROTATE_ARMED);
        viewMouseDown(model, view, MouseButton::Left, 100, 50);
        EXPECT_EQ(viewMouseMove(view, 100 + c.dx, 50 + c.dy, 180, 90),
                  (ViewResponse{false, true, ""}));
        EXPECT_DOUBLE_EQ(view.VIEW_AZIMUTH, c.expectedAzimuth) << c.azimuth << " + " << c.dx;
        EXPECT_DOUBLE_EQ(view.VIEW_TILT, c.expectedTilt) << c.tilt << " + " << c.dy;
        EXPECT_EQ(viewMouseUp(view, 100 + c.dx, 50 + c.dy, 180, 90),
                  (ViewResponse{false, true, "Rotate View"}));
        EXPECT_EQ(view.MOUSE_MODE, MOUSE_ROTATE_ARMED);
        EXPECT_DOUBLE_EQ(view.VIEW_AZIMUTH,
                         c.expectedAzimuth);  // released where the last move ended
    }
}

TEST(MouseMode, RotationTurnsTheModelAboutTheMiddleOfItsBoundingBox) {
    // A building far from the global origin, as models in site coordinates are.
    Model model;
    model.NODES.rebuild(3);
    model.NODES[1].X = 50000, model.NODES[1].Y = 20000;
    model.NODES[2].X = 56000, model.NODES[2].Y = 30000, model.NODES[2].Z = 9000;
    model.NODES[3].X = 51000, model.NODES[3].Y = 21000, model.NODES[3].Z = 3000;
    ViewState view;
    ZOOM_ALL(model, view, 400, 300);
    const ScreenPoint centre = project(view, 400, 300, 53000, 25000, 4500);

    setMouseMode(view, MOUSE_ROTATE_ARMED);
    viewMouseDown(model, view, MouseButton::Left, 200, 150);
    for (auto [x, y] : {std::pair{260, 120}, {300, 200}, {90, 40}}) {
        viewMouseMove(view, x, y, 400, 300);
        EXPECT_EQ(project(view, 400, 300, 53000, 25000, 4500), centre) << x << "," << y;
    }
    viewMouseUp(view, 95, 45, 400, 300);
    EXPECT_NE(view.VIEW_AZIMUTH, 0);
    EXPECT_EQ(project(view, 400, 300, 53000, 25000, 4500), centre);
}

TEST(MouseMode, MovesAndReleasesOutsideADragDoNothing) {
    for (int mode : {MOUSE_NONE, MOUSE_PAN_ARMED, MOUSE_ROTATE_ARMED, MOUSE_SELECT, MOUSE_SPARE}) {
        ViewState view;
        view.MOUSE_MODE = mode;
        const ViewState before = view;
        EXPECT_EQ(viewMouseMove(view, 70, 80, 200, 100), ViewResponse{}) << mode;
        EXPECT_EQ(viewMouseUp(view, 70, 80, 200, 100), ViewResponse{}) << mode;
        EXPECT_EQ(view.MOUSE_MODE, before.MOUSE_MODE);
        EXPECT_EQ(view.VIEW_OFFX, before.VIEW_OFFX);
        EXPECT_EQ(view.VIEW_AZIMUTH, before.VIEW_AZIMUTH);
    }
}

TEST(Wheel, TenNotchesDownAndUpReturnTheScale) {
    ViewState view;
    view.VIEW_OFFX = 12, view.VIEW_OFFY = -7;
    FormMouseWheelDown(view);
    EXPECT_DOUBLE_EQ(view.VIEW_SCALE, 4.5);  // zoom in
    FormMouseWheelUp(view);
    EXPECT_DOUBLE_EQ(view.VIEW_SCALE, 5.0);
    for (int k = 0; k < 10; ++k)
        FormMouseWheelDown(view);
    EXPECT_NEAR(view.VIEW_SCALE, 5.0 * 0.3486784401, 1e-9);
    for (int k = 0; k < 10; ++k)
        FormMouseWheelUp(view);
    EXPECT_NEAR(view.VIEW_SCALE, 5.0, 1e-12);
    EXPECT_EQ(view.VIEW_OFFX, 12);  // the centre of the surface stays in place
    EXPECT_EQ(view.VIEW_OFFY, -7);
}

// Two frames whose midpoints are 3 pixels apart, at (100, 50) and (103, 50).
Model twoFrames() {
    Model model;
    model.NODES.rebuild(4);
    model.NODES[2].X = 40, model.NODES[3].X = -40, model.NODES[4].X = 46;
    model.FRAMES.rebuild(2);
    model.FRAMES[1].I = 1, model.FRAMES[1].J = 2;  // midpoint (20, 0)
    model.FRAMES[2].I = 3, model.FRAMES[2].J = 4;  // midpoint (3, 0)
    return model;
}

TEST(Pick, BoxAroundTheMidpointAndTheHighestFrameWins) {
    Model model = twoFrames();
    ViewState view = test::planView();
    view.SHOW_FRAME = 0;  // frames not drawn: only the box around the midpoint picks
    view.VIEW_OFFX = 20;  // frame 1's midpoint at (100, 50), frame 2's at (83, 50)
    CAL_NODE_POINT(model, view, 200, 100);
    CAL_FRAME_AXIS(model, view, 200, 100);
    ASSERT_EQ((ScreenPoint{model.FRAMES[1].EX, model.FRAMES[1].EY}), (ScreenPoint{100, 50}));
    struct Case {
        int x, y, expected;
    };
    const Case cases[] = {
        {100, 50, 1},
        {95, 45, 1},
        {104, 54, 1},  // the box reaches 5 left and above, 4 right and
                       // below
        {105, 50, 0},
        {100, 55, 0},
        {94, 50, 0},
        {100, 44, 0},
        {83, 50, 2},
        {88, 50, 0},
    };
    for (const Case& c : cases) {
        view.SEL_FRAME = 7;
        EXPECT_EQ(pickFrame(model, view, c.x, c.y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(view.SEL_FRAME, c.expected);
    }
    // Midpoints 3 pixels apart: where both boxes cover the click, the higher number wins.
    model.FRAMES[1].EX = 97, model.FRAMES[2].EX = 100, model.FRAMES[2].EY = 50;
    EXPECT_EQ(pickFrame(model, view, 99, 50), 2);
    EXPECT_EQ(pickFrame(model, view, 93, 50), 1);
}

// A diagonal frame from (0, 0) to (60, 30) and a vertical one from (66, -20) to (66, 40), drawn
// with the model origin at pixel (100, 50).
Model diagonalAndColumn() {
    Model model;
    model.NODES.rebuild(4);
    model.NODES[2].X = 60, model.NODES[2].Z = 30;
    model.NODES[3].X = 66, model.NODES[3].Z = -20;
    model.NODES[4].X = 66, model.NODES[4].Z = 40;
    model.FRAMES.rebuild(2);
    model.FRAMES[1].I = 1, model.FRAMES[1].J = 2;
    model.FRAMES[2].I = 3, model.FRAMES[2].J = 4;
    return model;
}

TEST(Pick, AnywhereAlongADrawnFrameTheNearestWithinFourPixels) {
    Model model = diagonalAndColumn();
    ViewState view = test::planView();
    view.VIEW_TILT = -90;  // an elevation: X to the right, Z up
    CAL_NODE_POINT(model, view, 200, 100);
    CAL_FRAME_AXIS(model, view, 200, 100);
    ASSERT_EQ((ScreenPoint{model.NODES[2].DX, model.NODES[2].DY}), (ScreenPoint{160, 20}));
    struct Case {
        int x, y, expected;
    };
    const Case cases[] = {
        {110, 45, 1},  // on the diagonal, far from its midpoint
        {112, 48, 1},  // 2.7 pixels off
        {112, 49, 0},  // 4.5 pixels off
        {97, 51, 1},   // 3.2 pixels beyond its end
        {95, 52, 0},   // 5.4 pixels beyond its end
        {166, 60, 2},  // on the column
        {170, 60, 2},  // 4 pixels off: still picked
        {171, 60, 0},
        {162, 20, 1},  // 2 from the diagonal's end, 4 from the column: the nearest wins
        {163, 20, 2},  // 3 from both: the higher number
        {130, 35, 1},  // the midpoint box
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickFrame(model, view, c.x, c.y), c.expected) << c.x << "," << c.y;

    view.SHOW_FRAME = 0;  // hidden frames are not picked along their lines
    EXPECT_EQ(pickFrame(model, view, 110, 45), 0);
}

TEST(Pick, AnswersToTheUndeformedMidpoint) {
    Model model = twoFrames();
    model.NODES[1].MX = model.NODES[2].MX = 50;
    ViewState view = test::planView();
    view.SHOW_FRAME = 0;
    view.DEFORM_SCALE = 1;
    CAL_NODE_POINT(model, view, 200, 100);
    CAL_FRAME_AXIS(model, view, 200, 100);
    EXPECT_EQ(pickFrame(model, view, 120, 50), 1);
    EXPECT_EQ(pickFrame(model, view, 170, 50), 0);
}

TEST(Pick, SelectModePicksWithAnyButtonBeforeTheRightButtonEndsTheMode) {
    Model model = twoFrames();
    ViewState view = test::planView();
    view.SHOW_FRAME = 0;
    CAL_NODE_POINT(model, view, 200, 100);
    CAL_FRAME_AXIS(model, view, 200, 100);
    struct Case {
        MouseButton button;
        int x;
        ViewResponse expected;
        int mode;
    };
    const Case cases[] = {
        {MouseButton::Left, 120, {true, true, ""}, MOUSE_SELECT},
        {MouseButton::Right, 120, {true, true, "None"}, MOUSE_NONE},
        {MouseButton::Left, 150, {false, false, ""}, MOUSE_SELECT},  // nothing hit: no redraw
        {MouseButton::Right, 150, {false, false, "None"}, MOUSE_NONE},
    };
    for (const Case& c : cases) {
        view.MOUSE_MODE = MOUSE_SELECT;
        EXPECT_EQ(viewMouseDown(model, view, c.button, c.x, 50), c.expected) << c.x;
        EXPECT_EQ(view.SEL_FRAME, c.expected.showFrameProperties ? 1 : 0);
        EXPECT_EQ(view.MOUSE_MODE, c.mode);
    }
}

TEST(Pick, NodeNearestToTheClickWithinSixPixels) {
    Model model = twoFrames();  // nodes 1..4 at (100, 50), (140, 50), (60, 50), (146, 50)
    ViewState view = test::planView();
    CAL_NODE_POINT(model, view, 200, 100);
    struct Case {
        int x, y, expected;
    };
    const Case cases[] = {
        {100, 50, 1}, {104, 54, 1},  // 5.7 pixels away
        {105, 54, 0},                // 6.4
        {141, 50, 2}, {144, 50, 4},  // the nearer of two close nodes
        {143, 50, 4},                // halfway: the higher number
        {152, 50, 4}, {153, 50, 0}, {20, 90, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pickNode(model, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Pick, NodePickingModeReportsNodesAndLeavesTheFramePickAlone) {
    Model model = twoFrames();
    ViewState view = test::planView();
    CAL_NODE_POINT(model, view, 200, 100);
    CAL_FRAME_AXIS(model, view, 200, 100);
    view.SEL_FRAME = 2;
    struct Case {
        MouseButton button;
        int x;
        ViewResponse expected;
        int mode;
    };
    const Case cases[] = {
        // The mode stays for more nodes; nothing needs a redraw.
        {MouseButton::Left, 141, {false, false, "", 2}, MOUSE_PICK_NODE},
        {MouseButton::Left, 120, {false, false, "", 0}, MOUSE_PICK_NODE},  // a frame, no node
        {MouseButton::Middle, 100, {false, false, "", 0}, MOUSE_PICK_NODE},
        {MouseButton::Right, 100, {false, false, "None", 0}, MOUSE_NONE},
    };
    for (const Case& c : cases) {
        view.MOUSE_MODE = MOUSE_PICK_NODE;
        EXPECT_EQ(viewMouseDown(model, view, c.button, c.x, 50), c.expected) << c.x;
        EXPECT_EQ(view.MOUSE_MODE, c.mode);
        EXPECT_EQ(view.SEL_FRAME, 2);
    }
    // Select mode picks frames as before and never a node.
    view.MOUSE_MODE = MOUSE_SELECT;
    EXPECT_EQ(viewMouseDown(model, view, MouseButton::Left, 120, 50),
              (ViewResponse{true, true, "", 0}));
}

}  // namespace
}  // namespace kavrin
