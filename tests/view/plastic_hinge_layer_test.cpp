#include "view/drawing.h"

#include "results/node_results.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace kavrin {
namespace {

using test::describeAll;

TEST(hingeColourClass, RoundsSixTimesThePlaceInTheRangeHalvesToEven) {
    // On the range 0..6 a value is its own six times place.
    const struct {
        double value;
        int d;
    } cases[] = {
        {-50, 1}, {0, 1},   {1.49, 1}, {1.5, 2},  {2.5, 2}, {2.51, 3}, {3, 3},     {3.49, 3},
        {3.5, 4}, {4.5, 4}, {4.51, 5}, {5.49, 5}, {5.5, 6}, {6, 6},    {1e300, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hingeColourClass(c.value, 0, 6), c.d) << c.value;
    // The default range: 0 in the middle is green, the ends red and magenta.
    EXPECT_EQ(hingeColourClass(0, -0.0001, 0.0001), 3);
    EXPECT_EQ(hingeColourClass(-0.0001, -0.0001, 0.0001), 1);
    EXPECT_EQ(hingeColourClass(0.0001, -0.0001, 0.0001), 6);
    // One value for the whole range: green, whatever the value.
    for (double value : {-1.0, 0.0, 2.0})
        EXPECT_EQ(hingeColourClass(value, 2, 2), 3) << value;
    // A range too wide to measure counts as below the scale rather than failing.
    const double huge = std::numeric_limits<double>::max();
    EXPECT_EQ(hingeColourClass(0, -huge, huge), 1);
}

TEST(DRAW_PLASTIC_HINGE, CirclesSitAtTwentyAndEightyPercentOfTheDisplacedFrames) {
    Model model = test::smallViewModel();
    model.NODES[2].MX = 5;  // frame 1 runs from (100,50) to (150,50) with the scale below
    model.FRAMES[1].FI = -2e-3, model.FRAMES[1].FJ = 1e-3;
    model.FRAMES[2].FI = 0, model.FRAMES[2].FJ = -0.5e-3;
    model.FRAMES[3].FI = 0.25e-3, model.FRAMES[3].FJ = 0.75e-3;
    for (int f = 1; f <= 3; ++f)
        model.FRAMES[f].sectionRead = true;
    ViewState view = test::planView();
    view.DEFORM_SCALE = 2;
    view.SECDEF_MIN = -1e-3, view.SECDEF_MAX = 1e-3;
    view.SHOW_NODE = view.SHOW_SUPPORT = view.SHOW_FRAME = view.SHOW_SHELL = view.SHOW_RELEASE =
        view.SHOW_SOLID = 0;
    view.SHOW_HINGE = -1;
    RecordingCanvas canvas(200, 100);
    DRAW_STRU(canvas, model, view);
    std::vector<std::string> circles = describeAll(canvas);
    circles.erase(circles.begin(), circles.begin() + 2);  // the blank surface
    EXPECT_EQ(circles, (std::vector<std::string>{
                           "ellipse (105,45)-(115,55) pen 1 #000000 brush solid #ff0000",
                           "ellipse (135,45)-(145,55) pen 1 #000000 brush solid #ff00ff",
                           "ellipse (143,41)-(153,51) pen 1 #000000 brush solid #00ff00",
                           "ellipse (137,29)-(147,39) pen 1 #000000 brush solid #ffff00",
                           "ellipse (127,25)-(137,35) pen 1 #000000 brush solid #00ffff",
                           "ellipse (103,25)-(113,35) pen 1 #000000 brush solid #0000ff",
                       }));
}

TEST(DRAW_PLASTIC_HINGE, OnlyFramesWithSectionResultsGetCircles) {
    // Frames 1 and 3 were read; frame 2 (an elastic beam, say) has no section results and keeps
    // FI = FJ = 0, which must not be drawn as a value.
    Model model = test::smallViewModel();
    model.FRAMES[1].FI = -1e-3, model.FRAMES[1].FJ = 1e-3;
    model.FRAMES[3].FI = 0.25e-3, model.FRAMES[3].FJ = 0.75e-3;
    model.FRAMES[1].sectionRead = model.FRAMES[3].sectionRead = true;
    ViewState view = test::planView();
    view.SECDEF_MIN = -1e-3, view.SECDEF_MAX = 1e-3;
    view.SHOW_NODE = view.SHOW_SUPPORT = view.SHOW_FRAME = view.SHOW_SHELL = view.SHOW_RELEASE =
        view.SHOW_SOLID = 0;
    view.SHOW_HINGE = -1;
    auto circles = [&] {
        RecordingCanvas canvas(200, 100);
        DRAW_STRU(canvas, model, view);
        std::vector<std::string> drawn = describeAll(canvas);
        return std::count_if(drawn.begin(), drawn.end(),
                             [](const std::string& d) { return d.starts_with("ellipse"); });
    };
    EXPECT_EQ(circles(), 4);
    // Clear Results: nothing was read any more, so nothing is drawn.
    CLEAR_RESULTS(model);
    EXPECT_EQ(circles(), 0);
}

}  // namespace
}  // namespace kavrin
