#include "model/local_axes.h"

#include <cmath>
#include <numbers>

namespace kavrin {

void CAL_TRANSF(double XI, double YI, double ZI, double XJ, double YJ, double ZJ, double ANG,
                double& TX, double& TY, double& TZ) {
    constexpr double pi = std::numbers::pi;
    const double dX = XJ - XI, dY = YJ - YI, dZ = ZJ - ZI;
    const double L1 = std::sqrt(dY * dY + dX * dX);  // horizontal projection
    const double L = std::sqrt(dX * dX + dY * dY + dZ * dZ);

    double cy = 0, cx = -1;  // a vertical member looks along -X, so its azimuth is pi
    if (L1 > 0) {
        cy = dY / L1;
        cx = dX / L1;
    }
    const double A = cy >= 0 ? std::acos(cx) : 2 * pi - std::acos(cx);

    const double cb = L1 / L, sz = dZ / L;
    const double B = sz >= 0 ? std::acos(cb) : 2 * pi - std::acos(cb);

    const double R = ANG * pi / 180;
    TX = -std::cos(R) * std::cos(B - pi / 2) * std::cos(A) - std::sin(R) * std::cos(A + pi / 2);
    TY = -std::cos(R) * std::cos(B - pi / 2) * std::sin(A) - std::sin(R) * std::sin(A + pi / 2);
    TZ = -std::cos(R) * std::sin(B - pi / 2);
}

}  // namespace kavrin
