#include "view/animation_frame.h"

#include "view/projection.h"

#include "view_test_model.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::describeAll;

TEST(DRAW_ANIMATION, DrawsSupportsFramesAndShellsOfTheStepOnly) {
    Model model = test::smallViewModel();
    // Node 2 moves 10 in X at step 2; step 1 holds nothing for it.
    AnimationHistory history;
    history.reset(model.NNODE(), 2);
    history.row(2)[3] = 10;
    model.NODES[2].MX = 99;  // a loaded deformed shape is not part of an animation frame
    ViewState view = test::planView();
    view.DEFORM_SCALE = 1000;  // the Deformation window's: the animation has its own
    view.SHOW_SUPPORT = view.SHOW_FRAME = view.SHOW_SHELL = 0;  // no display flag is consulted
    view.SHOW_NODE_LABEL = -1;
    RecordingCanvas canvas(200, 100);
    DRAW_ANIMATION(canvas, model, history, view, 2, 2);
    EXPECT_EQ(describeAll(canvas),
              (std::vector<std::string>{
                  "rectangle (0,0)-(200,100) pen 1 #000000 brush solid #ffffff",
                  "text (8,5) \"Kavrin Program\" font Comic Sans MS 14 #000000 brush none",
                  "rectangle (95,45)-(105,55) pen none brush solid #ff00ff",
                  "rectangle (155,45)-(165,55) pen none brush solid #000000",
                  "line (100,50)-(160,50) pen 2 #0a141e",
                  "line (140,30)-(100,30) pen 2 #0a141e",
                  "polygon (100,50) (160,50) (140,30) (100,30) pen 1 #000000 brush cross #0080ff",
              }));
}

TEST(CAL_NODE_POINT_ANIMATION, NodesWithoutTheStepStandStill) {
    Model model = test::smallViewModel();
    // A history of the first three nodes: node 3 moves 4 and 8 in Y.
    AnimationHistory history;
    history.reset(3, 2);
    history.row(1)[7] = 4;
    history.row(2)[7] = 8;
    ViewState view = test::planView();
    CAL_NODE_POINT_ANIMATION(model, history, view, 2, 1, 200, 100);
    EXPECT_EQ(model.NODES[3].DY, 22);
    EXPECT_EQ(model.NODES[1].DX, 100);
    ASSERT_GT(model.NNODE(), 3);  // nodes beyond the history stand still
    const ScreenPoint still = project(view, 200, 100, model.NODES[4].X, model.NODES[4].Y,
                                      model.NODES[4].Z);
    EXPECT_EQ(model.NODES[4].DX, still.x);
    EXPECT_EQ(model.NODES[4].DY, still.y);
    // Beyond the history, and the step 0 of a tick with nothing loaded: undeformed.
    for (int S : {3, 1000, 0, -1}) {
        CAL_NODE_POINT_ANIMATION(model, history, view, S, 1, 200, 100);
        EXPECT_EQ(model.NODES[3].DY, 30) << S;
    }
    CAL_NODE_POINT_ANIMATION(model, AnimationHistory(), view, 2, 1, 200, 100);
    EXPECT_EQ(model.NODES[3].DY, 30);
}

}  // namespace
}  // namespace kavrin
