/*
 * Checks what script generation says about analysis settings that do not fit the model: some give
 * warnings beside the script, others stop it with a CommandError. Two tables of cases run against
 * the small model of checkedModel, each case turning its NAME=VALUE texts into settings with
 * settingsWith and passing both to GENOPENSEES. The remaining tests change that model, or import
 * one from text and ask analysisProblem directly. Messages are compared in full, so a change of
 * wording, of the model's numbers or of a default setting shows up here.
 */
#include "model/errors.h"
#include "script_test_support.h"
#include "tcl/analysis_checks.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// Six nodes, node 1 a full support, nodes 2 and 3 restrained in U1 only, masses along X and Y at
// nodes 4 to 6, node 4 tied to node 6 by a diaphragm; cases DEAD and PUSH with loads and EMPTY
// without; a model in millimetres.
Model checkedModel() {
    Model model;
    model.lengthUnit = "mm";
    model.NODES.rebuild(6);
    // Entry 0 of M and FIX is a filler; entries 1 to 6 are the directions. Node 5 gives two
    // freedoms with mass, and nodes 4 and 6, tied by the diaphragm, give two together: the 4 modes
    // the expected messages speak of.
    for (int n = 4; n <= 6; ++n)
        model.NODES[n].M = {0, 1, 1, 0, 0, 0, 0};
    // Node 4 a slave of a diaphragm whose master is node 6.
    model.DIAPHS.rebuild(1);
    model.DIAPHS[1].NUM = 1;
    model.DIAPHS[1].SLAVE = {0, 4, 6};
    model.DIAPHS[1].MASTER = 6;
    model.NODES[1].FIX = {0, 1, 1, 1, 1, 1, 1};
    // Nodes 1 to 3 are held in U1 and node 4 is not, so the multiple-support case gives one
    // warning, for node 4.
    model.NODES[2].FIX = {0, 1, 0, 0, 0, 0, 0};
    model.NODES[3].FIX = {0, 1, 0, 0, 0, 0, 0};
    // The empty first name makes the case numbers start at 1: DEAD is 1, PUSH is 2, EMPTY is 3,
    // and 4 names no case.
    model.LOADCASES = {"", "DEAD", "PUSH", "EMPTY"};
    model.LOADS.rebuild(3);
    // DEAD acts along Z only, which is why pushing with it is refused in direction 1 but accepted
    // for a turn about Y.
    model.LOADS[1] = TLOAD{.NUM = 6, .TY = 1, .LCASE = "DEAD", .F3 = -10};
    // The small F3 beside F1 lets PUSH drive a control node in direction 3 as well; without it the
    // case with CTRL_DOF=3 would be refused instead of giving its target.
    model.LOADS[2] = TLOAD{.NUM = 6, .TY = 1, .LCASE = "PUSH", .F1 = 10, .F3 = -1};
    model.LOADS[3] = TLOAD{.NUM = 6, .TY = 0, .LCASE = "EMPTY"};  // no load of a known kind
    return model;
}

struct Case {
    const char* what;
    std::vector<std::string> set;  // NAME=VALUE
    // The whole list in order; an empty one states that nothing may be warned of.
    Lines warnings;
};

TEST(AnalysisChecks, WarnBeforeTheScriptRuns) {
    // The pushover target is CTRL_DISP times DISP_NSTEP: 0.5 in 20 steps gives 10 mm. Cases that
    // leave DISP_NSTEP alone rest on its default of 100, so 0.001 gives 0.1 and -2 gives -200.
    // With neither set the target is 10 mm, from a default step of 0.1.
    const Case cases[] = {
        {"load control of a loaded case", {"ANA_TYPE=1"}, {}},
        {"load control of a case without loads",
         {"ANA_TYPE=1", "ANA_LCASE=3"},
         {"load case ANA_LCASE = 3 (EMPTY) has no loads"}},
        {"load control of no case",
         {"ANA_TYPE=6", "ANA_LCASE=4"},
         {"load case ANA_LCASE = 4 names no load case of the model (it has 3)"}},
        {"pushover from a free node",
         {"ANA_TYPE=3", "ANA_LVEC=2", "CTRL_NODE=6", "CTRL_DISP=0.5", "DISP_NSTEP=20"},
         {"pushover target: node 6, direction 1, 10 mm"}},
        {"pushover from the default control node, a support",
         {"ANA_TYPE=3", "ANA_LVEC=2"},
         {"control node 1 is restrained in direction 1: displacement control cannot move it",
          "pushover target: node 1, direction 1, 10 mm"}},
        {"a turn about Y, which a load along Z pushes",
         {"ANA_TYPE=2", "ANA_LVEC=1", "CTRL_NODE=6", "CTRL_DOF=5", "CTRL_DISP=0.001"},
         {"pushover target: node 6, direction 5, 0.1 mm"}},
        {"a restraint in another direction does not matter",
         {"ANA_TYPE=2", "ANA_LVEC=2", "CTRL_NODE=2", "CTRL_DOF=3", "CTRL_DISP=-2"},
         {"pushover target: node 2, direction 3, -200 mm"}},
        {"the multiple-support template's nodes",
         {"ANA_TYPE=7"},
         {"the multiple-support template drives node 4 in U1, but node 4 is not restrained in U1"}},
        {"time history has nothing to check", {"ANA_TYPE=5"}, {}},
        {"a modal analysis of more modes than the masses give",
         {"ANA_TYPE=4", "NUM_MODES=7"},
         {"NUM_MODES is 7 but the model has mass on only 4 freedoms, so it has 4 modes: the "
          "script computes those 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so nothing one generation does to the model can reach the
        // next.
        Model model = checkedModel();
        EXPECT_EQ(GENOPENSEES(model, settingsWith(c.set)).warnings, c.warnings);
    }
}

// Modes beyond those the masses give (four freedoms with mass in the checked model: the
// diaphragm of nodes 4 and 6 moves along X and Y only), damping modes that contradict each other
// and displacement control that cannot push stop generation, naming what is at fault.
struct Refusal {
    const char* what;
    std::vector<std::string> set;  // NAME=VALUE
    const char* message;
};

TEST(AnalysisChecks, ModesTheMassesCannotGiveAreRefused) {
    // Settings are chosen so that only the refusal under test applies. The pushover on DEAD, for
    // one, moves gravity to ANA_LCASE=2, as otherwise both could share a case and be refused for
    // that. Too many modes stop generation when damping asks for them, while the modal analysis
    // with NUM_MODES=7 in the table above only warns and computes 4.
    const Refusal cases[] = {
        {"displacement control without a load vector, as a model without cases leaves it",
         {"ANA_TYPE=2", "ANA_LVEC=0"},
         "load vector ANA_LVEC = 0 names no load case of the model (it has 3)"},
        {"displacement control of a node the model lacks",
         {"ANA_TYPE=2", "ANA_LVEC=2", "CTRL_NODE=7"},
         "control node 7 is not a node of the model (it has 6 nodes)"},
        {"displacement control of a freedom a diaphragm ties",
         {"ANA_TYPE=2", "ANA_LVEC=2", "CTRL_NODE=4", "CTRL_DOF=2"},
         "control node 4 follows the master of its rigid diaphragm in direction 2, which "
         "displacement control cannot drive: control its master, node 6"},
        {"gravity and pushover on one load case",
         {"ANA_TYPE=3", "ANA_LCASE=2", "ANA_LVEC=2", "CTRL_NODE=6"},
         "gravity (ANA_LCASE) and pushover (ANA_LVEC) both use load case PUSH: OpenSees rejects "
         "the second pattern of the same tag"},
        {"a pushover on the dead load, which pushes only along Z",
         {"ANA_TYPE=3", "ANA_LVEC=1", "ANA_LCASE=2", "CTRL_NODE=6"},
         "load case DEAD (ANA_LVEC = 1) has no load along direction 1 (CTRL_DOF) to push control "
         "node 6 with"},
        {"a turn about Z, along which a load along Z does not push",
         {"ANA_TYPE=2", "ANA_LVEC=1", "CTRL_NODE=6", "CTRL_DOF=6"},
         "load case DEAD (ANA_LVEC = 1) has no load along direction 6 (CTRL_DOF) to push control "
         "node 6 with"},
        {"a case without loads of a known kind",
         {"ANA_TYPE=2", "ANA_LVEC=3", "CTRL_NODE=6"},
         "load case EMPTY (ANA_LVEC = 3) has no load along direction 1 (CTRL_DOF) to push control "
         "node 6 with"},
        {"Rayleigh damping anchored beyond the masses",
         {"ANA_TYPE=5", "DAMP_MODE_J=7"},
         "DAMP_MODE_J is 7 but the model has mass on only 4 freedoms, so it has 4 modes"},
        {"Rayleigh damping anchored beyond NUM_MODES",
         {"ANA_TYPE=6", "NUM_MODES=3", "DAMP_MODE_J=4"},
         "DAMP_MODE_J is 4, above NUM_MODES (3)"},
        {"Rayleigh damping anchored twice at one mode",
         {"ANA_TYPE=7", "DAMP_MODE_I=2", "DAMP_MODE_J=2"},
         "DAMP_MODE_J (2) must be above DAMP_MODE_I (2)"},
        {"modal damping of the default 12 modes",
         {"ANA_TYPE=5", "DAMP_TYPE=2"},
         "DAMP_MODES is 12 but the model has mass on only 4 freedoms, so it has 4 modes"},
        {"modal damping beyond NUM_MODES",
         {"ANA_TYPE=5", "DAMP_TYPE=2", "NUM_MODES=2", "DAMP_MODES=3"},
         "DAMP_MODES is 3, above NUM_MODES (2)"},
        {"a modal analysis without mass",
         {"ANA_TYPE=4", "NUM_MODES=1", "GEN_MASS=0"},
         "NUM_MODES is 1 but the script writes no mass: GEN_MASS is off"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        Model model = checkedModel();
        try {
            GENOPENSEES(model, settingsWith(c.set));
            // Reached only when nothing was thrown. The failure does not end the test, so the
            // cases after it still run.
            ADD_FAILURE() << "generated";
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The damping's modes are not those of a static analysis.
    Model model = checkedModel();
    // One mode is fewer than the default 12 of DAMP_MODES, a contradiction that a time history
    // with modal damping is refused for; here it has to pass.
    Settings settings;
    settings.NUM_MODES = 1;
    EXPECT_NO_THROW(GENOPENSEES(model, settings));
}

// Distributed loads push along the global directions OpenSees gives them: a load along the local
// 2 axis of a beam along X pushes along Z, along its local 3 axis along Y, not along X.
TEST(AnalysisChecks, DistributedLoadsPushAlongTheirGlobalDirection) {
    // Node 1 is fixed and node 2 is free, so node 2 can be the control node. The loads are given
    // in the beam's local axes, hence the check has to turn them before comparing with CTRL_DOF.
    Model model = importText(
        "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=6000  Y=0  Z=0\n\n"
        "RESTRAINT\n  ADD=1  DOF=U1,U2,U3,R1,R2,R3\n\n"
        "MATERIAL\n  NAME=C30  IDES=C  M=2.4E-09\n    T=0  E=30000  U=.2\n\n"
        "FRAME SECTION\n  NAME=EBEAM  MAT=C30  SH=R  T=600,300\n\n"
        "FRAME\n  1  J=1,2  SEC=EBEAM  NSEG=4  ANG=0\n\n"
        "LOAD\n  NAME=DOWN  CSYS=0\n    TYPE=DISTRIBUTED SPAN\n      ADD=1  RD=0,1  U2=-5,-5\n"
        "  NAME=ACROSS  CSYS=0\n    TYPE=DISTRIBUTED SPAN\n      ADD=1  RD=0,1  U3=5,5\n\nEND\n");
    // Each row is the load case, the control direction and whether the case pushes that way. Both
    // cases have a row that must fail: reading U3 of ACROSS as global Z, for example, would
    // wrongly accept the last one.
    for (const auto& [lvec, dof, pushes] : {std::tuple{1, 3, true}, std::tuple{1, 1, false},
                                            std::tuple{2, 2, true}, std::tuple{2, 3, false}}) {
        Settings settings =
            settingsWith({"ANA_TYPE=2", "CTRL_NODE=2", "ANA_LVEC=" + std::to_string(lvec),
                          "CTRL_DOF=" + std::to_string(dof)});
        // Asks for the problem alone, without generating a script; an empty result means the
        // settings can be used.
        const auto problem = analysisProblem(model, settings);
        EXPECT_EQ(!problem, pushes) << "case " << lvec << ", direction " << dof;
        if (problem) {
            // Makes sure the refusal is about the load case and not, say, about the control node.
            EXPECT_EQ(problem->setting, "ANA_LVEC");
        }
    }
}

TEST(AnalysisChecks, TheMultipleSupportNodesMustExist) {
    Model model = checkedModel();
    model.NODES.rebuild(2);
    // With both remaining nodes held in U1, the warnings can only be about nodes that do not
    // exist.
    model.NODES[1].FIX[1] = model.NODES[2].FIX[1] = 1;
    // The masses lie along Y and Z, off the restrained U1. The damping modes of this analysis are
    // checked against the freedoms with mass, and too few would stop generation before there were
    // warnings to compare.
    model.NODES[1].M = model.NODES[2].M = {0, 0, 1, 1, 0, 0, 0};
    Settings settings;
    settings.ANA_TYPE = MULTIPLE_SUPPORT;
    EXPECT_EQ(GENOPENSEES(model, settings).warnings,
              (Lines{"the multiple-support template drives node 3, which the model does not have",
                     "the multiple-support template drives node 4, which the model does not "
                     "have"}));
}

TEST(AnalysisChecks, TheTargetNamesNoUnitWhenTheFileNamesNone) {
    Model model = checkedModel();
    // With no unit the message has to end at the number, without a trailing space.
    model.lengthUnit.clear();
    Settings settings;
    settings.ANA_TYPE = SINGLE_DISPLACEMENT_CONTROL;
    // PUSH has a load along X, the default control direction; DEAD would be refused.
    settings.ANA_LVEC = 2;
    // Node 6 is free; the default control node 1 is a support and would add a second warning.
    settings.CTRL_NODE = 6;
    EXPECT_EQ(GENOPENSEES(model, settings).warnings,
              Lines{"pushover target: node 6, direction 1, 10"});
}

}  // namespace
}  // namespace kavrin::test
