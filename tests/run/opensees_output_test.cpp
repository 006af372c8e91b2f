#include "run/opensees_output.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

TEST(OpenSeesOutput, ProblemLines) {
    struct Case {
        const char* line;
        bool problem;
    };
    const Case cases[] = {
        {"WARNING integrator DisplacementControl node 1 dof 1 - Node does not exist", true},
        {"OpenSees > analyze failed, returned: -3 error flag", true},
        {"WARNING: CTestEnergyIncr::test() - failed to converge", true},
        {"FATAL ERROR: ran out of memory", true},
        {"Warning: something odd", true},
        {"StaticAnalysis::analyze() - the Algorithm Failed at step: 0", true},
        {"errors of a kind", true},
        {"pushover", false},
        {"         OpenSees -- Open System For Earthquake Engineering Simulation", false},
        {"", false},
        // What the switch from the static to the transient analysis prints.
        {"WARNING analysis Transient - no Integrator specified, ", false},
        {" TransientIntegrator default will be used", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isProblemLine(c.line), c.problem) << c.line;
}

TEST(OpenSeesOutput, HeadingOfAFinishedRun) {
    struct Case {
        RunOutcome outcome;
        const char* heading;
        bool failed;
    };
    const Case cases[] = {
        {{true, 0, 3, 2.04, 4}, "OpenSees ended with exit status 0 and reported 3 problems.", true},
        {{true, 0, 1, 2, 4}, "OpenSees ended with exit status 0 and reported 1 problem.", true},
        {{true, 2, 1, 2, 4}, "OpenSees ended with exit status 2 and reported 1 problem.", true},
        {{true, 3, 0, 2, 4}, "OpenSees ended with exit status 3.", true},
        {{false, 9, 0, 2, 0}, "OpenSees stopped abnormally (it crashed or was stopped).", true},
        {{true, 0, 0, 12.345, 5},
         "OpenSees ended with exit status 0 after 12.3 s; 5 recorder files appeared beside the "
         "script.",
         false},
        {{true, 0, 0, 0.04, 1},
         "OpenSees ended with exit status 0 after 0.0 s; 1 recorder file appeared beside the "
         "script.",
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runHeading(c.outcome), c.heading);
        EXPECT_EQ(runFailed(c.outcome), c.failed) << c.heading;
    }
}

}  // namespace
}  // namespace kavrin
