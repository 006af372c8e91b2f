#include "view/animation_frame.h"

#include "view_test_model.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::describeAll;

TEST(DRAW_ANIMATION, DrawsSupportsFramesAndShellsOfTheStepOnly) {
    Model model = test::smallViewModel();
    // Node 2 moves 10 in X at step 2; step 1 holds nothing for it.
    model.NODES[2].DKX = {0, 0, 10}, model.NODES[2].DKY = {0, 0, 0}, model.NODES[2].DKZ = {0, 0, 0};
    model.NODES[2].MX = 99;  // a loaded deformed shape is not part of an animation frame
    ViewState view = test::planView();
    view.DEFORM_SCALE = 2;
    view.SHOW_SUPPORT = view.SHOW_FRAME = view.SHOW_SHELL = 0;  // no display flag is consulted
    view.SHOW_NODE_LABEL = -1;
    RecordingCanvas canvas(200, 100);
    DRAW_ANIMATION(canvas, model, view, 2);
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
    model.NODES[3].DKY = {0, 4, 8};
    model.NODES[3].DKX = model.NODES[3].DKZ = {0, 0, 0};
    ViewState view = test::planView();
    view.DEFORM_SCALE = 1;
    // Step 2 of node 3; every other node has no steps at all (an import since, or no load).
    CAL_NODE_POINT_ANIMATION(model, view, 2, 200, 100);
    EXPECT_EQ(model.NODES[3].DY, 22);
    EXPECT_EQ(model.NODES[1].DX, 100);
    // Beyond the arrays, and the step 0 of a tick with nothing loaded: undeformed.
    for (int S : {3, 1000, 0, -1}) {
        CAL_NODE_POINT_ANIMATION(model, view, S, 200, 100);
        EXPECT_EQ(model.NODES[3].DY, 30) << S;
    }
}

}  // namespace
}  // namespace kavrin
