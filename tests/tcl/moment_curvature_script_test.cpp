// The script of a section's moment-curvature: the section alone in a zero-length element, the
// axial force held, the curvature grown about the chosen axis; and what is refused before any
// line is written.
#include "tcl/moment_curvature_script.h"

#include "model/errors.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// A model of a steel (1) and a concrete (2), and four sections: a steel rectangle 200 x 100 of
// an elastic element type, a concrete column, a general section and a rectangle without fibres.
Model sections(int steelType = ELASTIC, int concreteType = CONCRETE01) {
    Model model;
    model.MATS.rebuild(2);
    model.MATS[1] = TMAT{"S355", steelType, 200000, 0.3, 76923};
    model.MATS[1].Fy = 355, model.MATS[1].E0 = 200000, model.MATS[1].b = 0.01;
    model.MATS[1].R0 = 18, model.MATS[1].cR1 = 0.925, model.MATS[1].cR2 = 0.15;
    model.MATS[1].DESIGN = DesignType::Steel;
    model.MATS[2] = TMAT{"C30", concreteType, 30000, 0.2, 12500};
    model.MATS[2].fpc = -30, model.MATS[2].epsc0 = -0.002, model.MATS[2].fpcu = -6;
    model.MATS[2].epsU = -0.004, model.MATS[2].DESIGN = DesignType::Concrete;
    model.SECTIONS.rebuild(4);
    TSECTION& bar = model.SECTIONS[1];
    bar.NAME = "EBAR", bar.SHAPE = RECTANGLE, bar.TY = ELASTIC_BEAM_COLUMN, bar.MAT = 1;
    bar.T1 = 200, bar.T2 = 100, bar.FX = 1, bar.FY = 4, bar.FIBTY = 2, bar.GEO_TRANSF = 1;
    TSECTION& column = model.SECTIONS[2];
    column = bar;
    column.NAME = "NCOL", column.TY = NONLINEAR_BEAM_COLUMN, column.MAT = 2;
    column.T1 = column.T2 = 400, column.FX = column.FY = 4, column.NX = 2, column.AS1 = 50;
    column.ASX = 1000, column.REBAR_MAT = 1;
    model.SECTIONS[3].NAME = "GEN", model.SECTIONS[3].TY = NONLINEAR_BEAM_COLUMN;
    model.SECTIONS[4] = bar;
    model.SECTIONS[4].NAME = "NONE", model.SECTIONS[4].FX = 0;
    return model;
}

TEST(MomentCurvatureScript, TheSectionAloneBentAboutThreeUnderItsAxialForce) {
    const Model model = sections(ELASTIC, ELASTIC);
    const Model alone = modelForMomentCurvature(model, Settings{}, 1);
    ASSERT_EQ(alone.NSECTION(), 1);
    EXPECT_EQ(alone.NMAT(), 2);
    EXPECT_EQ(alone.SECTIONS[1].NFIB, 4);  // its own fibres, though its frames are elastic
    MomentCurvatureOptions options;
    options.axial = -1000;
    options.maxCurvature = 1e-4;
    options.steps = 20;
    const Lines lines = momentCurvatureScript(alone, Settings{}, options).lines;
    for (const char* line :
         {"node 2 0 0 0", "fix 2 0 1 1 1 0 1",
          "element zeroLengthSection 1 1 2 1 -orient 1 0 0 0 1 0", "    load 2 -1.000E+003 0 0 0 0 0",
          "analyze 10", "loadConst -time 0.0",
          "recorder Node -file moment_curvature.out -precision 12 -time -node 2 -dof 1 5 disp",
          // A positive moment compresses the top: the section's freedom turns the other way.
          "    load 2 0 0 0 0 -1 0", "integrator DisplacementControl 2 5 -5.000E-006",
          "analyze 20"})
        EXPECT_TRUE(has(lines, line)) << line;
    EXPECT_FALSE(has(lines, "proc kavrinTry {step} {"));  // elastic: no step loop

    options.axis = 2;
    const Lines weak = momentCurvatureScript(alone, Settings{}, options).lines;
    for (const char* line : {"fix 2 0 1 1 1 1 0", "    load 2 0 0 0 0 0 1",
                             "integrator DisplacementControl 2 6 5.000E-006"})
        EXPECT_TRUE(has(weak, line)) << line;
}

TEST(MomentCurvatureScript, NonlinearMaterialsRunThroughTheStepLoop) {
    const Model alone = modelForMomentCurvature(sections(STEEL01), Settings{}, 1);
    MomentCurvatureOptions options;
    options.maxCurvature = 1e-4;
    const Lines lines = momentCurvatureScript(alone, Settings{}, options).lines;
    EXPECT_TRUE(has(lines, "proc kavrinTry {step} {"));
    EXPECT_TRUE(has(lines, "if {$ok == 0} {set ok [kavrinAnalyze 10 {} {integrator LoadControl} "
                           "1.000E-001]}"));
    EXPECT_TRUE(has(lines, "if {$ok == 0} {set ok [kavrinAnalyze 100 {} {integrator "
                           "DisplacementControl 2 5} -1.000E-006]}"));
}

TEST(MomentCurvatureScript, TheLargestCurvatureFollowsTheYieldStrainAndTheDepth) {
    const Model alone = modelForMomentCurvature(sections(STEEL01), Settings{}, 1);
    const TSECTION& bar = alone.SECTIONS[1];
    EXPECT_DOUBLE_EQ(defaultMaxCurvature(alone, bar, 3), 80 * 355 / 200000.0 / 200);
    EXPECT_DOUBLE_EQ(defaultMaxCurvature(alone, bar, 2), 80 * 355 / 200000.0 / 100);
    // Nothing yields: a strain of 0.002 stands in.
    const Model elastic = modelForMomentCurvature(sections(ELASTIC, ELASTIC), Settings{}, 1);
    EXPECT_DOUBLE_EQ(defaultMaxCurvature(elastic, elastic.SECTIONS[1], 3), 80 * 0.002 / 200);
}

TEST(MomentCurvatureScript, RefusesWhatCannotBeRunWithTheReason) {
    const Model model = sections(STEEL01);
    struct Case {
        int section;
        MomentCurvatureOptions options;
        const char* message;
    };
    const Case cases[] = {
        {1, {4, 0, 0, 100}, "the axis bent about must be 2 or 3, not 4"},
        {1, {3, 0, 0, 0}, "the steps must be from 1 to 100000, not 0"},
        {1, {3, 0, -1, 100}, "the largest curvature must be above 0, not -1"},
        // 200 x 100 of Fy 355: 7.1E6 in either direction.
        {1, {3, -7.2e6, 0, 100},
         "the axial force -7200000 is beyond the squash load of section EBAR, -7100000"},
        {1, {3, 7.2e6, 0, 100},
         "the axial force 7200000 is beyond the tension the bars of section EBAR carry, 7100000"},
        {3, {}, "section GEN has no fibres (its shape has none): it has no moment-curvature of "
                "its own"},
        {4, {}, "section NONE has no fibres: its counts place none"},
        {9, {}, "the model has no frame section 9"},
    };
    for (const Case& c : cases) {
        try {
            const Model alone = modelForMomentCurvature(model, Settings{}, c.section);
            momentCurvatureScript(alone, Settings{}, c.options);
            ADD_FAILURE() << c.message;
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // A concrete section's squash load: its concrete at f'c and its bars at Fy.
    const Model column = modelForMomentCurvature(model, Settings{}, 2);
    MomentCurvatureOptions squash;
    squash.axial = -(30.0 * 400 * 400 + 355.0 * 2000) * 1.001;
    EXPECT_THROW(momentCurvatureScript(column, Settings{}, squash), CommandError);
    squash.axial = -(30.0 * 400 * 400 + 355.0 * 2000) * 0.999;
    EXPECT_NO_THROW(momentCurvatureScript(column, Settings{}, squash));
}

}  // namespace
}  // namespace kavrin::test
