/*
 * Paints small scenes into a QImage and checks single pixels, counts of pixels or whole images.
 * Some tests go through renderModelView, which takes a model and a view, while others drive an
 * ImageCanvas directly: begin with size and ratio, set pens and brushes, draw, then end before
 * reading the image. Text is checked by counting dark or coloured pixels, since its exact shape
 * depends on the installed fonts. With a pixel ratio above 1 the image is larger than the logical
 * surface, so logical coordinates are multiplied by the ratio before a pixel is read.
 */
#include "view/image_canvas.h"

#include "qt_application.h"
#include "view_test_model.h"

#include <gtest/gtest.h>

#include <random>

namespace kavrin {
namespace {

Colour at(const QImage& image, int x, int y) {
    // pixel() also carries an alpha value; rebuilding the colour from its three channels drops it,
    // so the result compares equal to a plain rgb() colour.
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// A fully fixed node 1, frame 1 to node 2 and a rigid beam from node 2 to node 3, in the plan
// view of a 200 x 100 surface: nodes at (60, 50), (140, 50) and (140, 10).
Model pixelModel() {
    Model model = test::smallViewModel();
    // One unit is one pixel from the centre (100,50), and Y points up: X = 40 gives 100 + 40 =
    // 140, and Y = 40 on node 3 gives 50 - 40 = 10.
    model.NODES[2].X = 40, model.NODES[2].Y = 0;
    model.NODES[1].X = -40;
    model.NODES[3].X = 40, model.NODES[3].Y = 40;
    model.NODES[2].FIX = {};
    model.FRAMES.rebuild(2);
    model.FRAMES[1].I = 1, model.FRAMES[1].J = 2, model.FRAMES[1].SECNUM = 1;
    model.FRAMES[2].I = 2, model.FRAMES[2].J = 3, model.FRAMES[2].SECNUM = 2;
    // Shells and solids would draw over the pixels the tests probe.
    model.SHELLS.rebuild(0);
    model.SOLIDS.rebuild(0);
    return model;
}

TEST(ImageCanvas, DrawsTheModelViewIntoPixels) {
    // Qt needs an application object before it can work with fonts, and the title is drawn in each
    // model view.
    test::ensureQtApplication();
    Model model = pixelModel();
    ViewState view = test::planView();
    view.SHOW_NODE = 0;
    const QImage image = renderModelView(model, view, 200, 100);
    ASSERT_EQ(image.size(), QSize(200, 100));
    struct Case {
        const char* what;
        int x, y;
        Colour expected;
    };
    // A box without outline leaves out its right and bottom edge: the support from (55,45) to
    // (65,55) fills pixels 55 to 64 across, so (64,54) is its last and (65,55) is already white.
    // The dot of the rigid beam is centred on (140,30) and reaches up to y = 25, so (140,20) lies
    // on the beam but clear of the dot.
    const Case cases[] = {
        {"white surface", 30, 80, rgb(255, 255, 255)},
        {"black edge, left", 0, 50, rgb(0, 0, 0)},
        {"black edge, bottom right", 199, 99, rgb(0, 0, 0)},
        {"magenta support, corner", 55, 45, rgb(255, 0, 255)},
        {"magenta support, last pixel", 64, 54, rgb(255, 0, 255)},
        {"beside the support", 65, 55, rgb(255, 255, 255)},
        {"frame in its section colour", 100, 50, rgb(10, 20, 30)},
        {"frame two pixels wide", 100, 51, rgb(10, 20, 30)},
        {"no line for the rigid beam", 140, 20, rgb(255, 255, 255)},
        {"red dot of the rigid beam", 141, 30, rgb(255, 0, 0)},
        {"its outline in the section colour", 135, 30, rgb(1, 2, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::hex(at(image, c.x, c.y)), test::hex(c.expected)) << c.what;

    // The title is written near the top-left corner.
    int dark = 0;
    for (int y = 5; y < 30; ++y)
        for (int x = 8; x < 150; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    // A low bound on purpose: it shows that text is there without depending on the font that was
    // found.
    EXPECT_GT(dark, 50);
}

TEST(ImageCanvas, HiDpiSurfaceDrawsEveryPixelTwice) {
    test::ensureQtApplication();
    Model model = pixelModel();
    ViewState view = test::planView();
    view.SHOW_NODE = 0;
    const QImage image = renderModelView(model, view, 200, 100, 2.0);
    ASSERT_EQ(image.size(), QSize(400, 200));
    // Two pixels wide = four device pixels, centred on the line's pixel row (device rows 100, 101).
    for (int y = 99; y <= 102; ++y)
        EXPECT_EQ(test::hex(at(image, 200, y)), "#0a141e") << y;
    // The rows next to the four must stay white; together with the loop this fixes the width at
    // exactly four device pixels.
    EXPECT_EQ(test::hex(at(image, 200, 98)), "#ffffff");
    EXPECT_EQ(test::hex(at(image, 200, 103)), "#ffffff");
    // Logical (55,45), the corner of node 1's support, doubled.
    EXPECT_EQ(test::hex(at(image, 110, 90)), "#ff00ff");
}

TEST(ImageCanvas, PointsFarOffTheSurfaceKeepTheirSideAtEveryRatio) {
    test::ensureQtApplication();
    // The projection holds far points at 1e9 pixels; three device pixels a pixel must not carry
    // such a point past the int's range to the other side.
    for (double ratio : {1.0, 2.0, 3.0, 2.5}) {
        ImageCanvas canvas;
        ASSERT_TRUE(canvas.begin(200, 100, ratio));
        canvas.setPenColour(rgb(255, 255, 255));
        canvas.setBrushColour(rgb(255, 255, 255));
        canvas.setBrushStyle(BrushStyle::Solid);
        canvas.rectangle(0, 0, 200, 100);
        canvas.setPenColour(rgb(10, 20, 30));
        // At ratio 3 the end point would be 3000000000, past the int maximum of 2147483647, and at
        // 2.5 it is too large as well. Wrapped to a negative number it would send the line to the
        // left.
        canvas.line(100, 50, 1000000000, 50);
        canvas.end();
        const QImage& image = canvas.image();
        const int y = int(50 * ratio);
        // The line has to reach the right edge, and the point at logical x = 50, left of its start
        // at 100, has to stay white.
        EXPECT_EQ(test::hex(at(image, image.width() - 1, y)), "#0a141e") << ratio;
        EXPECT_EQ(test::hex(at(image, int(50 * ratio), y)), "#ffffff") << ratio;
    }
}

TEST(ImageCanvas, LabelsHaveTheirBackgroundBox) {
    test::ensureQtApplication();
    Model model = pixelModel();
    ViewState view = test::planView();
    // With the other layers off, the green and dark pixels counted below can only come from the
    // label.
    view.SHOW_NODE = view.SHOW_SUPPORT = view.SHOW_FRAME = view.SHOW_RELEASE = 0;
    view.SHOW_FRAME_LABEL = -1;
    const QImage image = renderModelView(model, view, 200, 100);
    // Frame 1's label at (100, 50): green box with black text.
    int green = 0, dark = 0;
    for (int y = 50; y < 60; ++y)
        for (int x = 100; x < 106; ++x) {
            green += at(image, x, y) == rgb(0, 255, 0);
            dark += qGray(image.pixel(x, y)) < 100;
        }
    EXPECT_GT(green, 10);
    EXPECT_GT(dark, 3);
    // The pixel just left of the box: the background starts exactly at the label's position.
    EXPECT_EQ(test::hex(at(image, 99, 50)), "#ffffff");
}

// Thousands of lines, dots and boxes (drawn on both processors) between labels, hatched polygons
// and wide lines (drawn by the painter): the picture is the one drawing them one at a time gives.
TEST(ImageCanvas, ManyShapesAroundPainterCallsDrawLikeOneAtATime) {
    test::ensureQtApplication();
    auto draw = [](ImageCanvas& canvas, double ratio, bool oneAtATime) {
        // The generator is created anew with the same seed in each call, so both ways of drawing
        // get the same sequence of shapes.
        std::mt19937 random(3);
        auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns an image.
        EXPECT_TRUE(canvas.begin(300, 400, ratio));
        canvas.setFontName("Sans");
        canvas.setFontSize(9);
        canvas.setPenStyle(PenStyle::None);
        canvas.setBrushStyle(BrushStyle::Solid);
        canvas.setBrushColour(rgb(255, 255, 255));
        canvas.rectangle(0, 0, canvas.width(), canvas.height());
        for (int n = 0; n < 30000; ++n) {
            // The range goes 10 pixels past the surface on each side, so shapes cut by the edges
            // are included.
            const int x = pick(-10, 310), y = pick(-10, 410);
            canvas.setPenColour(rgb(pick(0, 255), pick(0, 255), pick(0, 255)));
            canvas.setBrushColour(rgb(pick(0, 255), pick(0, 255), pick(0, 255)));
            canvas.setPenWidth(pick(1, 2));
            canvas.setPenStyle(pick(0, 3) ? PenStyle::Solid : PenStyle::None);
            canvas.setBrushStyle(pick(0, 1) ? BrushStyle::Solid : BrushStyle::None);
            // Painter calls come at n = 6999, 13999, 20999 and 27999, where n / 7000 % 3 is 0, 1,
            // 2 and 0: a label, a polygon, a wide line and a label again. Between them lie
            // thousands of small shapes that can be collected and drawn together.
            switch (n % 7000 == 6999 ? 3 + n / 7000 % 3 : pick(0, 2)) {
                case 0:
                    canvas.line(x, y, x + pick(-30, 30), y + pick(-30, 30));
                    break;
                case 1:
                    canvas.ellipse(x - 4, y - 4, x + 4, y + 4);
                    break;
                case 2:
                    canvas.rectangle(x - 5, y - 5, x + 5, y + 5);
                    break;
                case 3:
                    canvas.text(x, y, "label");
                    break;
                case 4: {
                    // Needs no undoing, nor does the wide pen below, because pen and brush are set
                    // afresh at the start of each pass.
                    canvas.setBrushStyle(BrushStyle::DiagonalCross);
                    const ScreenPoint points[] = {{x, y}, {x + 40, y}, {x + 20, y + 30}};
                    canvas.polygon(points);
                    break;
                }
                case 5:
                    canvas.setPenWidth(6);
                    canvas.line(0, y, 300, y + 20);
                    break;
            }
            // Flushing after each shape leaves nothing to collect, which gives the reference
            // picture.
            if (oneAtATime) canvas.flush();
        }
        canvas.end();
        // A deep copy, so the returned image does not depend on the canvas's pixels.
        return canvas.image().copy();
    };
    for (double ratio : {1.0, 2.0}) {
        ImageCanvas together, single;
        // Each drawing has its own canvas and generator, so it does not matter which of the two
        // arguments is evaluated first.
        EXPECT_EQ(draw(together, ratio, false), draw(single, ratio, true)) << ratio;
    }
}

}  // namespace
}  // namespace kavrin
