// Reading a moment-curvature run back: the steps, the first yield found between two steps by the
// fibres' strains, the peak, the CSV, and files that are not a run's.
#include "results/moment_curvature.h"

#include "model/errors.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// A steel rectangle 200 deep (fibres at z = +-75, +-25 of four rows) of Fy 400, E0 200000: its
// outer fibres yield at a strain of 0.002, a curvature of 0.002 / 75 bending about 3.
Model steelBar() {
    Model model;
    model.lengthUnit = "mm", model.forceUnit = "N";
    model.MATS.rebuild(1);
    model.MATS[1] = TMAT{"S400", STEEL01, 200000, 0.3, 76923};
    model.MATS[1].Fy = 400, model.MATS[1].E0 = 200000, model.MATS[1].b = 0.01;
    model.MATS[1].R0 = 18, model.MATS[1].cR1 = 0.925, model.MATS[1].cR2 = 0.15;
    model.SECTIONS.rebuild(1);
    TSECTION& s = model.SECTIONS[1];
    s.NAME = "NBAR", s.SHAPE = RECTANGLE, s.TY = NONLINEAR_BEAM_COLUMN, s.MAT = 1;
    s.T1 = 200, s.T2 = 100, s.FX = 1, s.FY = 4, s.FIBTY = 2;
    return modelForMomentCurvature(model, Settings{}, 1);
}

TEST(MomentCurvature, FirstYieldBetweenTwoStepsAndThePeak) {
    TempDir dir;
    // Moment, axial strain, the freedom's turn (against the curvature bending about 3).
    dir.write("moment_curvature.out",
              "1.0e8 0 -1.0e-5\n2.0e8 0 -2.0e-5\n2.9e8 0 -3.0e-5\n3.1e8 0 -4.0e-5\n3.0e8 0 -5e-5\n");
    MomentCurvatureOptions options;
    const MomentCurvature mc = readMomentCurvature(steelBar(), options, dir.path().string());
    EXPECT_EQ(mc.curvature, (std::vector<double>{1e-5, 2e-5, 3e-5, 4e-5, 5e-5}));
    EXPECT_EQ(mc.moment.back(), 3.0e8);
    // 0.002 / 75 = 2.667E-5, two thirds of the way from step 2 to step 3.
    ASSERT_TRUE(mc.firstYield);
    EXPECT_EQ(mc.firstYield->name, "first yield: S400");
    EXPECT_NEAR(mc.firstYield->x, 0.002 / 75, 1e-12);
    EXPECT_NEAR(mc.firstYield->y, 2.0e8 + (2.0 / 3) * 0.9e8, 1e3);
    ASSERT_TRUE(mc.peak);
    EXPECT_EQ(mc.peak->x, 4e-5);
    EXPECT_EQ(mc.peak->y, 3.1e8);
    // The chart from the origin, in the model's units, the two points marked.
    const Curve& c = mc.curve;
    EXPECT_EQ(c.kind, CurveKind::MomentCurvature);
    EXPECT_EQ(c.xLabel, "curvature (1/mm)");
    EXPECT_EQ(c.yLabel, "moment (N·mm)");
    ASSERT_EQ(c.series.size(), 1u);
    EXPECT_EQ(c.series[0].x.front(), 0);
    EXPECT_EQ(c.series[0].x.size(), 6u);
    EXPECT_EQ(c.marks.size(), 2u);
    EXPECT_TRUE(momentCurvatureCsv(mc).starts_with(
        "curvature,moment,axial_strain\n1E-5,100000000,0\n2E-5,200000000,0\n"));

    // An axial strain alone can make a fibre yield: bending about 2 from a squeezed section.
    dir.write("moment_curvature.out", "1.0e7 -0.0021 1e-6\n");
    options.axis = 2;
    const MomentCurvature squeezed = readMomentCurvature(steelBar(), options, dir.path().string());
    ASSERT_TRUE(squeezed.firstYield);
    EXPECT_EQ(squeezed.curvature, std::vector<double>{1e-6});
    EXPECT_NEAR(squeezed.firstYield->x, 0, 1e-15);
}

TEST(MomentCurvature, FilesThatAreNotARunsAreRefusedWithTheirLine) {
    TempDir dir;
    struct Case {
        const char* text;
        long long line;
        const char* message;
    };
    const Case cases[] = {
        {"", 1, "the run recorded no step of its curvature"},
        {"1 2 3\n4 5\n", 2, "the step has 2 values; the moment, axial strain and curvature need 3"},
        {"1 2 x\n", 1, "'x' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        dir.write("moment_curvature.out", c.text);
        try {
            readMomentCurvature(steelBar(), {}, dir.path().string());
            ADD_FAILURE() << c.message;
        } catch (const InputError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.line(), c.line);
        }
    }
    EXPECT_THROW(readMomentCurvature(steelBar(), {}, dir.file("missing")), FileError);
}

}  // namespace
}  // namespace kavrin::test
