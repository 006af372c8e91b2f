/*
 * Checks how load patterns, joint forces and distributed frame loads become LOADCASES and LOADS.
 * One file mixes rows of the accepted forms with rows that are not carried over. The test thereby
 * also fixes the order of the loads, joint loads first and then frame loads, each in row order,
 * and shows that a dropped row leaves a warning but no gap in the numbering.
 */
#include "import_helpers.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::importText;
using test::jointTable;
using test::tableFile;
using V = std::vector<std::string>;

TEST(TableLoadReaders, PatternsJointForcesAndDistributedLoads) {
    auto imported = importText(tableFile({
        jointTable(3),  // 2..4
        {"CONNECTIVITY - FRAME",
         {"Frame=F1   JointI=J1   JointJ=J2",  // 7
          "Frame=F2   JointI=J2   JointJ=J3"}},
        {"LOAD PATTERN DEFINITIONS",  // 11
         {"LoadPat=DEAD   DesignType=DEAD   SelfWtMult=1", "LoadPat=PUSH   SelfWtMult=0",
          "LoadPat=WIND"}},
        {"JOINT LOADS - FORCE",  // 16
         {"Joint=J2   LoadPat=PUSH   CoordSys=GLOBAL   F1=1000   F2=0   F3=-5   M1=1   M2=2   "
          "M3=3",
          "Joint=J3   LoadPat=WIND   F2=7", "Joint=J3   LoadPat=WIND   CoordSys=Local   F1=9"}},
        {"FRAME LOADS - DISTRIBUTED",  // 21
         {"Frame=F1   LoadPat=DEAD   CoordSys=GLOBAL   Type=Force   Dir=Gravity   "
          "DistType=RelDist   RelDistA=0   RelDistB=1   AbsDistA=0   AbsDistB=1000   "
          "FOverLA=25   FOverLB=25",
          "Frame=F1   LoadPat=DEAD   Type=Force   Dir=Z   RelDistA=0   RelDistB=0.5   "
          "FOverLA=-10   FOverLB=-20",
          "Frame=F2   LoadPat=WIND   CoordSys=Local   Dir=1   FOverLA=2",
          "Frame=F2   LoadPat=WIND   CoordSys=Local   Dir=2   FOverLA=3   FOverLB=3",
          "Frame=F2   LoadPat=WIND   CoordSys=Local   Dir=3   DistType=AbsDist   AbsDistA=0   "
          "AbsDistB=250   FOverLA=4   FOverLB=4",
          "Frame=F2   LoadPat=DEAD   Type=Moment   Dir=Gravity   FOverLA=1",
          "Frame=F2   LoadPat=WIND   CoordSys=GLOBAL   Type=Force   Dir=X   FOverLA=1",
          "Frame=F2   LoadPat=DEAD   CoordSys=FLOOR2   Type=Force   Dir=Gravity   FOverLA=1",
          "Frame=F2   LoadPat=DEAD   CoordSys=GLOBAL   Type=Force   Dir=\"X Projected\"   FOverLA=1"}},
    }));
    const Model& model = imported.model;
    EXPECT_EQ(model.LOADCASES, (V{"", "DEAD", "PUSH", "WIND"}));
    ASSERT_EQ(model.NLOAD(), 8);
    struct Expected {
        // TY 1 is a load on a joint and TY 2 one on a frame; NUM is the number of that joint or
        // frame.
        int TY, NUM;
        const char* LCASE;
        // DIR is the axis of a row in the Local system, GDIR the axis of a row in the global one;
        // the gravity and Z rows here set both.
        int DIR, GDIR;
        std::array<double, 6> F;
    };
    // A distributed load is stored as one even value over the whole frame: the mean of its two
    // ends times the share of the length it covers. From -10 to -20 over half the frame gives -15
    // * 0.5 = -7.5, and 4 over 250 of 1000 gives 1.
    const Expected expected[] = {
        {1, 2, "PUSH", 0, 0, {1000, 0, -5, 1, 2, 3}},
        {1, 3, "WIND", 0, 0, {0, 7, 0, 0, 0, 0}},
        {2, 1, "DEAD", 2, 3, {-25, 0, 0, 0, 0, 0}},  // gravity pulls along -Z
        {2, 1, "DEAD", 2, 3, {-7.5, 0, 0, 0, 0, 0}},
        {2, 2, "WIND", 1, 0, {2, 0, 0, 0, 0, 0}},  // FOverLB left out: the load is even
        {2, 2, "WIND", 2, 0, {3, 0, 0, 0, 0, 0}},
        {2, 2, "WIND", 3, 0, {1, 0, 0, 0, 0, 0}},  // over a quarter of the frame's 1000
        {2, 2, "WIND", 0, 1, {1, 0, 0, 0, 0, 0}},  // along global X
    };
    for (int k = 1; k <= 8; ++k) {
        const TLOAD& load = model.LOADS[k];
        const Expected& e = expected[k - 1];
        EXPECT_EQ(load.TY, e.TY) << k;
        EXPECT_EQ(load.NUM, e.NUM) << k;
        EXPECT_EQ(load.LCASE, e.LCASE) << k;
        EXPECT_EQ(load.DIR, e.DIR) << k;
        EXPECT_EQ(load.GDIR, e.GDIR) << k;
        EXPECT_EQ((std::array<double, 6>{load.F1, load.F2, load.F3, load.F4, load.F5, load.F6}),
                  e.F)
            << k;
    }
    // Only DEAD is reported for its self-weight: PUSH has a multiplier of 0 and WIND states none.
    EXPECT_EQ(imported.warnings,
              (V{"line 7: frame F1 has no section: no element is written for it",
                 "line 8: frame F2 has no section: no element is written for it",
                 "line 11: load pattern DEAD has a self-weight multiplier, which is not carried "
                 "over",
                 "line 18: the load of pattern WIND on joint J3 is in coordinate system Local, "
                 "which is not carried over",
                 "line 26: the distributed load of pattern DEAD on frame F2 is of type Moment, "
                 "which is not carried over",
                 "line 28: the distributed load of pattern DEAD on frame F2 acts in direction "
                 "Gravity of system FLOOR2, which is not carried over",
                 "line 29: the distributed load of pattern DEAD on frame F2 acts in direction "
                 "X Projected of system GLOBAL, which is not carried over"}));
}

}  // namespace
}  // namespace kavrin
