#include "view/projection.h"

#include "view_test_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kavrin {
namespace {

TEST(Projection, PresetAnglesShowTheAxesAsAnEngineerExpects) {
    // A 200 x 100 surface, one unit per pixel: the origin at (100, 50).
    struct Case {
        const char* view;
        double azimuth, tilt;
        double x, y, z;
        ScreenPoint expected;
    };
    const Case cases[] = {
        {"XY: X to the right", 0, 0, 10, 0, 0, {110, 50}},
        {"XY: Y up", 0, 0, 0, 10, 0, {100, 40}},
        {"XY: Z not seen", 0, 0, 0, 0, 10, {100, 50}},
        {"XZ: X to the right", 0, -90, 10, 0, 0, {110, 50}},
        {"XZ: Z up", 0, -90, 0, 0, 10, {100, 40}},
        {"XZ: Y not seen", 0, -90, 0, 10, 0, {100, 50}},
        {"YZ: Y to the left", 90, -90, 0, 10, 0, {90, 50}},
        {"YZ: Z up", 90, -90, 0, 0, 10, {100, 40}},
        {"YZ: X not seen", 90, -90, 10, 0, 0, {100, 50}},
    };
    for (const Case& c : cases) {
        ViewState view = test::planView();
        view.VIEW_AZIMUTH = c.azimuth;
        view.VIEW_TILT = c.tilt;
        EXPECT_EQ(project(view, 200, 100, c.x, c.y, c.z), c.expected) << c.view;
    }
}

TEST(Projection, ScalesOffsetsAndRoundsHalvesToEven) {
    struct Case {
        int W;
        double scale, offX, offY, x, y;
        ScreenPoint expected;
    };
    const Case cases[] = {
        {200, 5, 0, 0, 50, 25, {110, 45}},     // five units per pixel
        {200, 1, 30, -20, 0, 0, {70, 70}},     // the point (30, 20) is shown at the centre
        {201, 1, 0, 0, 0, 0, {100, 50}},       // 100.5 rounds to 100
        {201, 1, 0, 0, 1, 0, {102, 50}},       // 101.5 rounds to 102
        {200, 1, 0, 0, 0.5, -0.5, {100, 50}},  // 100.5 and 50.5 round to the even 100, 50
        {200, 1, 0, 0, -2.5, 1.5, {98, 48}},   // 97.5 to 98, 48.5 to 48
    };
    for (const Case& c : cases) {
        ViewState view;
        view.VIEW_SCALE = c.scale;
        view.VIEW_OFFX = c.offX;
        view.VIEW_OFFY = c.offY;
        EXPECT_EQ(project(view, c.W, 100, c.x, c.y, 0), c.expected)
            << c.W << " " << c.x << " " << c.y;
    }
}

TEST(Projection, FarPointsStayFarOffTheSurface) {
    ViewState view;
    view.VIEW_SCALE = 1e-12;
    const ScreenPoint p = project(view, 200, 100, 1e6, -1e6, 0);
    EXPECT_GT(p.x, 100000000);
    EXPECT_GT(p.y, 100000000);
}

TEST(CAL_NODE_POINT, AddsMagnifiedDisplacementsOnlyWithADeformScale) {
    Model model = test::smallViewModel();
    model.NODES[2].MX = 3, model.NODES[2].MY = 4;
    ViewState view = test::planView();
    CAL_NODE_POINT(model, view, 200, 100);
    EXPECT_EQ((ScreenPoint{model.NODES[2].DX, model.NODES[2].DY}), (ScreenPoint{140, 50}));
    view.DEFORM_SCALE = 2;
    CAL_NODE_POINT(model, view, 200, 100);
    EXPECT_EQ((ScreenPoint{model.NODES[2].DX, model.NODES[2].DY}), (ScreenPoint{146, 42}));
}

TEST(CAL_FRAME_AXIS, MidpointMarkerAndTwentyEightyPoints) {
    Model model = test::smallViewModel();
    model.NODES[2].MX = 10;  // end J of frame 1 drawn 20 pixels further right
    ViewState view = test::planView();
    view.VIEW_SCALE = 0.5;  // two pixels per unit: the marker stays 40 pixels long
    view.DEFORM_SCALE = 1;
    CAL_NODE_POINT(model, view, 200, 100);
    CAL_FRAME_AXIS(model, view, 200, 100);
    const TFRAME& f = model.FRAMES[1];  // (0,0,0) to (40,0,0), local vector (0,1,0)
    EXPECT_EQ((ScreenPoint{f.EX, f.EY}), (ScreenPoint{140, 50}));  // undeformed midpoint
    EXPECT_EQ((ScreenPoint{f.FX, f.FY}), (ScreenPoint{140, 10}));
    EXPECT_EQ((ScreenPoint{f.CX, f.CY}), (ScreenPoint{120, 50}));  // 100 + 0.2 x 100
    EXPECT_EQ((ScreenPoint{f.DX, f.DY}), (ScreenPoint{180, 50}));  // 100 + 0.8 x 100
}

// A big model has its screen points made in two halves at once: every node and frame gets its
// own, the ones at the halves' edges included.
TEST(CAL_FRAME_AXIS, EveryRecordOfABigModelGetsItsPoints) {
    constexpr int kNodes = 50001;
    Model model;
    model.NODES.rebuild(kNodes);
    for (int n = 1; n <= kNodes; ++n)
        model.NODES[n].X = n % 97, model.NODES[n].Y = n / 97, model.NODES[n].Z = n % 13;
    model.FRAMES.rebuild(kNodes - 1);
    for (int f = 1; f < kNodes; ++f)
        model.FRAMES[f].I = f, model.FRAMES[f].J = f + 1, model.FRAMES[f].TZ = 1;
    ViewState view = test::planView();
    view.VIEW_AZIMUTH = 30, view.VIEW_TILT = -60, view.VIEW_SCALE = 0.5;
    CAL_NODE_POINT(model, view, 1000, 800);
    CAL_FRAME_AXIS(model, view, 1000, 800);
    for (int f = 1; f < kNodes; ++f) {
        const TNODE& i = model.NODES[f];
        const TNODE& j = model.NODES[f + 1];
        ASSERT_EQ((ScreenPoint{i.DX, i.DY}), project(view, 1000, 800, i.X, i.Y, i.Z)) << f;
        const TFRAME& frame = model.FRAMES[f];
        ASSERT_EQ((ScreenPoint{frame.EX, frame.EY}),
                  project(view, 1000, 800, (i.X + j.X) / 2, (i.Y + j.Y) / 2, (i.Z + j.Z) / 2))
            << f;
        ASSERT_EQ(frame.DX, roundPixel(i.DX + 0.8 * (j.DX - i.DX))) << f;
    }
}

// The projected bounding box of the node screen points.
struct Box {
    int minX, maxX, minY, maxY;
};
Box screenBox(const Model& model) {
    Box b{model.NODES[1].DX, model.NODES[1].DX, model.NODES[1].DY, model.NODES[1].DY};
    for (int n = 2; n <= model.NNODE(); ++n) {
        b.minX = std::min(b.minX, model.NODES[n].DX), b.maxX = std::max(b.maxX, model.NODES[n].DX);
        b.minY = std::min(b.minY, model.NODES[n].DY), b.maxY = std::max(b.maxY, model.NODES[n].DY);
    }
    return b;
}

Model gridModel(double x0, double y0) {
    Model model;
    model.NODES.rebuild(4);
    const double xy[5][2] = {{0, 0}, {0, 0}, {6000, 0}, {6000, 2000}, {0, 2000}};
    for (int n = 1; n <= 4; ++n)
        model.NODES[n].X = x0 + xy[n][0], model.NODES[n].Y = y0 + xy[n][1];
    return model;
}

TEST(ZOOM_ALL, NoNodesChangesNothing) {
    Model model;
    ViewState view;
    view.VIEW_OFFX = 3, view.VIEW_OFFY = -4, view.VIEW_SCALE = 7;
    ZOOM_ALL(model, view, 1015, 593);
    EXPECT_EQ(view.VIEW_OFFX, 3);
    EXPECT_EQ(view.VIEW_OFFY, -4);
    EXPECT_EQ(view.VIEW_SCALE, 7);
}

TEST(ZOOM_ALL, ModelSeenAsOnePointGetsScaleOneAndIsCentred) {
    struct Case {
        const char* what;
        std::vector<std::array<double, 3>> nodes;
        double azimuth, tilt;
    };
    const Case cases[] = {
        {"one node", {{5000, -3000, 700}}, 0, 0},
        {"a column seen from above", {{1000, 2000, 0}, {1000, 2000, 3200}}, 0, 0},
    };
    for (const Case& c : cases) {
        Model model;
        model.NODES.rebuild(int(c.nodes.size()));
        for (int n = 1; n <= model.NNODE(); ++n)
            model.NODES[n].X = c.nodes[n - 1][0], model.NODES[n].Y = c.nodes[n - 1][1],
            model.NODES[n].Z = c.nodes[n - 1][2];
        ViewState view;
        ZOOM_ALL(model, view, 1015, 593);
        EXPECT_EQ(view.VIEW_SCALE, 1) << c.what;
        EXPECT_NEAR(model.NODES[1].DX, 507.5, 0.5) << c.what;
        EXPECT_NEAR(model.NODES[1].DY, 296.5, 0.5) << c.what;
    }
}

// From the origin the fit gives the offsets of half the projected extent, as it always has;
// far from the origin it now centres the model as well instead of leaving it off the screen.
TEST(ZOOM_ALL, FitsEightyPercentAndCentresWhereverTheModelLies) {
    struct Case {
        const char* what;
        double x0, y0;
    };
    const Case cases[] = {{"from the origin", 0, 0},
                          {"survey grid far from the origin", 2.5e6, 1.2e6}};
    for (const Case& c : cases) {
        Model model = gridModel(c.x0, c.y0);
        ViewState view;
        setPresetView(model, view, PresetView::XY, 1015, 593);
        const Box b = screenBox(model);
        // 6000 x 2000 is wider than the surface: X is the tighter direction.
        EXPECT_NEAR(b.maxX - b.minX, 0.8 * 1015, 1.5) << c.what;
        EXPECT_NEAR((b.minX + b.maxX) / 2.0, 507.5, 1) << c.what;
        EXPECT_NEAR((b.minY + b.maxY) / 2.0, 296.5, 1) << c.what;
        if (c.x0 == 0) {
            // Half the projected extent, in model units: the offsets of the plain fit.
            EXPECT_NEAR(view.VIEW_OFFX, 3000, view.VIEW_SCALE);
            EXPECT_NEAR(view.VIEW_OFFY, -1000, view.VIEW_SCALE);
        }
    }
}

TEST(ZOOM_ALL, TakesTheTallerRatioForATallModel) {
    Model model;
    model.NODES.rebuild(2);
    model.NODES[2].Z = 30000;  // a 30 m mast seen from the side
    ViewState view;
    setPresetView(model, view, PresetView::XZ, 1015, 593);
    EXPECT_NEAR(model.NODES[1].DY - model.NODES[2].DY, 0.8 * 593, 1.5);
    EXPECT_LT(model.NODES[2].DY, model.NODES[1].DY);  // Z up
    EXPECT_NEAR(view.VIEW_SCALE, 30000 / (0.8 * 593), 0.2);
}

TEST(ZOOM_ALL, SurfaceWithoutPixelsChangesNothing) {
    Model model = gridModel(0, 0);
    ViewState view;
    ZOOM_ALL(model, view, 0, 0);
    EXPECT_EQ(view.VIEW_SCALE, 5.0);
    EXPECT_EQ(view.VIEW_OFFX, 0);
}

}  // namespace
}  // namespace kavrin
