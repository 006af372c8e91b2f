#include "view/force_layer.h"

#include "view/drawing.h"
#include "view/projection.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace kavrin {
namespace {

using test::describe;
using test::describeAll;

// A beam from (0, 0, 0) to (40, 0, 0): on the 200 x 100 plan view at one unit a pixel it runs
// from (100, 50) to (140, 50), and +Y points up the screen.
Model beamModel() {
    Model model;
    model.NODES.rebuild(2);
    model.NODES[2].X = 40;
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1].TY = ELASTIC_BEAM_COLUMN;
    model.FRAMES.rebuild(1);
    model.FRAMES[1].SECNUM = 1, model.FRAMES[1].I = 1, model.FRAMES[1].J = 2;
    model.FRAMES[1].TZ = 1;
    return model;
}

ForceDiagram diagramOf(double atI, double atJ, double bulge) {
    ForceDiagram diagram;
    diagram.members.push_back({1, atI, atJ, bulge, {0, 1, 0}});
    diagram.lengthPerUnit = 1;
    return diagram;
}

// The plan view with the frame labels, and so the values, on.
ViewState labelledView() {
    ViewState view = test::planView();
    view.SHOW_FRAME_LABEL = -1;
    return view;
}

std::vector<std::string> drawn(Model& model, const ForceDiagram& diagram,
                               const ViewState& view = labelledView()) {
    CAL_NODE_POINT(model, view, 200, 100);
    RecordingCanvas canvas(200, 100);
    DRAW_FORCE_DIAGRAM(canvas, model, view, diagram);
    return describeAll(canvas);
}

TEST(MemberDiagram, ValueAndPeakOfTheParabola) {
    const MemberDiagram straight{1, 2, 6, 0, {}};
    EXPECT_EQ(diagramValue(straight, 0.25), 3);
    EXPECT_FALSE(diagramPeak(straight));
    EXPECT_EQ(largestMagnitude(straight), 6);

    // Fixed ends under a uniform load: -wL^2/12 at the ends, wL^2/24 at midspan (w L^2 = 24).
    const MemberDiagram fixedEnds{1, -2, -2, 3, {}};
    EXPECT_DOUBLE_EQ(diagramValue(fixedEnds, 0.5), 1);
    ASSERT_TRUE(diagramPeak(fixedEnds));
    EXPECT_DOUBLE_EQ(*diagramPeak(fixedEnds), 0.5);
    EXPECT_EQ(largestMagnitude(fixedEnds), 2);

    // A peak beyond the ends is no peak.
    EXPECT_FALSE(diagramPeak({1, 0, 10, 1, {}}));
    EXPECT_DOUBLE_EQ(largestMagnitude({1, 0, -1, -4, {}}), 289.0 / 64);  // at t = 17/32
}

TEST(DRAW_FORCE_DIAGRAM, FillsPositiveValuesAndHatchesNegativeOnesSplitAtZero) {
    Model model = beamModel();
    EXPECT_EQ(drawn(model, diagramOf(10, -10, 0)),
              (std::vector<std::string>{
                  "polygon (100,50) (120,50) (120,50) (100,40) pen 1 #ff8c00 brush solid #ff8c00",
                  "polygon (120,50) (140,50) (140,60) (120,50) pen 1 #0000ff brush cross #0000ff",
                  "text (102,42) \"10\" font  8 #000000 brush solid #ffffff",
                  "text (142,62) \"-10\" font  8 #000000 brush solid #ffffff",
              }));
}

TEST(DRAW_FORCE_DIAGRAM, LabelsCarryTheUnitAndShowNegligibleValuesAsZero) {
    Model model = beamModel();
    ForceDiagram diagram = diagramOf(-184600000, 1e-8 * 184600000 / 3, 0);
    diagram.lengthPerUnit = 1e-7;
    diagram.labelFactor = 1e-6;
    diagram.labelUnit = "kN·m";
    std::vector<std::string> texts;
    for (const std::string& op : drawn(model, diagram))
        if (op.starts_with("text")) texts.push_back(op);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "text (102,70) \"-184.6 kN·m\" font  8 #000000 brush solid #ffffff",
                         "text (142,52) \"0 kN·m\" font  8 #000000 brush solid #ffffff"}));
}

TEST(DRAW_FORCE_DIAGRAM, LabelsThatWouldCoverALargerOneAreLeftOut) {
    // Two beams in line, end J of the first where end I of the second is: one label there, the
    // larger value's.
    Model model = beamModel();
    model.NODES.rebuild(3);
    model.NODES[2].X = 40;
    model.NODES[3].X = 80;
    model.FRAMES.rebuild(2);
    model.FRAMES[1].SECNUM = 1, model.FRAMES[1].I = 1, model.FRAMES[1].J = 2;
    model.FRAMES[2].SECNUM = 1, model.FRAMES[2].I = 2, model.FRAMES[2].J = 3;
    ForceDiagram diagram;
    diagram.members = {{1, 2, 3, 0, {0, 1, 0}}, {2, 3.5, 1, 0, {0, 1, 0}}};
    diagram.lengthPerUnit = 1;
    std::vector<std::string> texts;
    for (const std::string& op : drawn(model, diagram))
        if (op.starts_with("text")) texts.push_back(op.substr(0, op.find(" font")));
    EXPECT_EQ(texts, (std::vector<std::string>{"text (102,50) \"2\"", "text (142,48) \"3.5\"",
                                               "text (182,51) \"1\""}));
}

TEST(DRAW_FORCE_DIAGRAM, FollowsTheParabolaAndLabelsItsPeak) {
    Model model = beamModel();
    const std::vector<std::string> ops = drawn(model, diagramOf(0, 0, 8));
    ASSERT_EQ(ops.size(), 4u);
    RecordingCanvas canvas(200, 100);
    CAL_NODE_POINT(model, test::planView(), 200, 100);
    DRAW_FORCE_DIAGRAM(canvas, model, test::planView(), diagramOf(0, 0, 8));
    EXPECT_EQ(canvas.ops().size(), 1u);  // no values without the frame labels
    const DrawOp& area = canvas.ops()[0];
    EXPECT_EQ(describe(area).substr(describe(area).find(" pen")),
              " pen 1 #ff8c00 brush solid #ff8c00");
    ASSERT_EQ(area.points.size(), 34u);  // 17 points along the member, 17 along the curve
    EXPECT_EQ(area.points[16], (ScreenPoint{140, 50}));
    EXPECT_EQ(area.points[25], (ScreenPoint{120, 42}));  // the peak, 8 up at midspan
    EXPECT_EQ(area.points[21], (ScreenPoint{130, 44}));  // 8 x 4 x 3/4 x 1/4 = 6 up at 3/4
    EXPECT_EQ(ops[1], "text (102,52) \"0\" font  8 #000000 brush solid #ffffff");
    EXPECT_EQ(ops[2], "text (142,52) \"0\" font  8 #000000 brush solid #ffffff");
    EXPECT_EQ(ops[3], "text (122,44) \"8\" font  8 #000000 brush solid #ffffff");
}

TEST(DRAW_FORCE_DIAGRAM, StaysOnTheMemberAsDrawnWhateverTheView) {
    Model model = beamModel();
    model.NODES[2].MY = 5;              // drawn twice as far: end J at (140, 40)
    ViewState view = test::planView();  // no values
    view.DEFORM_SCALE = 2;
    // Offsets follow the model axis: +Y, up the screen, also along a displaced member.
    EXPECT_EQ(drawn(model, diagramOf(10, 10, 0), view),
              std::vector<std::string>{
                  "polygon (100,50) (140,40) (140,30) (100,40) pen 1 #ff8c00 brush solid #ff8c00"});
    // Seen from the side (XZ view), +Y points away from the viewer: the area has no height.
    view = test::planView();
    view.VIEW_TILT = -90;
    EXPECT_EQ(drawn(model, diagramOf(10, 10, 0), view),
              std::vector<std::string>{
                  "polygon (100,50) (140,50) (140,50) (100,50) pen 1 #ff8c00 brush solid #ff8c00"});
    // Zoomed in twice, the offsets grow with the model.
    view = test::planView();
    view.VIEW_SCALE = 0.5;
    EXPECT_EQ(drawn(model, diagramOf(10, 10, 0), view),
              std::vector<std::string>{
                  "polygon (100,50) (180,50) (180,30) (100,30) pen 1 #ff8c00 brush solid #ff8c00"});
}

TEST(DRAW_FORCE_DIAGRAM, LeavesOutZeroDiagramsAndFramesNotInTheModel) {
    Model model = beamModel();
    EXPECT_TRUE(drawn(model, diagramOf(0, 0, 0)).empty());
    ForceDiagram elsewhere = diagramOf(1, 2, 0);
    elsewhere.members[0].frame = 2;
    EXPECT_TRUE(drawn(model, elsewhere).empty());
    model.FRAMES[1].J = 7;  // a node outside the table
    EXPECT_TRUE(drawn(model, diagramOf(1, 2, 0)).empty());
}

TEST(DRAW_STRU, DrawsTheForceDiagramLast) {
    Model model = beamModel();
    ViewState view = test::planView();
    view.SHOW_LOAD_CASE = 0;
    view.FORCE_DIAGRAM = std::make_shared<ForceDiagram>(diagramOf(10, 10, 0));
    RecordingCanvas canvas(200, 100);
    DRAW_STRU(canvas, model, view);
    ASSERT_FALSE(canvas.ops().empty());
    EXPECT_EQ(describe(canvas.ops().back()),
              "polygon (100,50) (140,50) (140,40) (100,40) pen 1 #ff8c00 brush solid #ff8c00");
}

}  // namespace
}  // namespace kavrin
