// Concrete confined by hoops: the strength of the five-parameter surface against the paper's
// closed form, the confinement effectiveness of rectangles and circles worked by hand, the
// strains, the confined core material, and hoops that cannot confine.
#include "model/confinement.h"

#include "model/section_bars.h"
#include "model/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kavrin {
namespace {

constexpr double pi = std::numbers::pi;

TEST(Confinement, EqualLateralStressesGiveThePapersClosedForm) {
    for (double l : {0.0, 0.01, 0.05, 0.1, 0.2, 0.3}) {
        const double closed = -1.254 + 2.254 * std::sqrt(1 + 7.94 * l) - 2 * l;
        EXPECT_NEAR(confinedStrengthRatioEqual(l), closed, 1e-12) << l;
        EXPECT_NEAR(confinedStrengthRatio(l, l), closed, 1e-4 * closed) << l;
    }
}

TEST(Confinement, UnequalLateralStressesFollowTheSurfaceBetweenTheEqualOnes) {
    // The paper's chart: with the smaller stress 0.05 f'co and the larger 0.1 f'co the strength
    // is about 1.41 f'co, between the equal cases of 0.05 (1.31) and 0.1 (1.565); the order of
    // the two does not matter.
    const double mixed = confinedStrengthRatio(0.05, 0.1);
    EXPECT_NEAR(mixed, 1.41, 0.01);
    EXPECT_GT(mixed, confinedStrengthRatio(0.05, 0.05));
    EXPECT_LT(mixed, confinedStrengthRatio(0.1, 0.1));
    EXPECT_DOUBLE_EQ(confinedStrengthRatio(0.1, 0.05), mixed);
    EXPECT_NEAR(confinedStrengthRatio(0, 0), 1, 1e-5);  // unconfined
}

// A 500 x 500 column, 12 bars of 25 mm (four per face), hoops of 10 mm at 100 mm, 4 legs each way.
TSECTION squareColumn() {
    TSECTION s;
    s.NAME = "C500";
    s.SHAPE = RECTANGLE;
    s.T1 = s.T2 = 500;
    s.FIBTY = 2;
    s.NX = 4, s.NY = 2;
    const double bar = pi * 25 * 25 / 4;
    s.ASX = 4 * bar, s.ASY = 2 * bar;
    s.AS1 = 40 + 10 + 12.5;  // cover to the hoops, a hoop bar, half a bar
    s.HOOP_AREA = pi * 10 * 10 / 4;
    s.HOOP_S = 100;
    s.HOOP_FY = 400;
    s.HOOP_LEGS_2 = s.HOOP_LEGS_3 = 4;
    return s;
}

TEST(Confinement, RectangleEffectivenessFromTheClearSpacingsOfBarsAndHoops) {
    const TSECTION s = squareColumn();
    // The hoops' centre line lies 45 mm inside the faces: a core of 410 x 410.
    EXPECT_NEAR(hoopCentreOffset(s), 45, 1e-9);
    const auto c = confinementOf(s);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->coreWidth, 410, 1e-9);
    EXPECT_NEAR(c->coreDepth, 410, 1e-9);
    // Bars 125 mm apart centre to centre on every face: 12 clear spacings of 100 mm.
    const double bc = 410, sClear = 90, rhoCC = 12 * pi * 25 * 25 / 4 / (bc * bc);
    const double Ae = (bc * bc - 12 * 100.0 * 100 / 6) * std::pow(1 - sClear / (2 * bc), 2);
    const double ke = Ae / (bc * bc * (1 - rhoCC));
    EXPECT_NEAR(c->ke, ke, 1e-9);
    const double rho = 4 * pi * 25 / (100 * bc);  // four legs of 78.5 mm2 over 100 x 410
    EXPECT_NEAR(c->fl2, ke * rho * 400, 1e-9);
    EXPECT_NEAR(c->fl3, ke * rho * 400, 1e-9);
    EXPECT_NEAR(c->rhoS, 2 * rho, 1e-12);
}

TEST(Confinement, CircleEffectivenessOfHoopsAndOfASpiral) {
    TSECTION s;
    s.SHAPE = CIRCLE;
    s.T1 = s.T2 = 600;
    s.NX = 12;
    s.ASX = 12 * pi * 20 * 20 / 4;
    s.AS1 = 50;  // 40 to the spiral's outside, 10 of spiral... the bar's centre at 50
    s.HOOP_AREA = pi * 10 * 10 / 4;
    s.HOOP_S = 80;
    s.HOOP_FY = 420;
    // The spiral's centre line: 50 - 10 - 5 = 35 inside the face, a core of 530.
    const double ds = 530, sClear = 70, rhoCC = s.ASX / (pi * ds * ds / 4);
    const double rhoS = 4 * s.HOOP_AREA / (ds * 80);
    for (int spiral : {0, 1}) {
        s.HOOP_SPIRAL = spiral;
        const auto c = confinementOf(s);
        ASSERT_TRUE(c);
        const double arching = 1 - sClear / (2 * ds);
        const double ke = (spiral ? arching : arching * arching) / (1 - rhoCC);
        EXPECT_NEAR(c->ke, ke, 1e-12) << spiral;
        EXPECT_NEAR(c->fl2, ke * rhoS * 420 / 2, 1e-9) << spiral;
        EXPECT_DOUBLE_EQ(c->fl2, c->fl3);
    }
}

TEST(Confinement, PeakAndCrushingStrains) {
    Confinement c;
    c.fl2 = c.fl3 = 3;  // 0.1 f'co
    c.rhoS = 0.02;
    const ConfinedConcrete cc = confinedConcrete(30, 0.002, 25700, 400, c);
    const double K = -1.254 + 2.254 * std::sqrt(1 + 7.94 * 0.1) - 2 * 0.1;
    EXPECT_NEAR(cc.fcc, 30 * K, 1e-3 * 30 * K);
    EXPECT_NEAR(cc.ecc, 0.002 * (1 + 5 * (cc.fcc / 30 - 1)), 1e-12);
    EXPECT_NEAR(cc.ecu, 0.004 + 1.4 * 0.02 * 400 * 0.1 / cc.fcc, 1e-12);
    // The paper's curve at the crushing strain.
    const double Esec = cc.fcc / cc.ecc, r = 25700 / (25700 - Esec), x = cc.ecu / cc.ecc;
    EXPECT_NEAR(cc.fcu, cc.fcc * x * r / (r - 1 + std::pow(x, r)), 1e-9);
    EXPECT_LT(cc.fcu, cc.fcc);
}

TEST(Confinement, TheCoreMaterialIsTheCoversModelWithTheConfinedPoints) {
    Model model;
    model.MATS.rebuild(1);
    TMAT& c35 = model.MATS[1];
    c35.NAME = "C35", c35.TY = CONCRETE02, c35.E = 27800;
    c35.fpc = -35, c35.epsc0 = -0.0025, c35.fpcu = -7, c35.epsU = -0.005;
    c35.lambda = 0.1, c35.ft = 3.5, c35.Ets = 1750;
    TSECTION s = squareColumn();
    s.MAT = 1;
    const auto core = confinedCoreMaterial(model, s);
    ASSERT_TRUE(core);
    const Confinement c = *confinementOf(s);
    const ConfinedConcrete cc = confinedConcrete(35, 0.0025, 27800, 400, c);
    EXPECT_EQ(core->NAME, "C35 confined in C500");
    EXPECT_EQ(core->TY, CONCRETE02);
    EXPECT_DOUBLE_EQ(core->fpc, -cc.fcc);
    EXPECT_DOUBLE_EQ(core->epsc0, -cc.ecc);
    EXPECT_DOUBLE_EQ(core->fpcu, -cc.fcu);
    EXPECT_DOUBLE_EQ(core->epsU, -cc.ecu);
    EXPECT_EQ(core->ft, 3.5);  // the tension side stays the cover's
    EXPECT_LT(core->fpc, -35);

    c35.TY = ELASTIC;  // nothing to confine
    EXPECT_FALSE(confinedCoreMaterial(model, s));
}

TEST(Confinement, HoopsThatCannotConfineSayWhy) {
    TSECTION s = squareColumn();
    EXPECT_FALSE(hoopProblem(s));
    s.HOOP_S = 420;
    EXPECT_EQ(hoopProblem(s),
              "the hoop spacing HOOP_S (420) must not be larger than the core (410 by 410, to "
              "the hoops' centre line)");
    s = squareColumn();
    s.T1 = s.T2 = 80;
    EXPECT_EQ(hoopProblem(s),
              "the hoops' centre line leaves no core (80 by 80, hoops 45 inside the faces)");
}

}  // namespace
}  // namespace kavrin
