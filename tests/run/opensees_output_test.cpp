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
        // The words in any case, anywhere; their beginnings alone are none.
        {"fatal: out of memory", true},
        {"the step FaiLED at the end", true},
        {"eRRor", true},
        {"a warn, a fail, a fata, an erro and a Warnin", false},
        {"pushover", false},
        // What the step loop of a script with nonlinear materials prints.
        {"analysis stopped at step 37 of 100 (OpenSees's messages are in analysis.log)", true},
        {"analysis reached step 100 of 100", false},
        {"step 12 of 100 converged with ModifiedNewton", false},
        {"         OpenSees -- Open System For Earthquake Engineering Simulation", false},
        {"", false},
        // What real runs print when things go wrong.
        {"WARNING BandGenLinLapackSolver::solve() -factorization failed, matrix singular U(i,i) "
         "= 0, i= 24",
         true},
        {"ArpackSolver::Error with _saupd info = -9999", true},
        {"Domain::addSP_Constraint - cannot add as node already constrained in that dof by "
         "existing SP_Constraint",
         false},  // the WARNING line that follows it counts
        {"WARNING could not add SP_Constraint to domain using fix command - node may already be "
         "constrained",
         true},
        // What the switch from the static to the transient analysis prints (gravity followed by
        // a time history): the script gives the whole transient analysis anew just before.
        {"WARNING: analysis .. StaticAnalysis already exists => wipeAnalysis not invoked, "
         "problems may arise",
         false},
        {"WARNING: analysis .. TransientAnalysis already exists => wipeAnalysis not invoked, "
         "problems may arise",
         true},
        // OpenSeesPy warns of the dense eigen solver's speed without a line break: what follows
        // on its line is judged on its own.
        {"WARNING - the 'fullGenLapack' eigen solver is VERY SLOW. Consider using the default "
         "eigen solver.",
         false},
        {"WARNING - the 'fullGenLapack' eigen solver is VERY SLOW. Consider using the default "
         "eigen solver.Using DomainModalProperties - Developed by: Massimo Petracca",
         false},
        {"WARNING - the 'fullGenLapack' eigen solver is VERY SLOW. Consider using the default "
         "eigen solver.WARNING - the eigen analysis failed",
         true},
        // An OpenSeesPy script stopped by a command's error.
        {"opensees.OpenSeesError: See stderr output", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isProblemLine(c.line), c.problem) << c.line;
}

TEST(OpenSeesOutput, HeadingOfAFinishedRun) {
    struct Case {
        // In order: whether the program ended by itself, its exit status, the number of problems,
        // the seconds it ran and the number of recorder files.
        RunOutcome outcome;
        const char* heading;
        bool failed;
    };
    // The wording follows a priority. An abnormal end hides the status (the 9 is not shown),
    // problems are named together with the status, and time and file count appear only for a run
    // that succeeded. Both counts have a singular form, and seconds are rounded to one decimal:
    // 12.345 gives 12.3.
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
        // The verdict is tested apart from the text, since either could change without the other.
        EXPECT_EQ(runFailed(c.outcome), c.failed) << c.heading;
    }
}

}  // namespace
}  // namespace kavrin
