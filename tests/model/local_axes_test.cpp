#include "model/local_axes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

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

// The remembered directions give CAL_TRANSF's results to the bit, also when more directions
// come by than are remembered and for directions that differ only in the sign of a zero.
TEST(LocalAxes, GiveTheResultsOfCalTransfToTheBit) {
    struct Member {
        double dx, dy, dz, ang;
    };
    std::vector<Member> members;
    for (int k = 0; k < 40; ++k)
        members.push_back(
            {double(k % 3) - 1, double(k % 5) - 2, double(k % 2) * 3, 15.0 * (k % 4)});
    members.push_back({0, 0, 3, 0});
    members.push_back({0, 0, 3, -0.0});
    members.push_back({-0.0, 0, 3, 30});
    members.push_back({0, -0.0, 3, 30});
    LocalAxes axes;
    for (int pass = 0; pass < 3; ++pass)
        for (const Member& m : members) {
            double tx, ty, tz, ex, ey, ez;
            axes.CAL_TRANSF(1, 2, 3, 1 + m.dx, 2 + m.dy, 3 + m.dz, m.ang, tx, ty, tz);
            CAL_TRANSF(1, 2, 3, 1 + m.dx, 2 + m.dy, 3 + m.dz, m.ang, ex, ey, ez);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(tx), std::bit_cast<std::uint64_t>(ex));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ty), std::bit_cast<std::uint64_t>(ey));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(tz), std::bit_cast<std::uint64_t>(ez));
        }
}

}  // namespace
}  // namespace kavrin
