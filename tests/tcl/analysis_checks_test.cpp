#include "model/errors.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// Six nodes, node 1 a full support, nodes 2 and 3 restrained in U1 only, masses along X and Y at
// nodes 4 to 6; cases DEAD and PUSH with loads and EMPTY without; a model in millimetres.
Model checkedModel() {
    Model model;
    model.lengthUnit = "mm";
    model.NODES.rebuild(6);
    for (int n = 4; n <= 6; ++n)
        model.NODES[n].M = {0, 1, 1, 0, 0, 0, 0};
    model.NODES[1].FIX = {0, 1, 1, 1, 1, 1, 1};
    model.NODES[2].FIX = {0, 1, 0, 0, 0, 0, 0};
    model.NODES[3].FIX = {0, 1, 0, 0, 0, 0, 0};
    model.LOADCASES = {"", "DEAD", "PUSH", "EMPTY"};
    model.LOADS.rebuild(3);
    model.LOADS[1] = TLOAD{.NUM = 6, .TY = 1, .LCASE = "DEAD", .F3 = -10};
    model.LOADS[2] = TLOAD{.NUM = 6, .TY = 1, .LCASE = "PUSH", .F1 = 10};
    model.LOADS[3] = TLOAD{.NUM = 6, .TY = 0, .LCASE = "EMPTY"};  // no load of a known kind
    return model;
}

struct Case {
    const char* what;
    std::vector<std::string> set;  // NAME=VALUE
    Lines warnings;
};

TEST(AnalysisChecks, WarnBeforeTheScriptRuns) {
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
        {"displacement control of a node the model lacks, with no case",
         {"ANA_TYPE=2", "ANA_LVEC=0", "CTRL_NODE=7", "CTRL_DOF=2"},
         {"load case ANA_LVEC = 0 names no load case of the model (it has 3)",
          "control node 7 is not a node of the model (it has 6 nodes)",
          "pushover target: node 7, direction 2, 10 mm"}},
        {"a restraint in another direction does not matter",
         {"ANA_TYPE=2", "ANA_LVEC=2", "CTRL_NODE=2", "CTRL_DOF=3", "CTRL_DISP=-2"},
         {"pushover target: node 2, direction 3, -200 mm"}},
        {"the multiple-support template's nodes",
         {"ANA_TYPE=7"},
         {"the multiple-support template drives node 4 in U1, but node 4 is not restrained in U1"}},
        {"time history has nothing to check", {"ANA_TYPE=5"}, {}},
        {"a modal analysis of more modes than the masses give",
         {"ANA_TYPE=4", "NUM_MODES=7"},
         {"NUM_MODES is 7 but the model has mass on only 6 freedoms, so it has 6 modes: the "
          "script computes those 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model = checkedModel();
        EXPECT_EQ(GENOPENSEES(model, settingsWith(c.set)).warnings, c.warnings);
    }
}

// Modes beyond those the masses give (six freedoms with mass in the checked model) and damping
// modes that contradict each other stop generation, naming both numbers.
struct Refusal {
    const char* what;
    std::vector<std::string> set;  // NAME=VALUE
    const char* message;
};

TEST(AnalysisChecks, ModesTheMassesCannotGiveAreRefused) {
    const Refusal cases[] = {
        {"Rayleigh damping anchored beyond the masses",
         {"ANA_TYPE=5", "DAMP_MODE_J=7"},
         "DAMP_MODE_J is 7 but the model has mass on only 6 freedoms, so it has 6 modes"},
        {"Rayleigh damping anchored beyond NUM_MODES",
         {"ANA_TYPE=6", "NUM_MODES=3", "DAMP_MODE_J=4"},
         "DAMP_MODE_J is 4, above NUM_MODES (3)"},
        {"Rayleigh damping anchored twice at one mode",
         {"ANA_TYPE=7", "DAMP_MODE_I=2", "DAMP_MODE_J=2"},
         "DAMP_MODE_J (2) must be above DAMP_MODE_I (2)"},
        {"modal damping of the default 12 modes",
         {"ANA_TYPE=5", "DAMP_TYPE=2"},
         "DAMP_MODES is 12 but the model has mass on only 6 freedoms, so it has 6 modes"},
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
            ADD_FAILURE() << "generated";
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The damping's modes are not those of a static analysis.
    Model model = checkedModel();
    Settings settings;
    settings.NUM_MODES = 1;
    EXPECT_NO_THROW(GENOPENSEES(model, settings));
}

TEST(AnalysisChecks, TheMultipleSupportNodesMustExist) {
    Model model = checkedModel();
    model.NODES.rebuild(2);
    model.NODES[1].FIX[1] = model.NODES[2].FIX[1] = 1;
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
    model.lengthUnit.clear();
    Settings settings;
    settings.ANA_TYPE = SINGLE_DISPLACEMENT_CONTROL;
    settings.ANA_LVEC = 2;
    settings.CTRL_NODE = 6;
    EXPECT_EQ(GENOPENSEES(model, settings).warnings,
              Lines{"pushover target: node 6, direction 1, 10"});
}

}  // namespace
}  // namespace kavrin::test
