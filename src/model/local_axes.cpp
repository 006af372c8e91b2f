#include "model/local_axes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace kavrin {

namespace {

// What the trigonometry of CAL_TRANSF starts from: the direction of the member.
struct Direction {
    double cy, cx;  // of its horizontal projection; a vertical member looks along -X
    double cb, sz;  // cosine and sine of its slope
};

Direction directionOf(double XI, double YI, double ZI, double XJ, double YJ, double ZJ) {
    const double dX = XJ - XI, dY = YJ - YI, dZ = ZJ - ZI;
    const double L1 = std::sqrt(dY * dY + dX * dX);  // horizontal projection
    const double L = std::sqrt(dX * dX + dY * dY + dZ * dZ);

    Direction d{0, -1, 0, 0};  // a vertical member looks along -X, so its azimuth is pi
    if (L1 > 0) {
        d.cy = dY / L1;
        d.cx = dX / L1;
    }
    d.cb = L1 / L;
    d.sz = dZ / L;
    return d;
}

void turnedAxis(const Direction& d, double ANG, double& TX, double& TY, double& TZ) {
    constexpr double pi = std::numbers::pi;
    const double A = d.cy >= 0 ? std::acos(d.cx) : 2 * pi - std::acos(d.cx);
    const double B = d.sz >= 0 ? std::acos(d.cb) : 2 * pi - std::acos(d.cb);

    const double R = ANG * pi / 180;
    TX = -std::cos(R) * std::cos(B - pi / 2) * std::cos(A) - std::sin(R) * std::cos(A + pi / 2);
    TY = -std::cos(R) * std::cos(B - pi / 2) * std::sin(A) - std::sin(R) * std::sin(A + pi / 2);
    TZ = -std::cos(R) * std::sin(B - pi / 2);
}

}  // namespace

void CAL_TRANSF(double XI, double YI, double ZI, double XJ, double YJ, double ZJ, double ANG,
                double& TX, double& TY, double& TZ) {
    turnedAxis(directionOf(XI, YI, ZI, XJ, YJ, ZJ), ANG, TX, TY, TZ);
}

void LocalAxes::CAL_TRANSF(double XI, double YI, double ZI, double XJ, double YJ, double ZJ,
                           double ANG, double& TX, double& TY, double& TZ) {
    const Direction d = directionOf(XI, YI, ZI, XJ, YJ, ZJ);
    // Bits, not values: 0 and -0 (or two NaNs) need not give the same results.
    const std::array<std::uint64_t, 5> key = {
        std::bit_cast<std::uint64_t>(d.cy), std::bit_cast<std::uint64_t>(d.cx),
        std::bit_cast<std::uint64_t>(d.cb), std::bit_cast<std::uint64_t>(d.sz),
        std::bit_cast<std::uint64_t>(ANG)};
    for (int k = 0; k < filled_; ++k) {
        const Entry& e = entries_[size_t(k)];
        if (e.key != key) continue;
        TX = e.TX, TY = e.TY, TZ = e.TZ;
        return;
    }
    turnedAxis(d, ANG, TX, TY, TZ);
    entries_[size_t(next_)] = {key, TX, TY, TZ};
    next_ = (next_ + 1) % int(entries_.size());
    filled_ = std::min(filled_ + 1, int(entries_.size()));
}

}  // namespace kavrin
