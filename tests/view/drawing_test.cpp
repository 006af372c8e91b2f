/*
 * Runs DRAW_STRU on small models over a recording canvas and checks the operations it issued, so
 * no screen or pixels are involved. Each test builds a model and a ViewState, changes the fields
 * it is about, draws once per canvas, then compares the operations as text through describeAll or
 * looks at single recorded ones. Order is part of what is checked: layers paint over each other,
 * and the pen, brush and font left by one layer carry into the next. The later tests cover load
 * labels chosen by case name, an imported floor, and records whose references point outside their
 * tables.
 */
#include "view/drawing.h"

#include "s2k/importer.h"
#include "support/test_support.h"
#include "view/projection.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kavrin {
namespace {

using test::describeAll;

// Every layer switched on.
ViewState everythingShown() {
    // Starts from the plan view so that projection and scale stay those of the other tests; only
    // the flags in the table change. Going through the table means a flag added there is switched
    // on here too, and the full expected list below then has to account for its layer.
    ViewState view = test::planView();
    for (const auto& flag : displayFlagTable())
        view.*(flag.field) = -1;
    return view;
}

// The two operations that open a drawing even when the model is empty. The rectangle is the canvas
// size, so this list holds only for a 200 x 100 canvas.
const std::vector<std::string> kBlank = {
    "rectangle (0,0)-(200,100) pen 1 #000000 brush solid #ffffff",
    "text (8,5) \"Kavrin Program\" font Comic Sans MS 14 #000000 brush none",
};

TEST(DRAW_STRU, DrawsEveryLayerInOrderWithItsPensBrushesAndFonts) {
    Model model = test::smallViewModel();
    ViewState view = everythingShown();
    view.SEL_FRAME = 2;  // the rigid beam: highlighted although it has no line of its own
    // Load cases are numbered from 1. Case and type must both be chosen before the load labels at
    // the end of the list appear.
    view.SHOW_LOAD_CASE = 1;
    view.SHOW_LOAD_TYPE = LOAD_POINT_FORCE;
    RecordingCanvas canvas(200, 100);
    DRAW_STRU(canvas, model, view);

    std::vector<std::string> expected = kBlank;
    // The vectors are compared element by element, so a layer moved, doubled or missing fails as
    // surely as a wrong colour. Positions follow from the projected nodes: frame 1 runs from
    // (100,50) to (140,50), so its label sits at the midpoint (120,50). The solid's label is the
    // mean of its eight corners, x = 1000 / 8 = 125.
    const std::vector<std::string> layers = {
        // DRAW_NODE
        "ellipse (96,46)-(104,54) pen none brush solid #0000ff",
        "ellipse (136,46)-(144,54) pen none brush solid #0000ff",
        "ellipse (136,26)-(144,34) pen none brush solid #0000ff",
        "ellipse (96,26)-(104,34) pen none brush solid #0000ff",
        "ellipse (116,36)-(124,44) pen none brush solid #0000ff",
        "ellipse (106,41)-(114,49) pen none brush solid #0000ff",
        "ellipse (146,41)-(154,49) pen none brush solid #0000ff",
        "ellipse (146,21)-(154,29) pen none brush solid #0000ff",
        "ellipse (106,21)-(114,29) pen none brush solid #0000ff",
        // DRAW_FIX: six restraints magenta, three black
        "rectangle (95,45)-(105,55) pen none brush solid #ff00ff",
        "rectangle (135,45)-(145,55) pen none brush solid #000000",
        // DRAW_FRAME (frame 2 is a rigid beam), then DRAW_SEL_FRAME
        "line (100,50)-(140,50) pen 2 #0a141e",
        "line (140,30)-(100,30) pen 2 #0a141e",
        "line (140,50)-(140,30) pen 5 #ffff00",
        // DRAW_NODENUM
        "text (100,50) \"1\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        "text (140,50) \"2\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        "text (140,30) \"3\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        "text (100,30) \"4\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        "text (120,40) \"5\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        "text (110,45) \"6\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        "text (150,45) \"7\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        "text (150,25) \"8\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        "text (110,25) \"9\" font Comic Sans MS 10 #000000 brush solid #ffff00",
        // DRAW_FRAMENUM
        "text (120,50) \"1\" font Comic Sans MS 10 #000000 brush solid #00ff00",
        "text (140,40) \"2\" font Comic Sans MS 10 #000000 brush solid #00ff00",
        "text (120,30) \"3\" font Comic Sans MS 10 #000000 brush solid #00ff00",
        // DRAW_FRAMEAXIS: 40 pixels along the local-axis vector (none seen for a vertical one)
        "line (120,50)-(120,10) pen 1 #008000",
        "line (140,40)-(140,40) pen 1 #008000",
        "line (120,30)-(80,30) pen 1 #008000",
        // DRAW_DIAPH: master 5 to slaves 3 and 4
        "line (120,40)-(140,30) pen 1 #808080",
        "line (120,40)-(100,30) pen 1 #808080",
        // DRAW_PLASTIC_HINGE: nothing loaded, so no circles
        // DRAW_AREA: only the shell-type section
        "polygon (100,50) (140,50) (140,30) (100,30) pen 1 #000000 brush cross #0080ff",
        // DRAW_AREANUM
        "text (120,40) \"1\" font Comic Sans MS 10 #000000 brush solid #808080",
        // DRAW_MOMENT_RELEASE: red dot outlined in the section colour
        "ellipse (135,35)-(145,45) pen 2 #010203 brush solid #ff0000",
        // DRAW_SOLID
        "polyline (100,50) (140,50) (140,30) (100,30) (100,50) pen 1 #000000",
        "polyline (110,45) (150,45) (150,25) (110,25) (110,45) pen 1 #000000",
        "line (100,50)-(110,45) pen 1 #000000",
        "line (140,50)-(150,45) pen 1 #000000",
        "line (140,30)-(150,25) pen 1 #000000",
        "line (100,30)-(110,25) pen 1 #000000",
        // DRAW_SOLID_NUM: 300 / 8 = 37.5 rounds to the even 38
        "text (125,38) \"1\" font Comic Sans MS 10 #000000 brush solid #808080",
        // DRAW_PLOAD: forces / 1000, moments / 1000000 15 pixels below
        "text (140,30) \"1,-3,0\" font Comic Sans MS 10 #000000 brush solid #f0f0f0",
        "text (140,45) \"0,0,3\" font Comic Sans MS 10 #000000 brush solid #f0f0f0",
    };
    expected.insert(expected.end(), layers.begin(), layers.end());
    EXPECT_EQ(describeAll(canvas), expected);
}

// The move is 30 model units at scale 1, and the plan view shows one unit as one pixel, so node 1
// goes from x = 100 to 130. A label following the displaced frame would land at x = 135; the
// expected 120 is the midpoint of 100 and 140.
TEST(DRAW_STRU, DeformedShapeKeepsFrameAndLoadLabelsAtTheUndeformedMidpoint) {
    Model model = test::smallViewModel();
    model.NODES[1].MX = 30;  // a loaded displacement, shown magnified
    ViewState view = test::planView();
    // Clears the layers that would add operations of their own. SHOW_FRAME is left alone, because
    // the frame lines are what shows the displacement.
    view.SHOW_NODE = view.SHOW_SUPPORT = view.SHOW_SHELL = view.SHOW_SOLID = view.SHOW_RELEASE = 0;
    view.SHOW_FRAME_LABEL = -1;
    view.DEFORM_SCALE = 1;
    view.SHOW_LOAD_CASE = 1;
    view.SHOW_LOAD_TYPE = LOAD_ELEMENT_LOAD;
    RecordingCanvas canvas(200, 100);
    DRAW_STRU(canvas, model, view);

    std::vector<std::string> expected = kBlank;
    const std::vector<std::string> layers = {
        "line (130,50)-(140,50) pen 2 #0a141e",  // frame 1 from the displaced node 1
        "line (140,30)-(100,30) pen 2 #0a141e",
        // Frame and load labels stay at the undeformed midpoint.
        "text (120,50) \"1\" font Comic Sans MS 10 #000000 brush solid #00ff00",
        "text (140,40) \"2\" font Comic Sans MS 10 #000000 brush solid #00ff00",
        "text (120,30) \"3\" font Comic Sans MS 10 #000000 brush solid #00ff00",
        "text (120,50) \"3,-12.50\" font Comic Sans MS 10 #000000 brush solid #ffff00",
    };
    expected.insert(expected.end(), layers.begin(), layers.end());
    EXPECT_EQ(describeAll(canvas), expected);
}

TEST(DRAW_STRU, EmptyModelShowsTheBlankSurfaceOnly) {
    Model model;
    ViewState view = everythingShown();
    // Frame 1 and load case 1 do not exist in an empty model, so the highlight and the load labels
    // must cope with numbers that have no record behind them.
    view.SEL_FRAME = 1;
    view.SHOW_LOAD_CASE = 1;
    view.SHOW_LOAD_TYPE = LOAD_POINT_FORCE;
    RecordingCanvas canvas(200, 100);
    DRAW_STRU(canvas, model, view);
    EXPECT_EQ(describeAll(canvas), kBlank);
}

// A routine inherits every part of the drawing state it does not set: the release dot is filled
// with whatever brush style the layers before it left.
TEST(DRAW_STRU, ReleaseDotKeepsTheBrushStyleLeftByEarlierLayers) {
    // The member pointer names the one layer drawn besides the releases; null means none, leaving
    // only the title before the dot.
    struct Case {
        const char* layers;
        int ViewState::*extra;
        BrushStyle expected;
    };
    const Case cases[] = {
        {"title only: DRAW_BLANK leaves no brush", nullptr, BrushStyle::None},
        {"nodes drawn first: solid", &ViewState::SHOW_NODE, BrushStyle::Solid},
        {"shells drawn first: DRAW_AREA ends with a solid brush", &ViewState::SHOW_SHELL,
         BrushStyle::Solid},
    };
    for (const Case& c : cases) {
        Model model = test::smallViewModel();
        ViewState view = test::planView();
        // Clears the flags planView sets, since any other layer drawn before the dot could change
        // the brush style it inherits.
        for (const auto& flag : displayFlagTable())
            view.*(flag.field) = 0;
        view.SHOW_RELEASE = -1;
        if (c.extra) view.*(c.extra) = -1;
        // A new canvas for each case: drawing state left from the case before would otherwise
        // reach the dot.
        RecordingCanvas canvas(200, 100);
        DRAW_STRU(canvas, model, view);
        // The dot is 10 pixels wide around (140,40), the middle of frame 2, so its first corner is
        // (135,35). Node dots are ellipses too, but 8 pixels wide and centred on the nodes, and
        // none starts there.
        auto dot = std::find_if(canvas.ops().begin(), canvas.ops().end(), [](const DrawOp& op) {
            return op.kind == DrawOp::Kind::Ellipse && op.points[0] == ScreenPoint{135, 35};
        });
        // Must stop the test here, as the next lines dereference the iterator.
        ASSERT_NE(dot, canvas.ops().end()) << c.layers;
        EXPECT_EQ(dot->state.brushStyle, c.expected) << c.layers;
        // The colour is red in all three cases while the style varies: the release layer sets the
        // one and inherits the other.
        EXPECT_EQ(dot->state.brushColour, rgb(255, 0, 0)) << c.layers;
    }
}

// The highlight is recognised by its pen width of 5; the other layers of the full drawing use
// widths 1 and 2.
TEST(DRAW_STRU, HighlightNeedsFramesShown) {
    Model model = test::smallViewModel();
    ViewState view = test::planView();
    view.SEL_FRAME = 1;
    view.SHOW_FRAME = 0;
    RecordingCanvas canvas(200, 100);
    DRAW_STRU(canvas, model, view);
    for (const DrawOp& op : canvas.ops())
        EXPECT_NE(op.state.penWidth, 5) << test::describe(op);
}

TEST(DRAW_STRU, LoadLabelsOnlyForTheCaseShownByExactName) {
    // The field shown is an index into cases, whose entry 0 is a filler because cases count from
    // 1: with DEAD and LIVE listed, 2 picks LIVE. A point load gives two texts, forces then
    // moments.
    struct Case {
        const char* what;
        std::vector<std::string> cases;
        int shown, type;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"second case", {"", "DEAD", "LIVE"}, 2, LOAD_POINT_FORCE, {"0,0,-5", "0,0,0"}},
        {"names compare case-sensitively", {"", "dead"}, 1, LOAD_POINT_FORCE, {}},
        {"a case no load carries", {"", "DEAD", "LIVE", "WIND"}, 3, LOAD_POINT_FORCE, {}},
        {"a case beyond the list", {"", "DEAD"}, 5, LOAD_POINT_FORCE, {}},
        {"element loads of the case", {"", "DEAD"}, 1, LOAD_ELEMENT_LOAD, {"3,-12.50"}},
        {"no load type chosen", {"", "DEAD"}, 1, 0, {}},
    };
    for (const Case& c : cases) {
        Model model = test::smallViewModel();
        // Only the list of names is replaced; the loads keep the case names they carry. That is
        // why "dead" at index 1 finds no load marked DEAD.
        model.LOADCASES = c.cases;
        ViewState view = test::planView();
        view.SHOW_LOAD_CASE = c.shown;
        view.SHOW_LOAD_TYPE = c.type;
        RecordingCanvas canvas(200, 100);
        DRAW_STRU(canvas, model, view);
        std::vector<std::string> texts;
        // The title is a text operation as well and is drawn each time, so it is left out before
        // comparing.
        for (const DrawOp& op : canvas.ops())
            if (op.kind == DrawOp::Kind::Text && op.text != "Kavrin Program")
                texts.push_back(op.text);
        EXPECT_EQ(texts, c.texts) << c.what;
    }
}

// A floor that lists only its column tops gets a master of its own on import: the view draws it
// and ties it to every top.
TEST(DRAW_STRU, AFloorsOwnMasterIsDrawnAndTiedToEveryTop) {
    Model model;
    ImportLog log;
    importModelFile(test::fixturePath("opensees/diaphragm_tops.s2k"), model, nullptr, log);
    // Nine nodes include the master created on import. If that failed, the counts below would say
    // nothing useful.
    ASSERT_EQ(model.NNODE(), 9);
    ViewState view = test::planView();
    // The scale is model units per pixel, so 0.01 draws one unit as 100 pixels.
    view.VIEW_SCALE = 0.01;
    view.SHOW_NODE = view.SHOW_DIAPH = view.SHOW_NODE_LABEL = -1;
    RecordingCanvas canvas(200, 100);
    DRAW_STRU(canvas, model, view);
    const std::vector<std::string> all = describeAll(canvas);
    // Counts operations whose description contains the given part, whatever their position in the
    // drawing.
    auto count = [&](const std::string& part) {
        return std::count_if(all.begin(), all.end(),
                             [&](const std::string& s) { return s.find(part) != s.npos; });
    };
    EXPECT_EQ(count("ellipse"), 9);
    EXPECT_EQ(count("pen 1 #808080"), 4);  // master 9 to the four tops
    // The quotes are part of the search, so only a label reading exactly 9 counts, not a
    // coordinate or colour containing that digit.
    EXPECT_EQ(count("\"9\""), 1);
}

// Records that refer outside their tables are skipped, never read from beyond the tables.
TEST(DRAW_STRU, SkipsObjectsReferringOutsideTheTables) {
    // The model has nine nodes and three frames. The references are broken on both sides of the
    // range: 0 lies below tables that count from 1, node 10 and frame 4 are one past the end, and
    // 42, 77 and 99 are far beyond. Of the slaves only 3 gives a line, since 5 is the master
    // itself.
    Model model = test::smallViewModel();
    model.FRAMES[3].J = 99;
    model.FRAMES[1].SECNUM = 42;  // no such section: the zero record, drawn in black
    model.SHELLS[1].L = 0;
    model.SOLIDS[1].P8 = 10;
    model.DIAPHS[1].SLAVE = {0, 3, 77, 5};
    model.LOADS[1].NUM = 10;
    model.LOADS[2].NUM = 4;
    ViewState view = everythingShown();
    // Selects the frame with the broken end, so the highlight has to skip it as well as the frame
    // layer.
    view.SEL_FRAME = 3;
    view.SHOW_LOAD_CASE = 1;
    // A view shows one load type at a time, so two drawings are needed to reach both the node load
    // and the frame load.
    for (int type : {LOAD_POINT_FORCE, LOAD_ELEMENT_LOAD}) {
        view.SHOW_LOAD_TYPE = type;
        RecordingCanvas canvas(200, 100);
        DRAW_STRU(canvas, model, view);
        std::vector<std::string> all = describeAll(canvas);
        auto count = [&](const std::string& part) {
            return std::count_if(all.begin(), all.end(),
                                 [&](const std::string& s) { return s.find(part) != s.npos; });
        };
        EXPECT_EQ(count("line (100,50)-(140,50) pen 2 #000000"),
                  1);                                // frame 1 in the zero section's black
        // An edge of the solid also starts at (140,30), so this count is zero only because the
        // solid is skipped too.
        EXPECT_EQ(count("line (140,30)"), 0);        // frame 3 and its highlight
        EXPECT_EQ(count("text (120,30) \"3\""), 0);  // frame 3's label
        EXPECT_EQ(count("#008000"), 2);              // axis markers of frames 1, 2
        EXPECT_EQ(count("polygon"), 0);
        EXPECT_EQ(count("polyline"), 0);
        // The pen is part of the search because shell and solid labels use the same grey as their
        // brush.
        EXPECT_EQ(count("pen 1 #808080"), 1);  // diaphragm: slave 3 only
        EXPECT_EQ(count("text (140,30) \"1,-3,0\""), 0);
        EXPECT_EQ(count("text (120,50) \"3,-12.50\""), 0);
    }
}

}  // namespace
}  // namespace kavrin
