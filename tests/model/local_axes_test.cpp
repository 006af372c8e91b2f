#include "model/local_axes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavrin {
namespace {

struct Case {
    double xi, yi, zi, xj, yj, zj, ang;
    double tx, ty, tz;
};

TEST(CAL_TRANSF, GivesTheLocalTwoAxisTurnedByTheAngle) {
    const Case cases[] = {
        {0, 0, 0, 5, 0, 0, 0, 0, 0, 1},      {0, 0, 0, 5, 0, 0, 90, 0, -1, 0},
        {0, 0, 0, 0, 5, 0, 0, 0, 0, 1},      {0, 0, 0, 0, 5, 0, 90, 1, 0, 0},
        {0, 0, 0, -5, 0, 0, 0, 0, 0, 1},     {0, 0, 0, -5, 0, 0, 90, 0, 1, 0},
        {0, 0, 0, 0, 0, 3, 0, 1, 0, 0},                                        // vertical, upward
        {0, 0, 0, 0, 0, 3, 90, 0, 1, 0},     {0, 0, 3, 0, 0, 0, 0, -1, 0, 0},  // vertical, downward
        {0, 0, 3, 0, 0, 0, 90, 0, 1, 0},     {0, 0, 0, 3, 4, 0, 0, 0, 0, 1},
        {0, 0, 0, 3, -4, 0, 0, 0, 0, 1},      // azimuth beyond pi
        {0, 0, 0, 4, 0, 3, 0, -0.6, 0, 0.8},  // inclined upward
        {0, 0, 3, 4, 0, 0, 0, 0.6, 0, 0.8},   // inclined downward
    };
    for (const auto& c : cases) {
        double tx, ty, tz;
        CAL_TRANSF(c.xi, c.yi, c.zi, c.xj, c.yj, c.zj, c.ang, tx, ty, tz);
        EXPECT_NEAR(tx, c.tx, 1e-12);
        EXPECT_NEAR(ty, c.ty, 1e-12);
        EXPECT_NEAR(tz, c.tz, 1e-12);
        EXPECT_NEAR(tx * tx + ty * ty + tz * tz, 1.0, 1e-12);
    }
}

TEST(CAL_TRANSF, KeepsRoundingResidues) {
    double tx, ty, tz;
    CAL_TRANSF(0, 0, 0, 5, 0, 0, 0, tx, ty, tz);
    EXPECT_NE(tx, 0.0);  // -cos(-pi/2) leaves a residue of about 6e-17, stored as computed
    EXPECT_LT(std::fabs(tx), 1e-15);
}

}  // namespace
}  // namespace kavrin
