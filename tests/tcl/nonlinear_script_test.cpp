// Scripts of models whose materials yield, crack or crush: the uniaxial material lines, the
// rigid links that must not soften, the warnings, and the step loop that retries a step that
// does not converge and says how far each analysis got.
#include "harness_support.h"
#include "model/errors.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// A concrete column (fibres, bars of material 2), a rigid link and an elastic beam.
const char* const MODEL =
    "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N\n\n"
    "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=3000\n  3  X=500  Y=0  Z=3000\n"
    "  4  X=3000  Y=0  Z=3000\n\n"
    "RESTRAINT\n  ADD=1  DOF=U1,U2,U3,R1,R2,R3\n  ADD=4  DOF=U1,U2,U3,R1,R2,R3\n\n"
    "MASS\n  ADD=2  U1=1  U2=1  U3=1\n  ADD=3  U1=1  U2=1  U3=1\n\n"
    "MATERIAL\n  NAME=C30  IDES=C  M=2.4E-09\n    T=0  E=30000  U=.2\n"
    "  NAME=B500  IDES=S  M=7.85E-09\n    T=0  E=200000  U=.3\n\n"
    "FRAME SECTION\n  NAME=NCOL  MAT=C30  SH=R  T=400,400\n  NAME=RLINK  MAT=C30  SH=R  T=400,400\n"
    "  NAME=EBEAM  MAT=C30  SH=R  T=500,300\n\n"
    "FRAME\n  1  J=1,2  SEC=NCOL  NSEG=4  ANG=0\n  2  J=2,3  SEC=RLINK  NSEG=4  ANG=0  IREL=R2,R3\n"
    "  3  J=3,4  SEC=EBEAM  NSEG=4  ANG=0\n\n"
    "LOAD\n  NAME=DEAD  CSYS=0\n    TYPE=FORCE\n      ADD=2  UZ=-100000\n"
    "  NAME=PUSH  CSYS=0\n    TYPE=FORCE\n      ADD=2  UX=10000\n\nEND\n";

// The material types are set after the import, so a test can choose any pairing over the same
// geometry and loads. Material 1 is the concrete of all three sections, material 2 the steel of
// the bars.
Model nonlinearModel(int concrete = CONCRETE02, int steel = STEEL02) {
    Model model = importText(MODEL);
    model.MATS[1].TY = concrete;
    model.MATS[2].TY = steel;
    return model;
}

// Gravity in 4 steps under load case 1, then a push under case 2 in 10 steps of 1 mm at node 2.
// The run therefore has 14 steps, and the numbers in the failure tests below count through both
// parts.
Settings pushover() {
    Settings s;
    s.ANA_TYPE = GRAVITY_PUSHOVER;
    s.ANA_LCASE = 1;
    s.ANA_LVEC = 2;
    s.ANA_NSTEP = 4;
    s.CTRL_NODE = 2;
    s.CTRL_DISP = 1;
    s.DISP_NSTEP = 10;
    s.REBAR_MAT = 2;
    s.NUM_MODES = 2;
    return s;
}

TEST(NonlinearScript, MaterialLinesTakeTheParametersInOpenSeesOrder) {
    Model model = nonlinearModel();
    TMAT& c = model.MATS[1];
    // The values all differ, so two parameters written in the wrong order would show in the
    // expected line.
    c.fpc = -30, c.epsc0 = -0.002, c.fpcu = -6, c.epsU = -0.004, c.lambda = 0.1, c.ft = 3,
    c.Ets = 1500;
    TMAT& s = model.MATS[2];
    s.Fy = 500, s.E0 = 200000, s.b = 0.01, s.R0 = 18, s.cR1 = 0.925, s.cR2 = 0.15;
    Lines lines = GENOPENSEES(model, pushover()).lines;
    EXPECT_EQ(starting(lines, "uniaxialMaterial"),
              (Lines{"uniaxialMaterial Concrete02 1 -3.000E+001 -2.000E-003 -6.000E+000 "
                     "-4.000E-003 1.000E-001 3.000E+000 1.500E+003",
                     "uniaxialMaterial Steel02 2 5.000E+002 2.000E+005 1.000E-002 1.800E+001 "
                     "9.250E-001 1.500E-001",
                     // the rigid link's own elastic material: 11 x 100 + 1
                     "uniaxialMaterial Elastic 1101 3.000E+004"}));
    // The link between nodes 2 and 3 refers to its own elastic material 1101 in the three
    // rotations, not to concrete 1, which would let it soften once the concrete cracks or crushes.
    EXPECT_TRUE(has(lines, "element zeroLength 2 2 3 -mat 1101 1101 1101 -dir 4 5 6"));
    // Elastic elements keep taking E.
    EXPECT_EQ(starting(lines, "element elasticBeamColumn 3 ").size(), 1u);

    model.MATS[1].TY = CONCRETE01;
    model.MATS[2].TY = STEEL01;
    // Only the first two lines, those of the model's own materials, are compared below. A line for
    // the rigid link may follow them, as in the list above.
    const Lines materials = starting(GENOPENSEES(model, pushover()).lines, "uniaxialMaterial");
    EXPECT_EQ(
        Lines(materials.begin(), materials.begin() + 2),
        (Lines{"uniaxialMaterial Concrete01 1 -3.000E+001 -2.000E-003 -6.000E+000 -4.000E-003",
               "uniaxialMaterial Steel01 2 5.000E+002 2.000E+005 1.000E-002"}));
}

TEST(NonlinearScript, ElasticModelsKeepTheirScript) {
    // With both materials elastic nothing can soften, so the link uses material 1 itself and the
    // script has plain analyze lines, without the step procedure.
    Model elastic = nonlinearModel(ELASTIC, ELASTIC);
    Lines lines = GENOPENSEES(elastic, pushover()).lines;
    EXPECT_TRUE(has(lines, "element zeroLength 2 2 3 -mat 1 1 1 -dir 4 5 6"));
    EXPECT_TRUE(has(lines, "analyze 4"));
    EXPECT_TRUE(has(lines, "analyze 10"));
    EXPECT_TRUE(starting(lines, "proc ").empty());
    EXPECT_TRUE(starting(lines, "if {$ok").empty());
    // Steel bars alone make the analysis nonlinear too.
    Model bars = nonlinearModel(ELASTIC, STEEL01);
    // The concrete is elastic here and only the bars of the column can yield, yet the step
    // procedure must still be written.
    EXPECT_FALSE(starting(GENOPENSEES(bars, pushover()).lines, "proc kavrinAnalyze").empty());
}

TEST(NonlinearScript, WarnsWhereAChoiceDoesNotDoWhatItMaySeem) {
    Model model = nonlinearModel();
    Script script = GENOPENSEES(model, pushover());
    // The beam shares material C30 with the column. The column's fibres follow Concrete02, but the
    // elastic beam reads only E, and the warning says so.
    EXPECT_TRUE(
        has(script.warnings,
            "section EBEAM is an elastic element type: it takes only E of its material C30, "
            "not its Concrete02 behaviour"));
    // Shells take an isotropic elastic material whatever the model.
    Model slab = nonlinearModel();
    slab.AREASECS.rebuild(1);
    // The model has no shell that uses this section. Its reference to material 1 is enough to
    // bring the warning.
    slab.AREASECS[1] = TAREASEC{.THICK = 200, .TY = 1, .MAT = 1, .NAME = "SLAB"};
    EXPECT_TRUE(has(GENOPENSEES(slab, pushover()).warnings,
                    "shells and solids take only E and U of material C30: they stay elastic, not "
                    "Concrete02"));
    Model noForce = nonlinearModel();
    // The imported text does name a force unit, so it is cleared here to reach the warning.
    noForce.forceUnit = "";
    EXPECT_TRUE(has(GENOPENSEES(noForce, pushover()).warnings,
                    "nonlinear materials: the model file names no force unit: stresses are taken "
                    "in N/mm2"));
}

TEST(NonlinearScript, RefusesParametersThatMakeNoSense) {
    Model model = nonlinearModel();
    // Compression is negative for these materials, so a strength typed as a positive number is
    // refused before any script is returned.
    model.MATS[1].fpc = 30;
    try {
        GENOPENSEES(model, pushover());
        ADD_FAILURE() << "generated";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(),
                     "material C30: fpc must be below 0 (compression is negative), not 30");
    }
}

TEST(NonlinearScript, EveryAnalysisRunsThroughTheStepLoop) {
    struct Case {
        int type;
        // The expected lines that begin with the check of ok, in script order. Each part of an
        // analysis runs only if the one before it left ok at 0.
        Lines steps;
    };
    // The arguments of kavrinAnalyze are the step count, the time step if there is one, the
    // integrator, and the size of a step. Load control over 4 steps gives 1/4 = 2.500E-001. A size
    // of 0 marks steps that must not be divided into smaller ones.
    const Case cases[] = {
        {SINGLE_LOAD_CONTROL,
         {"if {$ok == 0} {set ok [kavrinAnalyze 4 {} {integrator LoadControl} 2.500E-001]}"}},
        {SINGLE_DISPLACEMENT_CONTROL,
         {"if {$ok == 0} {set ok [kavrinAnalyze 10 {} {integrator DisplacementControl 2 1} "
          "1.000E+000]}"}},
        // The gravity steps before a pushover are counted by the result readers: not divided.
        {GRAVITY_PUSHOVER,
         {"if {$ok == 0} {set ok [kavrinAnalyze 4 {} {} 0]}",
          "if {$ok == 0} {set ok [kavrinAnalyze 10 {} {integrator DisplacementControl 2 1} "
          "1.000E+000]}"}},
        {TIME_HISTORY, {"if {$ok == 0} {set ok [kavrinAnalyze 1000 {0.02} {} 0]}"}},
        {GRAVITY_TIME_HISTORY,
         {"if {$ok == 0} {set ok [kavrinAnalyze 4 {} {} 0]}",
          "if {$ok == 0} {set ok [kavrinAnalyze 1000 {0.02} {} 0]}"}},
        {MULTIPLE_SUPPORT, {"if {$ok == 0} {set ok [kavrinAnalyze 1000 {0.02} {} 0]}"}},
        {MODAL_ANALYSIS, {}},
    };
    // One folder serves all the cases: it holds the ground-motion files the dynamic scripts read,
    // and each run overwrites the script of the one before.
    ScriptFolder folder;
    for (const Case& c : cases) {
        Settings settings = pushover();
        settings.ANA_TYPE = c.type;
        Model model = nonlinearModel();
        Lines lines = GENOPENSEES(model, settings).lines;
        EXPECT_EQ(starting(lines, "if {$ok"), c.steps) << c.type;
        // No analysis may slip past the loop with a bare analyze line, as its failure would go
        // unnoticed.
        EXPECT_TRUE(starting(lines, "analyze ").empty()) << c.type;
        // The procedure is written once however many parts call it, and not at all for the modal
        // analysis, which takes no steps.
        EXPECT_EQ(starting(lines, "proc kavrinAnalyze").size(), c.steps.empty() ? 0u : 1u);
        // The generated text is also executed, so a Tcl error inside the procedure shows up even
        // where the compared lines are right.
        HarnessRun run = folder.run(lines);
        EXPECT_EQ(run.status, 0) << c.type << run.error;
    }
}

// The step loop in a Tcl interpreter whose analyze fails where a test says.
struct LoopRun {
    int status;
    // Standard output followed by the error stream, so a message is found whichever of the two it
    // went to.
    std::string output;
    std::string summary;
};

LoopRun runWithFailures(const Settings& settings, const std::string& failures) {
    Model model = nonlinearModel();
    Lines lines = GENOPENSEES(model, settings).lines;
    // The line of Tcl goes in front of the whole script, so the failure is arranged before the
    // first analyze. It sets a variable in the namespace ::os, which must exist by then, because
    // set does not create namespaces.
    lines.insert(lines.begin(), failures);
    TempDir dir;
    const std::string path = dir.file("script.tcl");
    writeTextFile(path, lines);
    ProcessResult result =
        runProcess(KAVRIN_TCLSH, {testsPath("tcl/harness/run_script.tcl"), path});
    size_t at = result.out.rfind("harness: ");
    // The 9 skipped characters are the length of "harness: ". Everything after them is kept, to
    // the end of the output. If the script broke off before the summary was printed, the summary
    // is empty.
    return {result.status, result.out + result.err,
            at == std::string::npos ? "" : result.out.substr(at + 9)};
}

TEST(NonlinearScript, AStepThatFailsIsRetriedAndAStopIsReported) {
    // Plain Newton fails at pushover step 3 (step 7 of the run): the initial tangent saves it.
    LoopRun retried = runWithFailures(pushover(), "set ::os::newtonFails {7}");
    EXPECT_EQ(retried.status, 0) << retried.output;
    EXPECT_NE(retried.output.find("analysis reached step 4 of 4"), std::string::npos);
    EXPECT_NE(retried.output.find("step 3 of 10 converged with Newton -initial"), std::string::npos)
        << retried.output;
    EXPECT_NE(retried.output.find("analysis reached step 10 of 10"), std::string::npos);
    // 4 gravity steps and 10 pushover steps make 14, so the failed attempt at step 7 is not
    // counted. The blank after the number keeps 14 from matching a longer one such as 140.
    EXPECT_NE(retried.summary.find("steps 14 "), std::string::npos) << retried.summary;

    // From the run's step 8 on nothing converges: after the substeps the pushover stops at its
    // step 4, and says so.
    LoopRun stopped = runWithFailures(pushover(), "set ::os::failFrom 8");
    // An analysis that stops early is reported in the output but does not make the script fail, so
    // the status stays 0.
    EXPECT_EQ(stopped.status, 0) << stopped.output;
    EXPECT_NE(stopped.output.find(
                  "analysis stopped at step 4 of 10 (OpenSees's messages are in analysis.log)"),
              std::string::npos)
        << stopped.output;
    EXPECT_EQ(stopped.output.find("analysis reached step 10"), std::string::npos);

    // A gravity that stops leaves the pushover unrun.
    LoopRun gravity = runWithFailures(pushover(), "set ::os::failFrom 2");
    // The second gravity step fails, so just one step is completed in the whole run. The summary
    // would show more had the pushover been started and made progress.
    EXPECT_NE(gravity.output.find("analysis stopped at step 2 of 4"), std::string::npos);
    EXPECT_NE(gravity.summary.find("steps 1 "), std::string::npos) << gravity.summary;
}

}  // namespace
}  // namespace kavrin::test
