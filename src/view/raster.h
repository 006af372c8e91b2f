// Direct drawing into 32-bit pixels for the bulk of a model view: thick lines, filled and
// outlined ellipses and rectangles. A view of a large model is hundreds of thousands of short
// lines and small dots; drawing them pixel by pixel here is many times faster than a general
// painter, and keeps them sharp. Everything is clipped to the buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kavrin {

class PixelBuffer {
public:
    PixelBuffer() = default;
    // BITS holds HEIGHT rows of STRIDE pixels, of which the first WIDTH are shown.
    PixelBuffer(std::uint32_t* bits, int width, int height, int stride)
        : bits_(bits), width_(width), height_(height), stride_(stride), rowHi_(height) {}

    // The same buffer, drawn into only in rows LO..HI-1: every shape keeps the pixels it has on
    // the whole buffer, but only those in these rows are written. Two threads can draw into
    // buffers of rows that do not overlap at the same time.
    PixelBuffer rows(int lo, int hi) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t pixel(int x, int y) const { return bits_[std::ptrdiff_t(y) * stride_ + x]; }

    // Pixels x1..x2 of row y (both included), as far as they lie in the buffer.
    void fillSpan(int y, int x1, int x2, std::uint32_t colour);

    // A line from (x1, y1) to (x2, y2), both end pixels included, WIDTH pixels thick across its
    // minor direction.
    void line(int x1, int y1, int x2, int y2, int width, std::uint32_t colour);

    // The box from (x1, y1) to (x2, y2), x2 and y2 excluded: a PEN_WIDTH band inside its edge in
    // the pen colour, the inside in the fill colour. A missing colour leaves those pixels alone.
    void rectangle(int x1, int y1, int x2, int y2, int penWidth, std::optional<std::uint32_t> pen,
                   std::optional<std::uint32_t> fill);

    // The ellipse inscribed in the same box, alike: a pixel belongs to it when its centre lies
    // inside; the pen band is what lies inside the ellipse but not inside the one PEN_WIDTH
    // smaller on every side.
    void ellipse(int x1, int y1, int x2, int y2, int penWidth, std::optional<std::uint32_t> pen,
                 std::optional<std::uint32_t> fill);

private:
    // The rows of one ellipse shape, relative to its box: outer span, inner span (empty when
    // innerLeft > innerRight). Kept for the next ellipse of the same shape.
    struct EllipseRow {
        int outerLeft, outerRight, innerLeft, innerRight;
    };
    void shapeEllipse(int w, int h, int penWidth);
    void lineInside(int x1, int y1, int x2, int y2, int width, std::uint32_t colour);
    void lineWalk(int x1, int y1, int x2, int y2, int width, std::uint32_t colour);

    std::uint32_t* bits_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
    int rowLo_ = 0, rowHi_ = 0;  // the rows drawn into

    int shapeW_ = -1, shapeH_ = -1, shapePen_ = -1;
    std::vector<EllipseRow> shape_;
};

}  // namespace kavrin
