#include "model/section_bars.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrin {

namespace {

// Degrees to radians, as the fibre rings of circles take them.
const double DEG = std::numbers::pi / 180;

long long placed(int count) {
    return std::max(count, 0);
}

// Position K (1-based) of N bars spread from corner to corner of a row from Y0 to -Y0;
// a single bar stands in the middle of the row.
double cornerToCorner(double y0, double rowWidth, int k, int n) {
    if (n == 1) return 0;
    return y0 + (k - 1) * rowWidth / (n - 1);
}

void rectangleBars(const TSECTION& s, std::vector<Bar>& bars) {
    const double D = s.T1, W = s.T2, c = s.AS1;
    const int NX = s.NX, NY = s.NY;
    const double y0 = -(W / 2 - c), z0 = D / 2 - c, rowWidth = W - 2 * c;
    if (s.FIBTY == 1) {
        for (int k = 1; k <= NX; ++k)
            bars.push_back({cornerToCorner(y0, rowWidth, k, NX), z0, s.ASX / NX});
        for (int k = 1; k <= NY; ++k)
            bars.push_back({cornerToCorner(y0, rowWidth, k, NY), -z0, s.ASY / NY});
    } else if (s.FIBTY == 2) {
        for (int k = 1; k <= NX; ++k)
            bars.push_back({cornerToCorner(y0, rowWidth, k, NX), -z0, s.ASX / NX});
        for (int k = 1; k <= NX; ++k)
            bars.push_back({cornerToCorner(y0, rowWidth, k, NX), z0, s.ASX / NX});
        // The side rows leave out the corners, which the X rows already hold.
        for (int k = 1; k <= NY; ++k)
            bars.push_back({y0, -z0 + k * (D - 2 * c) / (NY + 1), s.ASY / NY});
        for (int k = 1; k <= NY; ++k)
            bars.push_back({-y0, -z0 + k * (D - 2 * c) / (NY + 1), s.ASY / NY});
    }
}

void circleBars(const TSECTION& s, std::vector<Bar>& bars) {
    const double r = s.T2 / 2 - s.AS1;
    for (int k = 1; k <= s.NX; ++k) {
        const double angle = (k - 1) * 360.0 / s.NX * DEG;
        bars.push_back({r * std::cos(angle), r * std::sin(angle), s.ASX / s.NX});
    }
}

}  // namespace

std::vector<Bar> sectionBars(const TSECTION& s) {
    std::vector<Bar> bars;
    bars.reserve(size_t(sectionBarCount(s)));
    if (s.SHAPE == RECTANGLE) rectangleBars(s, bars);
    if (s.SHAPE == CIRCLE) circleBars(s, bars);
    return bars;
}

long long sectionBarCount(const TSECTION& s) {
    if (s.SHAPE == CIRCLE) return placed(s.NX);
    if (s.SHAPE != RECTANGLE) return 0;
    if (s.FIBTY == 1) return placed(s.NX) + placed(s.NY);
    if (s.FIBTY == 2) return 2 * placed(s.NX) + 2 * placed(s.NY);
    return 0;
}

double barDiameter(double area) {
    return area > 0 ? std::sqrt(4 * area / std::numbers::pi) : 0;
}

}  // namespace kavrin
