#include "view/raster.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace kavrin {
namespace {

// A small pixel buffer shown as rows of characters: '.' for 0, '#' for 1, '+' for 2.
struct Pixels {
    int width, height;
    std::vector<std::uint32_t> bits;
    PixelBuffer buffer;

    Pixels(int w, int h)
        : width(w), height(h), bits(size_t(w) * h, 0), buffer(bits.data(), w, h, w) {}

    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x)
                row += ".#+"[bits[size_t(y) * width + x]];
            out.push_back(row);
        }
        return out;
    }
};

TEST(PixelBuffer, LinesIncludeBothEndsAndThickenAcrossTheirMinorDirection) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2, width;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"horizontal", 1, 1, 6, 1, 1, {"........", ".######.", "........", "........"}},
        {"two wide", 1, 1, 6, 1, 2, {"........", ".######.", ".######.", "........"}},
        {"vertical, two wide", 3, 0, 3, 2, 2, {"...##...", "...##...", "...##...", "........"}},
        {"diagonal", 0, 0, 3, 3, 1, {"#.......", ".#......", "..#.....", "...#...."}},
        {"one point", 5, 2, 5, 2, 1, {"........", "........", ".....#..", "........"}},
        {"from far off the buffer",
         -1000000000,
         2,
         1000000000,
         2,
         1,
         {"........", "........", "########", "........"}},
        {"entirely off the buffer",
         -50,
         -5,
         50,
         -5,
         2,
         {"........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        Pixels p(8, 4);
        p.buffer.line(c.x1, c.y1, c.x2, c.y2, c.width, 1);
        EXPECT_EQ(p.rows(), c.rows) << c.what;
    }
}

TEST(PixelBuffer, BoxesLeaveTheirRightAndBottomEdgesOut) {
    Pixels p(8, 6);
    p.buffer.rectangle(1, 1, 7, 5, 1, 1, 2);
    EXPECT_EQ(p.rows(), (std::vector<std::string>{"........", ".######.", ".#++++#.", ".#++++#.",
                                                  ".######.", "........"}));

    Pixels q(8, 6);
    q.buffer.rectangle(-3, 4, 3, 10, 1, std::nullopt, 2);  // no outline, clipped
    EXPECT_EQ(q.rows(), (std::vector<std::string>{"........", "........", "........", "........",
                                                  "+++.....", "+++....."}));
}

TEST(PixelBuffer, EllipsesAreRoundWithTheirOutlineInside) {
    Pixels p(10, 10);
    p.buffer.ellipse(1, 1, 9, 9, 0, std::nullopt, 1);  // the node dot: box +-4
    EXPECT_EQ(p.rows(), (std::vector<std::string>{
                            "..........",
                            "...####...",
                            "..######..",
                            ".########.",
                            ".########.",
                            ".########.",
                            ".########.",
                            "..######..",
                            "...####...",
                            "..........",
                        }));

    Pixels q(10, 10);
    q.buffer.ellipse(0, 0, 10, 10, 2, 1, 2);  // the release dot: box +-5, pen 2
    EXPECT_EQ(q.rows(), (std::vector<std::string>{
                            "...####...",
                            ".########.",
                            ".##++++##.",
                            "##++++++##",
                            "##++++++##",
                            "##++++++##",
                            "##++++++##",
                            ".##++++##.",
                            ".########.",
                            "...####...",
                        }));

    Pixels r(6, 6);
    r.buffer.ellipse(-5, -5, 5, 5, 0, std::nullopt, 1);  // a quarter shows
    EXPECT_EQ(r.rows()[0], "#####.");
    EXPECT_EQ(r.rows()[5], "......");
}

// Shapes drawn band by band (as the image canvas does on several processors) give exactly the
// pixels of the shapes drawn on the whole buffer, also where they cross from one band into the
// next or run off the buffer.
TEST(PixelBuffer, BandsDrawTheSamePixelsAsTheWhole) {
    const int W = 40, H = 30;
    auto draw = [](PixelBuffer& b) {
        for (int width = 1; width <= 4; ++width) {
            const std::uint32_t c = std::uint32_t(width);
            b.line(2, 1, 37, 28, width, c);              // steep and shallow diagonals
            b.line(1, 20, 38, 4, width, c + 4);
            b.line(10 + width, 0, 12 + width, 29, width, c + 8);  // almost vertical
            b.line(-30, 9 + width, 70, 11 + width, width, c + 12);  // off both sides
            b.line(5, -20, 25, 60, width, c + 16);                  // off the top and bottom
        }
        b.rectangle(3, 5, 15, 19, 2, 20, 21);
        b.rectangle(-4, 25, 9, 40, 1, std::nullopt, 22);
        b.ellipse(20, 6, 31, 17, 2, 23, 24);
        b.ellipse(30, 24, 44, 36, 1, 25, std::nullopt);
    };
    std::vector<std::uint32_t> whole(size_t(W) * H, 0), banded(size_t(W) * H, 0);
    PixelBuffer reference(whole.data(), W, H, W);
    draw(reference);
    const int edges[] = {0, 1, 7, 8, 13, 21, 29, 30};
    for (size_t k = 0; k + 1 < std::size(edges); ++k) {
        PixelBuffer band = PixelBuffer(banded.data(), W, H, W).band(edges[k], edges[k + 1]);
        draw(band);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(banded[size_t(y) * W + x], whole[size_t(y) * W + x]) << x << ", " << y;
}

}  // namespace
}  // namespace kavrin
