// Python scripts (SCRIPT_LANGUAGE 2): the same blocks as the Tcl script, spelled for OpenSeesPy,
// and every script of every analysis, element and option a valid Python file.
#include "model/errors.h"
#include "script_test_support.h"
#include "tcl/moment_curvature_script.h"
#include "tcl/script_damping.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

Settings inPython(Settings settings = Settings{}) {
    settings.SCRIPT_LANGUAGE = 2;
    return settings;
}

Model fixture(const std::string& name) {
    return importText(readBytes(fixturePath(name)));
}

// Writes SCRIPT as NAME.py into DIR and checks that Python compiles it.
void expectCompiles(const TempDir& dir, const std::string& name, const Lines& script) {
    const std::string path = dir.write(name + ".py", joinCrLf(script));
    EXPECT_EQ(pythonCompileProblem(path), "") << name;
}

TEST(PythonScript, ModelOfOneNodeGivesTheBareScript) {
    Model model;
    model.NODES.rebuild(1);
    Settings settings = inPython();
    settings.REC_NODE_DISP = 0;
    const Lines expected = {
        "import openseespy.opensees as ops",
        "ops.wipe()",
        "print('System')",
        "ops.model('basic', '-ndm', 3, '-ndf', 6)",
        "print('restraint')",
        "ops.node(1, 0, 0, 0)",
        "print('rigidDiaphragm')",
        "print('mass')",
        "print('node')",
        "print('Equal DOF')",
        "print('material')",
        "",
        "print('transformation')",
        "print('element')",
        "print('shell element')",
        "print('SOLID element')",
        "print('recorder')",
        "print('loading')",
        "## Load Case =",
        // OpenSeesPy's patterns take their time series by its tag.
        "ops.timeSeries('Linear', 1)",
        "ops.pattern('Plain', 1, 1)",
        "print('analysis')",
        "ops.constraints('Plain')",
        "ops.numberer('Plain')",
        "ops.system('BandGeneral')",
        "ops.test('EnergyIncr', 1.0e-6, 200)",
        "ops.algorithm('Newton')",
        "ops.integrator('LoadControl', 1.000E-002)",
        "ops.analysis('Static')",
        "ops.analyze(100)",
    };
    const Script script = GENOPENSEES(model, settings);
    EXPECT_EQ(script.lines, expected);
    EXPECT_EQ(script.warnings,
              Lines{"load case ANA_LCASE = 1 names no load case of the model (it has 0)"});
}

// Every analysis type, elastic and with a material that yields (the step loop), on the 3D frame
// with two rigid diaphragms: a valid Python file whose analyses start anew where OpenSeesPy
// would keep an earlier one's constraint handler.
TEST(PythonScript, EveryAnalysisTypeIsAValidPythonFile) {
    TempDir dir;
    for (int type = 1; type <= 7; ++type)
        for (bool yielding : {false, true}) {
            const std::string name = "type" + std::to_string(type) + (yielding ? "-yielding" : "");
            SCOPED_TRACE(name);
            Model model = fixture("opensees/frame3d.s2k");
            if (yielding) model.MATS[1].TY = CONCRETE01;
            const Settings settings =
                inPython(settingsWith({"ANA_TYPE=" + std::to_string(type), "ANA_LVEC=2",
                                       "CTRL_NODE=14", "NUM_MODES=2", "REC_MODAL=-1"}));
            const Lines lines = GENOPENSEES(model, settings).lines;
            expectCompiles(dir, name, lines);
            const auto wipes = std::count(lines.begin(), lines.end(), "ops.wipeAnalysis()");
            EXPECT_EQ(wipes, type == 3 || type == 6 ? 1 : 0);
            EXPECT_EQ(has(lines, "def kavrinAnalyze(n, dt, integrator, increment):"),
                      yielding && type != 4);
            for (const std::string& line : lines)
                EXPECT_FALSE(line.starts_with("set ") || line.find('$') != std::string::npos)
                    << line;
        }
}

TEST(PythonScript, TheStepLoopDividesAStepThroughItsIntegratorsWords) {
    Model model = fixture("opensees/frame3d.s2k");
    model.MATS[1].TY = CONCRETE01;
    const Lines lines = GENOPENSEES(model, inPython(settingsWith({"ANA_TYPE=3", "ANA_LVEC=2",
                                                                  "CTRL_NODE=14"})))
                            .lines;
    EXPECT_EQ(starting(lines, "    ok = kavrinAnalyze("),
              (Lines{"    ok = kavrinAnalyze(100, None, None, 0)",
                     "    ok = kavrinAnalyze(100, None, ('DisplacementControl', 14, 1,), "
                     "1.000E-001)"}));
    const Lines transient =
        GENOPENSEES(model, inPython(settingsWith({"ANA_TYPE=5", "GM_NSTEP=200"}))).lines;
    EXPECT_EQ(starting(transient, "    ok = kavrinAnalyze("),
              Lines{"    ok = kavrinAnalyze(200, 0.02, None, 0)"});
}

// Each element type (the displacement-based one with an integration of its own), aggregated
// sections, both shell elements, solids, rigid links, confined cores, nonlinear materials, every
// damping and a copied record: valid Python files.
TEST(PythonScript, EveryElementSectionAndOptionIsAValidPythonFile) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* model;
        std::vector<std::string> settings;
    };
    const Case cases[] = {
        {"every-element", "opensees/every_element.s2k", {"REC_SEC_DEFORM=-1"}},
        {"aggregated", "opensees/every_element.s2k", {"SEC_AGGREGATOR=-1", "REC_ELE_FORCE=-1"}},
        {"MITC4", "opensees/shell_strip.s2k", {"REC_FILE_MODE=1"}},
        {"NLDKGQ", "opensees/shell_strip.s2k", {"SHELL_ELEM_TYPE=1"}},
        {"solids", "tables/building.s2k", {}},
        {"link", "opensees/rigid_link.s2k", {}},
        {"digits", "opensees/axial_cantilever.s2k", {"NUM_DIGITS=17"}},
        {"initial", "opensees/damped_frame.s2k", {"ANA_TYPE=5", "DAMP_STIFFNESS=2"}},
        {"committed", "opensees/damped_frame.s2k", {"ANA_TYPE=7", "DAMP_STIFFNESS=3"}},
        {"modal-damping", "opensees/damped_frame.s2k",
         {"ANA_TYPE=6", "DAMP_TYPE=2", "DAMP_MODES=3"}},
        {"record", "opensees/damped_frame.s2k",
         {"ANA_TYPE=5", "GM_FILE=" + fixturePath("frame3/pulse.AT2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model model = fixture(c.model);
        const Script script = GENOPENSEES(model, inPython(settingsWith(c.settings)));
        expectCompiles(dir, c.name, script.lines);
    }
    Model model = fixture("opensees/every_element.s2k");
    const Lines lines = GENOPENSEES(model, inPython()).lines;
    EXPECT_EQ(starting(lines, "ops.beamIntegration"),
              Lines{"ops.beamIntegration('Legendre', 3, 3, 3)"});
    EXPECT_EQ(starting(lines, "ops.element('dispBeamColumn'"),
              Lines{"ops.element('dispBeamColumn', 3, 5, 6, 3, 3)"});
    // The record of a suite is named in a list of one, as the Tcl loop takes it.
    Model framed = fixture("opensees/damped_frame.s2k");
    const Lines record =
        GENOPENSEES(framed, inPython(settingsWith({"ANA_TYPE=5", "GM_FILE=" +
                                                                     fixturePath("frame3/pulse.AT2")})))
            .lines;
    EXPECT_EQ(starting(record, "iGMfile = "), Lines{"iGMfile = ['pulse.gm.txt']"});
}

// A script that goes to standard output names a plain record where it is, by its absolute path:
// a folder's apostrophe stays inside the Python string.
TEST(PythonScript, ARecordNamedWhereItIsStandsInAPythonString) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "o'neil");
    Model model = fixture("opensees/damped_frame.s2k");
    const std::string record = dir.write("o'neil/gm.txt", "0.1 0.2\n0.3\n");
    const Script script = GENOPENSEES(
        model, inPython(settingsWith({"ANA_TYPE=5", "GM_FILE=" + record, "GM_DT=0.01"})),
        BesideFiles::NotWritten);
    EXPECT_EQ(starting(script.lines, "iGMfile = "),
              Lines{"iGMfile = ['" + dir.file("o\\'neil/gm.txt") + "']"});
    expectCompiles(dir, "apostrophe", script.lines);
}

// The run window says which damping a Python time history runs with, as for a Tcl one.
TEST(PythonScript, TheDampingIsReadBackFromThePythonLines) {
    Model model = fixture("opensees/damped_frame.s2k");
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"ANA_TYPE=5", "DAMP_RATIO=0.03", "DAMP_MODE_J=3", "DAMP_STIFFNESS=2"},
         "Rayleigh, 3 % of critical at modes 1 and 3, its stiffness part on the initial "
         "stiffness"},
        {{"ANA_TYPE=7", "DAMP_STIFFNESS=3"},
         "Rayleigh, 5 % of critical at modes 1 and 2, its stiffness part on the last committed "
         "stiffness"},
        {{"ANA_TYPE=5", "DAMP_TYPE=2", "DAMP_RATIO=0.02", "DAMP_MODES=3"},
         "modal, 2 % of critical in each of the first 3 modes"},
    };
    for (const auto& [settings, damping] : cases) {
        ScriptDamping read;
        for (const std::string& line : GENOPENSEES(model, inPython(settingsWith(settings))).lines)
            read.see(line);
        EXPECT_EQ(read.describe(), damping) << settings.front();
    }
}

// The large blocks are made in parts in Python too: the file holds what the window shows.
TEST(PythonScript, LargeBlocksAreTheSameInTheFileAsInTheWindow) {
    std::string s2k = "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N\n\nJOINT\n";
    const int frames = 20000;  // enough for the blocks to be made in parts
    for (int n = 1; n <= frames + 1; ++n)
        s2k += "  " + std::to_string(n) + "  X=" + std::to_string(1000 * n) + "  Y=0  Z=0\n";
    s2k += "\nMATERIAL\n  NAME=C35  IDES=C  M=2.4E-09  W=2.4E-05\n    T=0  E=31500  U=.2  "
           "A=1E-05\n\nFRAME SECTION\n  NAME=DB  MAT=C35  SH=R  T=500,300\n\nFRAME\n";
    for (int f = 1; f <= frames; ++f)
        s2k += "  " + std::to_string(f) + "  J=" + std::to_string(f) + "," +
               std::to_string(f + 1) + "  SEC=DB  NSEG=4  ANG=0\n";
    Model model = importText(s2k + "\n");
    model.SECTIONS[1].TY = DISP_BEAM_COLUMN;
    const Settings settings = inPython();
    const Lines lines = GENOPENSEES(model, settings).lines;
    EXPECT_EQ(starting(lines, "ops.beamIntegration(").size(), size_t(frames));
    EXPECT_EQ(starting(lines, "ops.element('dispBeamColumn'")[frames - 1],
              "ops.element('dispBeamColumn', 20000, 20000, 20001, 20000, 20000)");
    TempDir dir;
    const std::string path = dir.file("chain.py");
    writeOpenSeesScript(model, settings, path);
    EXPECT_TRUE(readBytes(path) == joinCrLf(lines));
    EXPECT_EQ(pythonCompileProblem(path), "");
}

TEST(PythonScript, MomentCurvatureIsAValidPythonFile) {
    Model model = fixture("opensees/rc_sections.s2k");
    TempDir dir;
    for (int type : {ELASTIC, CONCRETE01}) {
        model.MATS[1].TY = type;
        const Model alone = modelForMomentCurvature(model, Settings{}, 1);
        const Lines lines = momentCurvatureScript(alone, inPython(), {}).lines;
        expectCompiles(dir, "mc" + std::to_string(type), lines);
        EXPECT_TRUE(has(lines, "ops.timeSeries('Constant', 1)"));
        EXPECT_TRUE(has(lines, "ops.pattern('Plain', 2, 2)"));
    }
}

}  // namespace
}  // namespace kavrin::test
