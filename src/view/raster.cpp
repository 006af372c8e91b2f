#include "view/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kavrin {

namespace {

// Pixels FIRST..LAST of ROW (both included, first <= last + 1). The spans of a view are short
// (a dot's row is 8 to 16 pixels): four pixels a store, the last four overlapping.
inline void fillPixels(std::uint32_t* row, int first, int last, std::uint32_t colour) {
    const int count = last - first + 1;
    std::uint32_t* p = row + first;
#ifdef __SSE2__
    if (count >= 4) {
        const __m128i four = _mm_set1_epi32(int(colour));
        for (int k = 0; k + 4 < count; k += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + count - 4), four);
        return;
    }
#endif
    for (int k = 0; k < count; ++k)
        p[k] = colour;
}

// Clips the segment to the rectangle [lo, hi] in both directions (Liang-Barsky). False when
// nothing of it is left.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double loX, double loY, double hiX,
                 double hiY) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - loX, hiX - x1, y1 - loY, hiY - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = nx1;
    y1 = ny1;
    return true;
}

}  // namespace

PixelBuffer PixelBuffer::rows(int lo, int hi) const {
    PixelBuffer band = *this;
    band.rowLo_ = std::clamp(lo, 0, height_);
    band.rowHi_ = std::clamp(hi, band.rowLo_, height_);
    return band;
}

void PixelBuffer::fillSpan(int y, int x1, int x2, std::uint32_t colour) {
    if (y < rowLo_ || y >= rowHi_) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    if (x1 > x2) return;
    fillPixels(bits_ + std::ptrdiff_t(y) * stride_, x1, x2, colour);
}

void PixelBuffer::line(int x1, int y1, int x2, int y2, int width, std::uint32_t colour) {
    width = std::max(width, 1);
    const int before = (width - 1) / 2, after = width / 2;  // pixels on either side of the centre
    const auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    const bool inside =
        within(x1, before, width_ - 1 - after) && within(x2, before, width_ - 1 - after) &&
        within(y1, before, height_ - 1 - after) && within(y2, before, height_ - 1 - after);
    if (!inside) {
        // Only the part near the buffer is walked; the margin keeps the thickness at the edges.
        double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
        const double margin = width + 1;
        if (!clipSegment(fx1, fy1, fx2, fy2, -margin, -margin, width_ - 1 + margin,
                         height_ - 1 + margin))
            return;
        x1 = int(std::lround(fx1)), y1 = int(std::lround(fy1));
        x2 = int(std::lround(fx2)), y2 = int(std::lround(fy2));
    }
    // The rows the line can touch: a mostly horizontal line is thick across them.
    const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int top = std::min(y1, y2) - (flat ? before : 0);
    const int bottom = std::max(y1, y2) + (flat ? after : 0);
    if (bottom < rowLo_ || top >= rowHi_) return;
    if (inside && top >= rowLo_ && bottom < rowHi_)
        lineInside(x1, y1, x2, y2, width, colour);
    else
        lineWalk(x1, y1, x2, y2, width, colour);
}

// The same pixels as lineInside, each checked against the columns and the rows drawn into.
void PixelBuffer::lineWalk(int x1, int y1, int x2, int y2, int width, std::uint32_t colour) {
    const int before = (width - 1) / 2, after = width / 2;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    if (dx >= dy) {
        // Mostly horizontal: a column of WIDTH pixels at every x.
        int err = dx / 2, y = y1;
        for (int x = x1;; x += sx) {
            if (x >= 0 && x < width_)
                for (int k = std::max(y - before, rowLo_), e = std::min(y + after, rowHi_ - 1);
                     k <= e; ++k)
                    bits_[std::ptrdiff_t(k) * stride_ + x] = colour;
            if (x == x2) break;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        }
    } else {
        int err = dy / 2, x = x1;
        for (int y = y1;; y += sy) {
            fillSpan(y, x - before, x + after, colour);
            if (y == y2) break;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

// The same line when it lies wholly inside the buffer, thickness included: no checks per pixel.
void PixelBuffer::lineInside(int x1, int y1, int x2, int y2, int width, std::uint32_t colour) {
    const int before = (width - 1) / 2;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const std::ptrdiff_t stride = stride_;
    if (dx >= dy) {
        const std::ptrdiff_t step = x1 < x2 ? 1 : -1, rise = y1 < y2 ? stride : -stride;
        std::uint32_t* p = bits_ + (y1 - before) * stride + x1;  // top pixel of the first column
        int err = dx / 2;
        for (int n = 0; n <= dx; ++n) {
            for (int k = 0; k < width; ++k)
                p[k * stride] = colour;
            p += step;
            err -= dy;
            if (err < 0) {
                p += rise;
                err += dx;
            }
        }
    } else {
        const std::ptrdiff_t step = y1 < y2 ? stride : -stride, rise = x1 < x2 ? 1 : -1;
        std::uint32_t* p = bits_ + y1 * stride + x1 - before;  // left pixel of the first row
        int err = dy / 2;
        for (int n = 0; n <= dy; ++n) {
            for (int k = 0; k < width; ++k)
                p[k] = colour;
            p += step;
            err -= dx;
            if (err < 0) {
                p += rise;
                err += dy;
            }
        }
    }
}

void PixelBuffer::rectangle(int x1, int y1, int x2, int y2, int penWidth,
                            std::optional<std::uint32_t> pen, std::optional<std::uint32_t> fill) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int p = pen ? std::max(penWidth, 1) : 0;
    for (int y = std::max(y1, rowLo_), end = std::min(y2, rowHi_); y < end; ++y) {
        const bool edgeRow = y < y1 + p || y >= y2 - p;
        if (edgeRow) {
            fillSpan(y, x1, x2 - 1, *pen);
        } else {
            if (pen) {
                fillSpan(y, x1, x1 + p - 1, *pen);
                fillSpan(y, x2 - p, x2 - 1, *pen);
            }
            if (fill) fillSpan(y, x1 + p, x2 - p - 1, *fill);
        }
    }
}

void PixelBuffer::shapeEllipse(int w, int h, int penWidth) {
    if (w == shapeW_ && h == shapeH_ && penWidth == shapePen_) return;
    shapeW_ = w, shapeH_ = h, shapePen_ = penWidth;
    shape_.assign(size_t(h), EllipseRow{0, -1, 0, -1});
    // Half the width of the ellipse with semi-axes A, B at height DY from its centre, or -1.
    auto halfWidth = [](double a, double b, double dy) {
        if (a <= 0 || b <= 0 || std::fabs(dy) > b) return -1.0;
        return a * std::sqrt(1 - (dy / b) * (dy / b));
    };
    const double cx = w / 2.0, cy = h / 2.0;
    for (int row = 0; row < h; ++row) {
        const double dy = row + 0.5 - cy;
        EllipseRow& r = shape_[size_t(row)];
        if (double hw = halfWidth(cx, cy, dy); hw >= 0) {
            // Pixels whose centres c + 0.5 lie within [cx - hw, cx + hw].
            r.outerLeft = int(std::ceil(cx - hw - 0.5));
            r.outerRight = int(std::floor(cx + hw - 0.5));
        }
        if (double hw = halfWidth(cx - penWidth, cy - penWidth, dy); hw >= 0) {
            r.innerLeft = int(std::ceil(cx - hw - 0.5));
            r.innerRight = int(std::floor(cx + hw - 0.5));
        }
    }
}

void PixelBuffer::ellipse(int x1, int y1, int x2, int y2, int penWidth,
                          std::optional<std::uint32_t> pen, std::optional<std::uint32_t> fill) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0 || x2 < 0 || y2 <= rowLo_ || x1 >= width_ || y1 >= rowHi_) return;
    shapeEllipse(w, h, pen ? std::max(penWidth, 1) : 0);
    if (x1 >= 0 && y1 >= rowLo_ && x2 <= width_ && y2 <= rowHi_) {
        // Wholly inside: the spans go straight into the rows.
        std::uint32_t* row = bits_ + std::ptrdiff_t(y1) * stride_ + x1;
        const std::uint32_t penColour = pen.value_or(0), fillColour = fill.value_or(0);
        const bool hasPen = pen.has_value(), hasFill = fill.has_value();
        for (int r = 0; r < h; ++r, row += stride_) {
            const EllipseRow e = shape_[size_t(r)];
            if (!hasPen) {
                if (hasFill) fillPixels(row, e.outerLeft, e.outerRight, fillColour);
            } else {
                const bool ring = e.innerLeft > e.innerRight;
                fillPixels(row, e.outerLeft, ring ? e.outerRight : e.innerLeft - 1, penColour);
                if (ring) continue;
                fillPixels(row, e.innerRight + 1, e.outerRight, penColour);
                if (hasFill) fillPixels(row, e.innerLeft, e.innerRight, fillColour);
            }
        }
        return;
    }
    // Cut to the rows and columns that show.
    for (int r = std::max(0, rowLo_ - y1), end = std::min(h, rowHi_ - y1); r < end; ++r) {
        const EllipseRow& e = shape_[size_t(r)];
        const int y = y1 + r;
        if (e.outerLeft > e.outerRight) continue;
        if (!pen) {
            if (fill) fillSpan(y, x1 + e.outerLeft, x1 + e.outerRight, *fill);
        } else if (e.innerLeft > e.innerRight) {
            fillSpan(y, x1 + e.outerLeft, x1 + e.outerRight, *pen);
        } else {
            fillSpan(y, x1 + e.outerLeft, x1 + e.innerLeft - 1, *pen);
            fillSpan(y, x1 + e.innerRight + 1, x1 + e.outerRight, *pen);
            if (fill) fillSpan(y, x1 + e.innerLeft, x1 + e.innerRight, *fill);
        }
    }
}

}  // namespace kavrin
