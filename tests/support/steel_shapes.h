// The steel shapes as SAP2000 draws them, rectangle by rectangle straight from their dimensions,
// and their plastic moduli integrated exactly over those rectangles: what the fibres of the
// program's shapes are checked against (its own layout is not used here).
#pragma once

#include "model/model.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavrin::test {

// A rectangle of a shape: y from the left, z from the bottom.
struct Rect {
    double y0, y1, z0, z1;
    double area() const { return (y1 - y0) * (z1 - z0); }
};

// The rectangles of SHAPE (SectionShape) of depth t3, width t2 (of both parts of a double
// shape), flange thickness tf, web thickness tw and gap dis. A channel has its web on the left,
// a tee its flange on top, an angle its vertical leg on the left and its horizontal leg at the
// bottom; the double shapes are two of those back to back.
inline std::vector<Rect> shapeOutline(int shape, double t3, double t2, double tf, double tw,
                                      double dis = 0) {
    switch (shape) {
        case I_SHAPE:
            return {{0, t2, 0, tf}, {0, t2, t3 - tf, t3},
                    {t2 / 2 - tw / 2, t2 / 2 + tw / 2, tf, t3 - tf}};
        case BOX:
            return {{0, t2, 0, tf}, {0, t2, t3 - tf, t3}, {0, tw, tf, t3 - tf},
                    {t2 - tw, t2, tf, t3 - tf}};
        case CHANNEL:
            return {{0, tw, 0, t3}, {tw, t2, 0, tf}, {tw, t2, t3 - tf, t3}};
        case TEE:
            return {{0, t2, t3 - tf, t3}, {t2 / 2 - tw / 2, t2 / 2 + tw / 2, 0, t3 - tf}};
        case ANGLE:
            return {{0, tw, 0, t3}, {tw, t2, 0, tf}};
        case DOUBLE_ANGLE: {
            const double part = (t2 - dis) / 2, right = part + dis;
            return {{part - tw, part, 0, t3}, {0, part - tw, 0, tf}, {right, right + tw, 0, t3},
                    {right + tw, t2, 0, tf}};
        }
        case DOUBLE_CHANNEL: {
            const double part = (t2 - dis) / 2, right = part + dis;
            return {{part - tw, part, 0, t3},    {0, part - tw, 0, tf}, {0, part - tw, t3 - tf, t3},
                    {right, right + tw, 0, t3},  {right + tw, t2, 0, tf},
                    {right + tw, t2, t3 - tf, t3}};
        }
        default:
            return {};
    }
}

// The plastic modulus of RECTS for bending about the line that halves their area across AXIS
// (0: a line of constant z, the bending of the depth about local 3; 1: of constant y, about 2).
inline double plasticModulus(const std::vector<Rect>& rects, int axis) {
    auto low = [&](const Rect& r) { return axis == 0 ? r.z0 : r.y0; };
    auto high = [&](const Rect& r) { return axis == 0 ? r.z1 : r.y1; };
    auto width = [&](const Rect& r) { return axis == 0 ? r.y1 - r.y0 : r.z1 - r.z0; };
    double total = 0, from = 1e300, to = -1e300;
    for (const Rect& r : rects) {
        total += r.area();
        from = std::min(from, low(r));
        to = std::max(to, high(r));
    }
    auto areaBelow = [&](double line) {
        double a = 0;
        for (const Rect& r : rects)
            a += width(r) * std::clamp(line - low(r), 0.0, high(r) - low(r));
        return a;
    };
    for (int k = 0; k < 200; ++k) {
        const double middle = (from + to) / 2;
        (areaBelow(middle) < total / 2 ? from : to) = middle;
    }
    const double line = from;
    double z = 0;
    for (const Rect& r : rects) {
        // The integral of |s - line| over [low, high], times the width.
        auto F = [&](double s) { return (s - line) * std::abs(s - line) / 2; };
        z += width(r) * (F(high(r)) - F(low(r)));
    }
    return z;
}

}  // namespace kavrin::test
