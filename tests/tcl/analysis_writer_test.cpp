/*
 * Runs small models through GENOPENSEES and compares the loading, analysis, modal and damping
 * lines of the script with expected text, exact to the blanks at line ends. Most tests start from
 * the model of loadedModel, change a few settings and pass both to analysis, which generates the
 * script and cuts away what comes before the recorder marker. Models and settings are passed by
 * value there, so one run leaves nothing behind for the next. The shared blocks DAMPING,
 * GROUND_MOTION_AND_TRANSIENT and MULTIPLE_SUPPORT are put together in the order in which each
 * analysis type must write them.
 */
#include "model/errors.h"
#include "script_test_support.h"

#include "model/local_axes.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// The marker line after which the compared part begins; it must match the script's own line to the
// letter.
const char* const RECORDER = "puts \"recorder\"";

// Seven nodes and two frames; case 1 "DEAD" and case 2 "PUSH" with loads of every kind; masses
// along X and Y at nodes 1 to 3 (six freedoms with mass: the default eigen solver finds 3 modes).
Model loadedModel() {
    Model model;
    model.NODES.rebuild(7);
    // The freedoms count from 1 and entry 0 is filler, so the two ones stand for X and Y: 3 nodes
    // x 2 = 6 masses, the number on which the choice of eigen solver turns in the modal and
    // damping tests.
    for (int n = 1; n <= 3; ++n)
        model.NODES[n].M = {0, 1, 1, 0, 0, 0, 0};
    model.FRAMES.rebuild(2);
    // Case numbers are indexes into this list: ANA_LCASE = 1 means DEAD and 2 means PUSH, with
    // entry 0 as filler.
    model.LOADCASES = {"", "DEAD", "PUSH"};
    model.LOADS.rebuild(7);
    // TY = 1 is a load on node NUM, written as a load line with all six components; TY = 2 is a
    // uniform load on frame NUM, written as an eleLoad line.
    model.LOADS[1] = TLOAD{.NUM = 7, .TY = 1, .LCASE = "DEAD", .F3 = -10};
    // DIR picks the place in beamUniform, whose order is Wy, Wz, Wx: DIR 1 goes to the third
    // value, DIR 2 to the second, and DIR 3 to the first with its sign turned, so that the 5 of
    // load 4 comes out as -5.
    model.LOADS[2] = TLOAD{.NUM = 1, .TY = 2, .LCASE = "DEAD", .DIR = 1, .F1 = 2.5};
    model.LOADS[3] = TLOAD{.NUM = 2, .TY = 2, .LCASE = "DEAD", .DIR = 2, .F1 = -20};
    model.LOADS[4] = TLOAD{.NUM = 2, .TY = 2, .LCASE = "DEAD", .DIR = 3, .F1 = 5};
    model.LOADS[5] =
        TLOAD{.NUM = 2, .TY = 2, .LCASE = "DEAD", .DIR = 0, .F1 = 5};  // no direction: no line
    model.LOADS[6] =
        TLOAD{.NUM = 3, .TY = 1, .LCASE = "dead", .F1 = 1};  // other case: letter case counts
    // The one load of PUSH: it must stay out of scripts for DEAD, and it is what the displacement
    // control test looks for.
    model.LOADS[7] = TLOAD{.NUM = 3, .TY = 1, .LCASE = "PUSH", .F1 = 1000, .F6 = 2};
    return model;
}

// The lines after the recorder marker, with the node recorders left out.
Lines analysis(Model model, Settings settings) {
    // The node recorders are written after the marker, so left on they would stand in front of the
    // lines the tests compare.
    settings.REC_NODE_DISP = 0;
    Lines lines = GENOPENSEES(model, settings).lines;
    return between(lines, RECORDER);
}

TEST(AnalysisWriter, LoadControlExampleWithEveryKindOfLoad) {
    // The defaults give load control of case 1 in 100 steps, hence the load factor step 1 / 100 =
    // 1.000E-002. Zeros are written out in full in a load line but as a plain 0 in beamUniform.
    EXPECT_EQ(analysis(loadedModel(), Settings{}),
              (Lines{"puts \"loading\"", "## Load Case = DEAD", "pattern Plain 1 Linear {",
                     "load 7 0.000E+000 0.000E+000 -1.000E+001 0.000E+000 0.000E+000 0.000E+000",
                     "eleLoad -ele 1 -type -beamUniform 0 0 2.500E+000",
                     "eleLoad -ele 2 -type -beamUniform 0 -2.000E+001 0",
                     "eleLoad -ele 2 -type -beamUniform -5.000E+000 0 0", "}", "puts \"analysis\"",
                     "constraints Plain", "numberer Plain", "system BandGeneral",
                     "test EnergyIncr 1.0e-6 200", "algorithm Newton",
                     "integrator LoadControl 1.000E-002", "analysis Static", "analyze 100"}));
    Settings settings;
    // A step count that does not divide evenly shows the rounding: 1 / 3 becomes 3.333E-001 with
    // four significant digits.
    settings.ANA_NSTEP = 3;
    EXPECT_TRUE(has(analysis(loadedModel(), settings), "integrator LoadControl 3.333E-001"));
}

// The load vector is projected on each local axis. For the 3:4 beam the axis is (0.8, 0, 0.6) and
// local z is (-0.6, 0, 0.8), so -10 along Z gives Wx = -6 and Wz = -8. At 30 degrees local y is
// (0, 0.866, 0.5), which gives Wy = -5 and Wz = -8.66.
TEST(AnalysisWriter, LoadsAlongGlobalAxesAreSplitAlongTheElementsLocalAxes) {
    // Frames from node 1 at the origin to nodes 2..: (a) along X, (b) along X turned by 30 degrees,
    // (c) inclined 3:4 in the X-Z plane, (d) a column; loads of -10 along global Z, of 10 along X.
    struct Case {
        const char* what;
        // Coordinates of node 2, the far end of the frame, and the turn about the frame's own axis
        // in degrees.
        double x, y, z, ang;
        // Global direction of the load: 1, 2 or 3 for X, Y or Z.
        int gdir;
        double f1;
        const char* line;
    } cases[] = {
        {"beam along X, ANG 0", 6000, 0, 0, 0, 3, -10,
         "eleLoad -ele 1 -type -beamUniform 0 -1.000E+001 0"},
        {"beam along Y, ANG 0", 0, 6000, 0, 0, 3, -10,
         "eleLoad -ele 1 -type -beamUniform 0 -1.000E+001 0"},
        // local z = (0, -sin 30, cos 30) as the geomTransf writes it (0.000 -0.500 0.866)
        {"beam along X, ANG 30", 6000, 0, 0, 30, 3, -10,
         "eleLoad -ele 1 -type -beamUniform -5.000E+000 -8.660E+000 0"},
        {"beam inclined 3:4", 4800, 0, 3600, 0, 3, -10,
         "eleLoad -ele 1 -type -beamUniform 0 -8.000E+000 -6.000E+000"},
        {"column, along X", 0, 0, 6000, 0, 1, 10,
         "eleLoad -ele 1 -type -beamUniform 0 1.000E+001 0"},
        {"beam along X, along Y", 6000, 0, 0, 0, 2, 10,
         "eleLoad -ele 1 -type -beamUniform 1.000E+001 0 0"},
    };
    for (const Case& c : cases) {
        Model model;
        model.NODES.rebuild(2);
        place(model, 2, c.x, c.y, c.z);
        model.MATS.rebuild(1);
        // The numbers agree with each other as isotropic elastic constants: 30000 / (2 x (1 +
        // 0.2)) = 12500.
        model.MATS[1] = TMAT{"C", ELASTIC, 30000, 0.2, 12500};
        model.SECTIONS.rebuild(1);
        model.SECTIONS[1].TY = ELASTIC_BEAM_COLUMN;
        model.SECTIONS[1].MAT = 1;
        // The writer accepts 1, 2 or 3 here and refuses a section with 0.
        model.SECTIONS[1].GEO_TRANSF = 1;
        model.FRAMES.rebuild(1);
        TFRAME& frame = model.FRAMES[1];
        frame.SECNUM = 1, frame.I = 1, frame.J = 2, frame.ANG = c.ang;
        // This model is built by hand, so the frame's local axes are worked out here; the end
        // points and the angle must be the ones given to node 2 and to the frame above.
        CAL_TRANSF(0, 0, 0, c.x, c.y, c.z, c.ang, frame.TX, frame.TY, frame.TZ);
        model.LOADCASES = {"", "DEAD"};
        model.LOADS.rebuild(1);
        // GDIR has to win over DIR: for the inclined beam DIR = 2 alone would put the whole -10
        // into Wz, whereas the expected line splits it. With DIR = 0 a line is still written,
        // because GDIR gives the direction.
        model.LOADS[1] = TLOAD{.NUM = 1, .TY = 2, .LCASE = "DEAD", .DIR = c.gdir == 3 ? 2 : 0,
                               .F1 = c.f1, .GDIR = c.gdir};
        EXPECT_EQ(starting(analysis(model, Settings{}), "eleLoad"), Lines{c.line}) << c.what;
    }
}

TEST(AnalysisWriter, DisplacementControlAndGravityPushover) {
    Settings settings;
    settings.ANA_TYPE = 2;
    settings.ANA_LCASE = 1;
    settings.ANA_LVEC = 2;
    settings.CTRL_NODE = 3;
    settings.CTRL_DOF = 6;
    settings.CTRL_DISP = -0.25;
    settings.DISP_NSTEP = 40;
    // Kept apart from the marker line in front of it, because type 3 writes the same 13 lines
    // after a different marker.
    const Lines push = {"## Load Case = PUSH",
                        "pattern Plain 2 Linear {",
                        "load 3 1.000E+003 0.000E+000 0.000E+000 0.000E+000 0.000E+000 2.000E+000",
                        "}",
                        "puts \"analysis\"",
                        "constraints Plain",
                        "numberer Plain",
                        "system BandGeneral",
                        "test EnergyIncr 1.0e-6 200",
                        "algorithm Newton",
                        "integrator DisplacementControl 3 6 -2.500E-001",
                        "analysis Static",
                        "analyze 40"};
    Lines expected = {"puts \"loading\""};
    expected.insert(expected.end(), push.begin(), push.end());
    EXPECT_EQ(analysis(loadedModel(), settings), expected);

    // The same settings with type 3: ANA_LCASE now counts as the gravity case, and the pushover
    // lines follow it unchanged.
    settings.ANA_TYPE = 3;
    Lines sequence = analysis(loadedModel(), settings);
    EXPECT_EQ(sequence.front(), "puts \"gravity\"");
    // Gravity is held at its full value before the pushover pattern starts.
    EXPECT_EQ(Lines(sequence.end() - 16, sequence.end() - 13),
              (Lines{"analyze 100", "loadConst -time 0.0", "puts \"pushover\""}));
    // The offset 13 is the number of lines in push, and 16 above adds the three lines before them;
    // both must change if push grows or shrinks.
    EXPECT_EQ(Lines(sequence.end() - 13, sequence.end()), push);
    // Gravity is the one stage that is held; nothing follows the pushover that would need its
    // loads kept.
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "loadConst -time 0.0"), 1);
}

TEST(AnalysisWriter, CaseNumbersThatNameNoCase) {
    Model model = loadedModel();
    model.LOADS[1].LCASE = "";  // read before the first case line
    // Two cases exist, so 0 lies below the first and 3 beyond the last. Both still give a heading
    // and a pattern with the number asked for, closed at once without a load in it.
    for (int c : {0, 3}) {
        Settings settings;
        settings.ANA_LCASE = c;
        Lines lines = analysis(model, settings);
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
                  (Lines{"puts \"loading\"", "## Load Case = ",
                         "pattern Plain " + std::to_string(c) + " Linear {", "}"}))
            << "case " << c;
    }
}

// In Tcl a backslash at the end of a comment carries the comment on to the next line, which here
// would swallow the opening of the pattern. An odd run of them at the end therefore loses one, so
// three become two, while backslashes inside the name stay.
TEST(AnalysisWriter, CaseNamesCannotContinueTheirComment) {
    struct Case {
        const char* name;
        const char* comment;
    };
    const Case cases[] = {
        {"DEAD\\", "## Load Case = DEAD"},
        {"DEAD\\\\", "## Load Case = DEAD\\\\"},  // an even run continues nothing
        {"DEAD\\\\\\", "## Load Case = DEAD\\\\"},
        {"\\", "## Load Case = "},
        {"DE\\AD", "## Load Case = DE\\AD"},
    };
    for (const auto& c : cases) {
        Model model = loadedModel();
        model.LOADCASES[1] = c.name;
        // The load is renamed with its case: matching uses the full name, and only the text of the
        // comment is shortened. The loads still named DEAD no longer belong to case 1.
        model.LOADS[1].LCASE = c.name;
        Lines lines = analysis(model, Settings{});
        EXPECT_EQ(lines[1], c.comment) << c.name;
        EXPECT_EQ(lines[3],
                  "load 7 0.000E+000 0.000E+000 -1.000E+001 0.000E+000 0.000E+000 0.000E+000")
            << c.name;
    }
}

TEST(AnalysisWriter, ModalAnalysisAsksForTheModesOfTheSetting) {
    Model model = loadedModel();
    Settings settings;
    settings.ANA_TYPE = 4;
    settings.NUM_MODES = 3;  // Arpack works in 2 x 3 vectors: the six masses hold them
    // Called directly and not through analysis, since the recorder line belongs to what is
    // compared here.
    Script script = GENOPENSEES(model, settings);
    EXPECT_EQ(between(script.lines, RECORDER),
              (Lines{"recorder Node -file node0.out -time -nodeRange 1 7 -dof 1 2 3 disp",
                     "set numModes 3", "set lambda [eigen  $numModes]",
                     "set period \"Periods.txt\"", "set Periods [open $period \"w\"]",
                     "puts $Periods \" $lambda\"", "close $Periods",
                     "modalProperties -file \"ModalProperties.txt\"", "record"}));
    EXPECT_EQ(script.warnings, Lines{});

    // With 4 modes Arpack would stop ("Could not build an Arnoldi factorization"): the dense
    // solver finds as many as there are masses. With more the model has no more to give, and
    // its mode shapes are recorded for those it has.
    settings.REC_MODAL = -1;
    // 4 is the first count past the limit, as 2 x 4 = 8 vectors exceed six masses; 6 asks for just
    // what the model has; 12 is cut back to 6.
    for (int modes : {4, 6, 12}) {
        settings.NUM_MODES = modes;
        script = GENOPENSEES(model, settings);
        const Lines lines = between(script.lines, RECORDER);
        EXPECT_TRUE(has(lines, "set lambda [eigen -fullGenLapack $numModes]")) << modes;
        EXPECT_TRUE(has(lines, "set numModes " + std::to_string(std::min(modes, 6)))) << modes;
        // One recorder line is expected for each mode that is found, not for each one asked for.
        EXPECT_EQ(starting(lines, "recorder Node -file eigen").size(), size_t(std::min(modes, 6)));
    }
}

// Rayleigh damping fitted to the ratio xDamp at two modes. With omegas of 10 and 30 and a ratio of
// 0.05, alphaM is 0.05 x 2 x 300 / 40 = 0.75 and betaKcurr is 0.1 / 40 = 0.0025; at omega 10 that
// gives 0.75 / 20 + 0.0025 x 10 / 2 = 0.05 again. DampingFollowsItsSettings cuts lines out of this
// block by position, so keep their order and number.
const Lines DAMPING = {
    " ",
    "set xDamp 0.05;",
    "set nEigenI 1;",
    "set nEigenJ 2;",
    "set lambdaN [eigen [expr $nEigenJ]];",
    "set lambdaI [lindex $lambdaN [expr $nEigenI-1]];",
    "set lambdaJ [lindex $lambdaN [expr $nEigenJ-1]];",
    "set omegaI [expr pow($lambdaI,0.5)]; ",
    "set omegaJ [expr pow($lambdaJ,0.5)];",
    "set alphaM [expr $xDamp*(2*$omegaI*$omegaJ)/($omegaI+$omegaJ)]; ",
    "set betaKcurr [expr 2.*$xDamp/($omegaI+$omegaJ)];   ",
    "rayleigh $alphaM $betaKcurr 0 0  ",
    "  ",
};

// The tag is raised before its first use, so the motion takes 1002 for both its time series and
// its pattern, clear of the pattern 1 that a gravity stage may have defined before it. The 1000
// steps of 0.02 cover 20 units of time.
const Lines GROUND_MOTION_AND_TRANSIENT = {
    "set IDloadTag 1001;",
    "set iGMfile \"GMX.txt\";",
    "set iGMdirection \"1\"; ",
    "set iGMfact \"0.1\";  ",
    "set dt 0.02;   ",
    "foreach GMdirection $iGMdirection GMfile $iGMfile GMfact $iGMfact { ",
    "incr IDloadTag; ",
    "set GMfatt [expr 1*$iGMfact];  ",
    "timeSeries Path $IDloadTag -dt $dt -filePath $iGMfile -factor $GMfatt;",
    "pattern UniformExcitation  $IDloadTag  $GMdirection -accel  $IDloadTag; ",
    "}  ",
    "  ",
    "constraints Transformation; ",
    "numberer Plain;  ",
    "system UmfPack; ",
    "test EnergyIncr 1.0e-4 200; ",
    "algorithm Newton ",
    "integrator Newmark 0.5 0.25 ",
    "analysis Transient",
    "analyze 1000 0.02",
};

// Displacement histories are imposed at the supports in place of one acceleration for the whole
// base: nodes 1 and 3 follow motion 1, nodes 2 and 4 motion 2, each along direction 1. The time
// series come first because the groundMotion lines refer to them by tag.
const Lines MULTIPLE_SUPPORT = {
    "set iGMfile \"DM1X.txt\"; ",
    "set iGMfact \"1\";",
    "set dt 0.02;",
    "timeSeries Path 1 -dt $dt -filePath $iGMfile -factor $iGMfact;",
    "  ",
    "set iGMfile \"DM1X.txt\";",
    "set iGMfact \"1\";",
    "set dt 0.02; ",
    "timeSeries Path 2 -dt $dt -filePath $iGMfile -factor $iGMfact;",
    "  ",
    "pattern MultiSupport  1   { ",
    "    groundMotion 1 Plain -disp 1",
    "    imposedMotion 1 1 1  ",
    "    imposedMotion 3 1 1  ",
    " }",
    "pattern MultiSupport  2   {",
    "    groundMotion 2 Plain -disp 2",
    "    imposedMotion 2 1 2 ",
    "    imposedMotion 4 1 2 ",
    " }",
    "  ",
    "constraints Transformation;",
    "numberer Plain; ",
    "system UmfPack;  ",
    "test EnergyIncr 1.0e-4 200; ",
    "algorithm Newton ",
    "integrator Newmark 0.5 0.25",
    "analysis Transient",
    "analyze 1000 0.02 ",
};

Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Types 5 and 7 share the damping block and differ in what follows it; type 6 is type 5 with a
// static gravity stage in front.
TEST(AnalysisWriter, DynamicTemplatesLineByLine) {
    Settings settings;
    settings.REC_NODE_DISP = 0;
    settings.ANA_TYPE = 5;
    EXPECT_EQ(analysis(loadedModel(), settings), concat({DAMPING, GROUND_MOTION_AND_TRANSIENT}));
    settings.ANA_TYPE = 7;
    EXPECT_EQ(analysis(loadedModel(), settings), concat({DAMPING, MULTIPLE_SUPPORT}));

    settings.ANA_TYPE = 6;
    settings.ANA_NSTEP = 4;
    // With 4 steps the load factor step is 1 / 4 = 2.500E-001. The closing loadConst keeps the
    // gravity loads on and sets the time back to zero, so the ground motion starts at its
    // beginning.
    Lines gravity = {"puts \"gravity\"",
                     "## Load Case = DEAD",
                     "pattern Plain 1 Linear {",
                     "load 7 0.000E+000 0.000E+000 -1.000E+001 0.000E+000 0.000E+000 0.000E+000",
                     "eleLoad -ele 1 -type -beamUniform 0 0 2.500E+000",
                     "eleLoad -ele 2 -type -beamUniform 0 -2.000E+001 0",
                     "eleLoad -ele 2 -type -beamUniform -5.000E+000 0 0",
                     "}",
                     "puts \"analysis\"",
                     "constraints Plain",
                     "numberer Plain",
                     "system BandGeneral",
                     "test EnergyIncr 1.0e-6 200",
                     "algorithm Newton",
                     "integrator LoadControl 2.500E-001",
                     "analysis Static",
                     "analyze 4",
                     "loadConst -time 0.0"};
    EXPECT_EQ(analysis(loadedModel(), settings),
              concat({gravity, DAMPING, GROUND_MOTION_AND_TRANSIENT}));

    // A type the writer does not know writes no script at all.
    settings.ANA_TYPE = 8;
    // A named model is needed because generation takes it by reference and may update it.
    Model model = loadedModel();
    try {
        GENOPENSEES(model, settings);
        ADD_FAILURE() << "type 8 was written";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "ANA_TYPE must be from 1 to 7, not 8");
    }
}

// The damping block of each choice: the ratio and the anchored modes, the stiffness the
// Rayleigh part takes, modal damping, and the dense eigen solver where the masses are too few.
TEST(AnalysisWriter, DampingFollowsItsSettings) {
    const Lines rayleighFactors(DAMPING.begin() + 5, DAMPING.begin() + 10);
    // Builds a full Rayleigh block of 13 lines: five that carry the settings, the five fixed ones,
    // the two of the chosen stiffness and the closing blank line.
    auto rayleigh = [&](const char* ratio, const char* i, const char* j, const char* eigen,
                        Lines stiffness) {
        Lines lines = {" ", std::string("set xDamp ") + ratio + ";",
                       std::string("set nEigenI ") + i + ";", std::string("set nEigenJ ") + j + ";",
                       eigen};
        lines.insert(lines.end(), rayleighFactors.begin(), rayleighFactors.end());
        lines.insert(lines.end(), stiffness.begin(), stiffness.end());
        lines.push_back("  ");
        return lines;
    };
    // The form without a solver option; it holds up to mode 3 here, as 2 x 3 vectors just fit the
    // six masses.
    const char* const arpack = "set lambdaN [eigen [expr $nEigenJ]];";
    struct Case {
        const char* what;
        // Settings as NAME=VALUE texts, applied on top of the defaults.
        std::vector<std::string> set;
        Lines damping;
    };
    // DAMP_STIFFNESS moves the beta factor along the arguments of rayleigh: second place for the
    // current stiffness, third for the initial one, fourth for the last committed one. The solver
    // follows the highest mode needed, so J = 4 calls for the dense one.
    const Case cases[] = {
        {"the default", {}, DAMPING},
        {"3 % at modes 1 and 3 on the initial stiffness",
         {"DAMP_RATIO=0.03", "DAMP_MODE_J=3", "DAMP_STIFFNESS=2"},
         rayleigh("0.03", "1", "3", arpack,
                  {"set betaKinit [expr 2.*$xDamp/($omegaI+$omegaJ)];   ",
                   "rayleigh $alphaM 0 $betaKinit 0  "})},
        {"at modes 2 and 3 on the last committed stiffness",
         {"DAMP_MODE_I=2", "DAMP_MODE_J=3", "DAMP_STIFFNESS=3"},
         rayleigh("0.05", "2", "3", arpack,
                  {"set betaKcomm [expr 2.*$xDamp/($omegaI+$omegaJ)];   ",
                   "rayleigh $alphaM 0 0 $betaKcomm  "})},
        {"modes 1 and 4 need more masses than Arpack has: the dense solver",
         {"DAMP_MODE_J=4"},
         rayleigh("0.05", "1", "4", "set lambdaN [eigen -fullGenLapack [expr $nEigenJ]];",
                  {"set betaKcurr [expr 2.*$xDamp/($omegaI+$omegaJ)];   ",
                   "rayleigh $alphaM $betaKcurr 0 0  "})},
        {"modal damping of 2 % on the first 3 modes",
         {"DAMP_TYPE=2", "DAMP_RATIO=0.02", "DAMP_MODES=3"},
         {" ", "set xDamp 0.02;", "set nModes 3;", "set lambdaN [eigen $nModes];",
          "modalDamping $xDamp", "  "}},
        {"modal damping of all six modes",
         {"DAMP_TYPE=2", "DAMP_MODES=6"},
         {" ", "set xDamp 0.05;", "set nModes 6;", "set lambdaN [eigen -fullGenLapack $nModes];",
          "modalDamping $xDamp", "  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Type 6 is left out because its script opens with the gravity stage, not with the damping
        // block compared here.
        for (int type : {5, 7}) {
            Settings settings = settingsWith(c.set);
            settings.ANA_TYPE = type;
            const Lines lines = analysis(loadedModel(), settings);
            // This must stop the test, since a shorter script would send the iterator below past
            // its end.
            ASSERT_GE(lines.size(), c.damping.size());
            EXPECT_EQ(Lines(lines.begin(), lines.begin() + long(c.damping.size())), c.damping)
                << "type " << type;
        }
    }
}

}  // namespace
}  // namespace kavrin::test
