// The section preview of every shape against the recording canvas: the primitives, their pixel
// arithmetic (each offset rounded on its own, halves to even) and the colours.
#include "editors/section_drawing.h"

#include "view/recording_canvas.h"
#include "view/view_test_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace kavrin {
namespace {

using Ops = std::vector<std::string>;

const std::string kClear = "rectangle (0,0)-(200,200) pen 1 #000000 brush solid #ffffff";
const std::string kRedBar = " pen 1 #ff0000 brush solid #ff0000";
const std::string kBlueBar = " pen 1 #0000ff brush solid #0000ff";
const std::string kBlueLine = " pen 1 #0000ff";

const std::string kConcreteFill = " pen 1 #000000 brush solid #d2d2d2";
const std::string kSteelFill = " pen 1 #000000 brush solid #becde1";

// A section of concrete: bars are placed.
SectionLook concrete() {
    SectionLook look;
    look.materials.bars = true;
    look.material = "C35";
    return look;
}

SectionLook steel() {
    SectionLook look;
    look.material = "S355";
    return look;
}

// What DRAWSECTION draws of SECTION, without the legend in the top band (drawLegend() below).
Ops draw(const TSECTION& section, const SectionLook& look = concrete()) {
    RecordingCanvas canvas(kSectionPreviewSize, kSectionPreviewSize);
    DRAWSECTION(canvas, section, look);
    Ops ops;
    for (const DrawOp& op : canvas.ops()) {
        const bool inLegend = std::all_of(op.points.begin(), op.points.end(),
                                          [](const ScreenPoint& p) { return p.y <= 12; });
        if (!inLegend || op.points.size() > 2 || op.points.front().x == 0)
            ops.push_back(test::describe(op));
    }
    return ops;
}

// The legend alone: its texts.
std::vector<std::string> legendTexts(const TSECTION& section, const SectionLook& look) {
    RecordingCanvas canvas(kSectionPreviewSize, kSectionPreviewSize);
    DRAWSECTION(canvas, section, look);
    std::vector<std::string> texts;
    for (const DrawOp& op : canvas.ops())
        if (op.kind == DrawOp::Kind::Text && op.points.front().y <= 12) texts.push_back(op.text);
    return texts;
}

// The operations of OPS that start with PREFIX.
Ops starting(const Ops& ops, const std::string& prefix) {
    Ops found;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(found),
                 [&](const std::string& op) { return op.starts_with(prefix); });
    return found;
}

std::string countText(int n) {
    return "text (50,180) \"NUM OF FIBERS = " + std::to_string(n) +
           "\" font Arial 8 #000000 brush solid #ffffff";
}

// A bar of radius R at (x, y), as the preview draws it.
std::string bar(int x, int y, const std::string& colours, int r = 4) {
    return "ellipse (" + std::to_string(x - r) + "," + std::to_string(y - r) + ")-(" +
           std::to_string(x + r) + "," + std::to_string(y + r) + ")" + colours;
}

TSECTION rectangle600x400(int FIBTY) {
    TSECTION s;
    s.SHAPE = RECTANGLE;
    s.T1 = 600;  // depth
    s.T2 = 400;  // width
    s.FX = s.FY = s.NX = s.NY = 5;
    s.AS1 = 35;
    s.FIBTY = FIBTY;
    return s;
}

TEST(DRAWSECTION, ColumnRectangleShowsGridCornerRowsSideBarsAndCount) {
    // s = 160/600: the outline spans x 47..153 and y 20..180.
    Ops expected = {kClear, "rectangle (47,20)-(153,180)" + kConcreteFill};
    for (int x : {68, 89, 111, 132})
        expected.push_back("line (" + std::to_string(x) + ",20)-(" + std::to_string(x) + ",180)" +
                           kBlueLine);
    for (int y : {52, 84, 116, 148})
        expected.push_back("line (47," + std::to_string(y) + ")-(153," + std::to_string(y) + ")" +
                           kBlueLine);
    for (int x : {56, 78, 100, 122, 144}) {
        expected.push_back(bar(x, 29, kRedBar));
        expected.push_back(bar(x, 171, kRedBar));
    }
    for (int y : {53, 76, 100, 124, 147}) {
        expected.push_back(bar(56, y, kBlueBar));
        expected.push_back(bar(144, y, kBlueBar));
    }
    expected.push_back(countText(45));
    EXPECT_EQ(draw(rectangle600x400(2)), expected);
}

TEST(DRAWSECTION, BeamRectangleShowsTopBarsRedAndBottomBarsBlue) {
    const Ops ops = draw(rectangle600x400(1));
    Ops bars;
    for (int x : {56, 78, 100, 122, 144})
        bars.push_back(bar(x, 29, kRedBar));
    for (int x : {56, 78, 100, 122, 144})
        bars.push_back(bar(x, 171, kBlueBar));
    EXPECT_EQ(starting(ops, "ellipse"), bars);
    EXPECT_EQ(starting(ops, "line").size(), 8u);
    EXPECT_EQ(ops.back(), countText(35));

    // Neither layout: the grid only, and its fibres.
    const Ops plain = draw(rectangle600x400(0));
    EXPECT_TRUE(starting(plain, "ellipse").empty());
    EXPECT_EQ(plain.back(), countText(25));
}

TEST(DRAWSECTION, SingleBarOfACornerToCornerRowStandsInTheMiddle) {
    TSECTION column = rectangle600x400(2);
    column.NX = 1;
    column.NY = 0;
    EXPECT_EQ(starting(draw(column), "ellipse"),
              Ops({bar(100, 29, kRedBar), bar(100, 171, kRedBar)}));

    TSECTION beam = rectangle600x400(1);
    beam.NX = 0;
    beam.NY = 1;
    EXPECT_EQ(starting(draw(beam), "ellipse"), Ops({bar(100, 171, kBlueBar)}));
}

TEST(DRAWSECTION, OffsetsRoundHalvesToEven) {
    // With T1 160 the scale is 1, so W/2 lands on a half for odd widths.
    struct Case {
        double width;
        int left, right;
    };
    const Case cases[] = {
        {101, 50, 150},  // P(50.5) = 50
        {103, 48, 152},  // P(51.5) = 52
        {99, 50, 150},   // P(49.5) = 50
        {100, 50, 150},
    };
    for (const Case& c : cases) {
        TSECTION s;
        s.SHAPE = RECTANGLE;
        s.T1 = 160;
        s.T2 = c.width;
        s.FIBTY = 0;
        const Ops ops = draw(s);
        ASSERT_GE(ops.size(), 2u);
        EXPECT_EQ(ops[1], "rectangle (" + std::to_string(c.left) + ",20)-(" +
                              std::to_string(c.right) + ",180)" + kConcreteFill)
            << c.width;
    }

    // Bars: each coordinate is 100 plus or minus its own rounded offset. Width 102 with cover
    // 0.5 puts the end bars at offsets of 50.5 (to 50, not 51) and the row at 79.5 (to 80).
    TSECTION s;
    s.SHAPE = RECTANGLE;
    s.T1 = 160;
    s.T2 = 102;
    s.AS1 = 0.5;
    s.NX = 2;
    s.FIBTY = 1;
    EXPECT_EQ(starting(draw(s), "ellipse"), Ops({bar(50, 20, kRedBar), bar(150, 20, kRedBar)}));
}

TEST(DRAWSECTION, IShapeShowsItsPlatesAndEveryFibreCell) {
    TSECTION s;
    s.SHAPE = I_SHAPE;
    s.T1 = 500, s.T2 = 200, s.T3 = 16, s.T4 = 10;  // s = 0.32
    s.FX = s.FY = 5;
    const Ops ops = draw(s, steel());
    EXPECT_EQ(starting(ops, "rectangle"),
              Ops({kClear, "rectangle (68,175)-(132,180)" + kSteelFill,
                   "rectangle (68,20)-(132,25)" + kSteelFill,
                   "rectangle (98,25)-(102,175)" + kSteelFill}));
    // Each flange: the cell edges of 5 columns and the split at the axis (x 100).
    const Ops lines = starting(ops, "line");
    for (int x : {81, 94, 100, 106, 119}) {
        const std::string X = std::to_string(x);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "line (" + X + ",175)-(" + X + ",180)" +
                                                            kBlueLine),
                  lines.end())
            << x;
    }
    // The web: two columns split at x 100, six rows (the middle one split at y 100).
    EXPECT_NE(std::find(lines.begin(), lines.end(), "line (98,100)-(100,100)" + kBlueLine),
              lines.end());
    EXPECT_EQ(lines.size(), 2u * 5 + 6 + 2 * 5);
    EXPECT_EQ(ops.back(), countText(24));
}

TEST(DRAWSECTION, BoxShowsFourWallsTheirCellsAndTheFibreCount) {
    TSECTION s;
    s.SHAPE = BOX;
    s.T1 = 400, s.T2 = 300, s.T3 = 20, s.T4 = 16;  // s = 0.4
    s.FX = 3, s.FY = 2;
    const Ops ops = draw(s, steel());
    EXPECT_EQ(starting(ops, "rectangle"),
              Ops({kClear, "rectangle (40,172)-(160,180)" + kSteelFill,
                   "rectangle (40,20)-(160,28)" + kSteelFill,
                   "rectangle (40,28)-(46,172)" + kSteelFill,
                   "rectangle (154,28)-(160,172)" + kSteelFill}));
    // FX 3 (the middle cell split at the axis): three lines through each flange; FY 2: one
    // across each side wall.
    EXPECT_EQ(starting(ops, "line"),
              Ops({"line (80,172)-(80,180)" + kBlueLine, "line (100,172)-(100,180)" + kBlueLine,
                   "line (120,172)-(120,180)" + kBlueLine, "line (80,20)-(80,28)" + kBlueLine,
                   "line (100,20)-(100,28)" + kBlueLine, "line (120,20)-(120,28)" + kBlueLine,
                   "line (40,100)-(46,100)" + kBlueLine, "line (154,100)-(160,100)" + kBlueLine}));
    EXPECT_EQ(ops.back(), countText(2 * 4 + 2 * 2));
}

TEST(DRAWSECTION, PipeShowsItsWallSpokesAndCount) {
    TSECTION s;
    s.SHAPE = PIPE;
    s.T1 = 300, s.T2 = 10;  // s = 160/300
    s.FX = 4;
    EXPECT_EQ(
        draw(s, steel()),
        Ops({kClear, "ellipse (20,20)-(180,180)" + kSteelFill,
             "ellipse (25,25)-(175,175) pen 1 #000000 brush solid #ffffff",
             "line (175,100)-(180,100) pen 1 #000000", "line (100,175)-(100,180) pen 1 #000000",
             "line (25,100)-(20,100) pen 1 #000000", "line (100,25)-(100,20) pen 1 #000000",
             countText(4)}));
}

TEST(DRAWSECTION, CircleShowsSpokesRingsWithACentreDotAndBars) {
    TSECTION s;
    s.SHAPE = CIRCLE;
    s.T1 = s.T2 = 600;  // s = 160/600
    s.FX = 4, s.FY = 5, s.NX = 4;
    s.AS1 = 35;
    const Ops ops = draw(s);
    const Ops expected = {
        kClear,
        "ellipse (20,20)-(180,180)" + kConcreteFill,
        // Spokes from the rim opposite each angle to the centre.
        "line (20,100)-(100,100) pen 1 #000000",
        "line (100,20)-(100,100) pen 1 #000000",
        "line (180,100)-(100,100) pen 1 #000000",
        "line (100,180)-(100,100) pen 1 #000000",
        // Four inner rings and the dot at the centre, outlines only.
        "ellipse (100,100)-(100,100) pen 1 #000000 brush none",
        "ellipse (84,84)-(116,116) pen 1 #000000 brush none",
        "ellipse (68,68)-(132,132) pen 1 #000000 brush none",
        "ellipse (52,52)-(148,148) pen 1 #000000 brush none",
        "ellipse (36,36)-(164,164) pen 1 #000000 brush none",
        // Bars on the radius 300 - 35, five pixels around.
        bar(171, 100, kRedBar, 5),
        bar(100, 171, kRedBar, 5),
        bar(29, 100, kRedBar, 5),
        bar(100, 29, kRedBar, 5),
        countText(4 * 5 + 4),
    };
    EXPECT_EQ(ops, expected);
}

TEST(DRAWSECTION, ASteelRectangleHasNoBarsAndTheLegendSaysWhy) {
    const Ops ops = draw(rectangle600x400(2), steel());
    EXPECT_EQ(ops[1], "rectangle (47,20)-(153,180)" + kSteelFill);
    EXPECT_TRUE(starting(ops, "ellipse").empty());
    EXPECT_EQ(ops.back(), countText(25));
    EXPECT_EQ(legendTexts(rectangle600x400(2), steel()),
              std::vector<std::string>{"S355: not concrete, no bars"});
    EXPECT_EQ(legendTexts(rectangle600x400(2), concrete()),
              (std::vector<std::string>{"concrete", "bars"}));
}

TEST(DRAWSECTION, ACoreApartIsDrawnInsideTheHoopsWithItsGridAndTheCoverStrips) {
    TSECTION s = rectangle600x400(2);
    s.FX = 2, s.FY = 2;
    s.NX = s.NY = 0;
    s.AS1 = 45;
    s.HOOP_AREA = 78.54;  // 10 mm hoops: their centre line 40 inside the faces
    SectionLook look = concrete();
    look.materials.core = true;
    const Ops ops = draw(s, look);
    // s = 160/600: the core of 320 x 520 spans x 57..143 and y 31..169.
    EXPECT_EQ(ops[2], "rectangle (57,31)-(143,169) pen 1 #c86e00 brush solid #ffd28c");
    EXPECT_EQ(starting(ops, "line"),
              Ops({"line (100,31)-(100,169)" + kBlueLine, "line (100,20)-(100,31)" + kBlueLine,
                   "line (100,180)-(100,169)" + kBlueLine, "line (47,100)-(153,100)" + kBlueLine}));
    EXPECT_EQ(ops.back(), countText(4 + 2 * 2 + 2 * 2));
    EXPECT_EQ(legendTexts(s, look), (std::vector<std::string>{"cover", "core", "bars"}));
}

TEST(DRAWSECTION, ATeeIsDrawnAboutItsCentroid) {
    TSECTION s;
    s.SHAPE = TEE;
    s.T1 = 300, s.T2 = 150, s.T3 = 12, s.T4 = 10;  // s = 160/300
    s.FX = s.FY = 1;
    const Ops ops = draw(s, steel());
    // Its outline is centred on the surface. The centroid lies 98.3 below the top (the flange
    // holds 1800 of 4680 mm2), 51.7 above the middle: its cross stands 28 pixels above it.
    const Ops plates = starting(ops, "rectangle");
    ASSERT_EQ(plates.size(), 3u);
    EXPECT_EQ(plates[1], "rectangle (60,20)-(140,26)" + kSteelFill);
    EXPECT_EQ(plates[2], "rectangle (97,26)-(103,180)" + kSteelFill);
    const Ops lines = starting(ops, "line");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "line (97,72)-(103,72) pen 1 #000000"),
              lines.end());
}

TEST(DRAWSECTION, DrawsOnlyTheClearedSurfaceWithoutSizeOrShape) {
    TSECTION noSize = rectangle600x400(2);
    noSize.T1 = noSize.T2 = 0;
    TSECTION negative = rectangle600x400(2);
    negative.T1 = -600, negative.T2 = -400;
    for (const TSECTION& s : {noSize, negative})
        EXPECT_EQ(draw(s), Ops({kClear}));

    // A shape without fibres, and a channel whose walls have no thickness: a line says why.
    TSECTION unknown = rectangle600x400(2);
    unknown.SHAPE = 0;
    EXPECT_EQ(draw(unknown),
              Ops({kClear, "text (10,95) \"no fibres for this shape: an elastic section\" font "
                           "Arial 8 #000000 brush none"}));
    TSECTION flat = rectangle600x400(2);
    flat.SHAPE = CHANNEL;
    EXPECT_EQ(draw(flat, steel()).back(),
              "text (10,95) \"the dimensions do not make the shape\" font Arial 8 #000000 brush "
              "none");
}

TEST(DRAWSECTION, CountsOfZeroOneOrLessDrawNothingOfTheirKind) {
    for (int count : {0, 1, -3}) {
        TSECTION s = rectangle600x400(2);
        s.FX = s.FY = count;
        s.NX = s.NY = count == 1 ? 0 : count;
        const Ops ops = draw(s);
        EXPECT_TRUE(starting(ops, "line").empty()) << count;
        EXPECT_TRUE(starting(ops, "ellipse").empty()) << count;
    }
    TSECTION circle;
    circle.SHAPE = CIRCLE;
    circle.T1 = circle.T2 = 500;
    circle.FX = circle.FY = circle.NX = -1;
    EXPECT_EQ(draw(circle).size(), 3u);  // the clearing, the outline and the count
}

TEST(DRAWSECTION, HugeCountsAndDimensionsStayQuickAndInRange) {
    // More lines than pixels are drawn as 4096 divisions, whatever was typed.
    TSECTION s = rectangle600x400(2);
    s.FX = INT_MAX;
    s.FY = 1;
    s.NX = s.NY = 0;
    const Ops ops = draw(s);
    EXPECT_EQ(starting(ops, "line").size(), 4095u);
    EXPECT_EQ(ops.back(), countText(INT_MAX));

    // A flange far thicker than the section: offsets far off the surface, no overflow.
    TSECTION flange;
    flange.SHAPE = I_SHAPE;
    flange.T1 = 1, flange.T2 = 1, flange.T3 = 1e300, flange.T4 = -1e300;
    flange.FX = flange.FY = 3;
    for (const std::string& op : draw(flange))
        EXPECT_EQ(op.find("-2147483648"), std::string::npos) << op;
}

}  // namespace
}  // namespace kavrin
