#include "view/banded_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace kavrin {
namespace {

// A random mix of what a model view draws: short and long lines of 1 to 4 pixels, some far off
// the buffer or across its edges, dots and boxes with and without outline and fill, clipped or
// not. Each shape has its own colour, so a shape drawn out of order shows.
struct Shape {
    int kind, x1, y1, x2, y2, width;
    bool pen, fill;
    std::uint32_t colour;
};

std::vector<Shape> randomShapes(int count, int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<Shape> shapes;
    for (int n = 0; n < count; ++n) {
        Shape s{};
        s.kind = pick(0, 9) < 6 ? 0 : pick(1, 2);
        s.x1 = pick(-20, width + 20);
        s.y1 = pick(-20, height + 20);
        const int reach = pick(0, 9) < 7 ? 12 : 400;
        s.x2 = s.x1 + pick(-reach, reach);
        s.y2 = s.y1 + pick(-reach, reach);
        if (pick(0, 99) == 0) s.x1 = pick(0, 1) ? 1000000000 : -1000000000;
        s.width = pick(1, 4);
        s.pen = pick(0, 3) != 0;
        s.fill = pick(0, 1) != 0;
        s.colour = std::uint32_t(n + 1);
        shapes.push_back(s);
    }
    return shapes;
}

template <class Target>
void drawShape(Target& target, const Shape& s) {
    const auto pen = s.pen ? std::optional(s.colour) : std::nullopt;
    const auto fill = s.fill ? std::optional(s.colour ^ 0x800000u) : std::nullopt;
    if (s.kind == 0)
        target.line(s.x1, s.y1, s.x2, s.y2, s.width, s.colour);
    else if (s.kind == 1)
        target.rectangle(s.x1, s.y1, s.x2, s.y2, s.width, pen, fill);
    else
        target.ellipse(s.x1, s.y1, s.x2, s.y2, s.width, pen, fill);
}

std::vector<std::uint32_t> drawnInOrder(const std::vector<Shape>& shapes, int width, int height) {
    std::vector<std::uint32_t> bits(size_t(width) * height, 0);
    PixelBuffer buffer(bits.data(), width, height, width);
    for (const Shape& s : shapes)
        drawShape(buffer, s);
    return bits;
}

TEST(PixelBuffer, ShapesDrawnBandByBandGiveTheWholePicture) {
    const int W = 61, H = 90;
    const std::vector<Shape> shapes = randomShapes(3000, W, H, 7);
    const std::vector<std::uint32_t> whole = drawnInOrder(shapes, W, H);
    for (const std::vector<int>& cuts : std::vector<std::vector<int>>{
             {0, 90}, {0, 45, 90}, {0, 1, 2, 89, 90}, {0, 13, 26, 39, 52, 65, 78, 90}}) {
        std::vector<std::uint32_t> bits(size_t(W) * H, 0);
        PixelBuffer buffer(bits.data(), W, H, W);
        // Bands from the bottom up: the order of the bands must not matter.
        for (size_t b = cuts.size() - 1; b > 0; --b) {
            PixelBuffer band = buffer.rows(cuts[b - 1], cuts[b]);
            for (const Shape& s : shapes)
                drawShape(band, s);
        }
        EXPECT_EQ(bits, whole) << cuts.size() - 1 << " bands";
    }
}

TEST(BandedRaster, DrawsThePictureOfTheShapesInOrderOnBothThreads) {
    struct Case {
        const char* what;
        int width, height, shapes;
        size_t parallelFrom;
        double heavyFrom;
        int finishEvery;  // a painter call in between, as text in a view
    };
    const Case cases[] = {
        {"one band, drawn in order", 50, 100, 500, 4096, 0, 0},
        {"few shapes: no second thread", 80, 700, 300, 4096, 0, 0},
        {"many bands, second thread from the start", 80, 700, 20000, 1, 0, 0},
        {"second thread after a while", 120, 1100, 30000, 5000, 0, 0},
        {"painter calls in between", 80, 700, 20000, 64, 0, 997},
    };
    for (const Case& c : cases) {
        const std::vector<Shape> shapes = randomShapes(c.shapes, c.width, c.height, 11);
        const std::vector<std::uint32_t> expected = drawnInOrder(shapes, c.width, c.height);
        std::vector<std::uint32_t> bits(size_t(c.width) * c.height, 0);
        BandedRaster raster;
        raster.setParallelFrom(c.parallelFrom, c.heavyFrom);
        // Twice on the same raster: a drawing starts clean after the one before.
        for (int round = 0; round < 2; ++round) {
            std::fill(bits.begin(), bits.end(), 0);
            raster.begin(PixelBuffer(bits.data(), c.width, c.height, c.width));
            for (size_t n = 0; n < shapes.size(); ++n) {
                drawShape(raster, shapes[n]);
                if (c.finishEvery && n % size_t(c.finishEvery) == 0) raster.finish();
            }
            raster.finish();
            EXPECT_EQ(bits, expected) << c.what << ", round " << round;
        }
    }
}

// Short lines cost about as much to sort into bands as to draw: a drawing that starts with them
// draws them at once and hands the larger shapes after them to both threads.
TEST(BandedRaster, SmallShapesAreDrawnAtOnceAndLargerOnesOnBothThreads) {
    const int W = 80, H = 700;
    std::vector<Shape> shapes;
    for (int n = 0; n < 3000; ++n) {  // dashes apart from each other in the lower half
        const int x = n % 10 * 8, y = 400 + n / 10;
        shapes.push_back({0, x, y, x + n % 3, y, 1, true, false, std::uint32_t(n + 1)});
    }
    for (Shape s : randomShapes(20000, W, 300, 5)) {  // larger shapes in the upper half
        s.y1 = std::clamp(s.y1, -5, 300), s.y2 = std::clamp(s.y2, -5, 300);
        s.colour += 3000;
        shapes.push_back(s);
    }
    std::vector<std::uint32_t> bits(size_t(W) * H, 0);
    BandedRaster raster;
    raster.setParallelFrom(64, 8);
    raster.begin(PixelBuffer(bits.data(), W, H, W));
    for (const Shape& s : shapes)
        drawShape(raster, s);
    raster.finish();
    EXPECT_EQ(bits, drawnInOrder(shapes, W, H));
}

}  // namespace
}  // namespace kavrin
