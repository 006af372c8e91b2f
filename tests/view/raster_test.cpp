/*
 * Draws lines, boxes and ellipses into tiny pixel buffers and compares the result with pictures
 * written as text, one string per row. Each check starts from a zeroed grid, makes one drawing
 * call through the buffer, then reads the shared storage back as characters. Expected pictures
 * therefore pin down exact pixels, including which edges are covered and what clipping leaves.
 */
#include "view/raster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrin {
namespace {

// A small pixel buffer shown as rows of characters: '.' for 0, '#' for 1, '+' for 2.
struct Pixels {
    int width, height;
    std::vector<std::uint32_t> bits;
    // Must stay declared after bits: members are initialised in declaration order, and this one is
    // built from bits.data().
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
    // A second pixel of width goes below a horizontal line and to the right of a vertical one. The
    // line at y = -5 with width 2 thus covers rows -5 and -4 and still misses row 0. The far ends
    // are 2000000000 apart, which fits a 32-bit int, but doubling it would not.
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
    // Corners (1,1) and (7,5) cover columns 1 to 6 and rows 1 to 4; the outline takes the
    // outermost of these pixels.
    p.buffer.rectangle(1, 1, 7, 5, 1, 1, 2);
    EXPECT_EQ(p.rows(), (std::vector<std::string>{"........", ".######.", ".#++++#.", ".#++++#.",
                                                  ".######.", "........"}));

    Pixels q(8, 6);
    // Without an outline colour the width of 1 takes nothing from the fill, which reaches column
    // 2, the last before the edge at 3.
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
    // Both outline pixels lie within the ten-pixel box, so the middle rows keep six of fill.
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
    // The box is centred on the buffer's corner, so only its lower right part is visible, ending
    // before column 5 and row 5.
    r.buffer.ellipse(-5, -5, 5, 5, 0, std::nullopt, 1);  // a quarter shows
    EXPECT_EQ(r.rows()[0], "#####.");
    EXPECT_EQ(r.rows()[5], "......");
}

}  // namespace
}  // namespace kavrin
