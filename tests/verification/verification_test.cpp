// The verification suite in real OpenSees: every closed-form case of the table, every analysis
// type run clean and read back, the section files of every element type read back.
#include "verification.h"

#include "model/number_format.h"
#include "model/settings.h"
#include "results/curves.h"
#include "results/node_results.h"
#include "results/section_results.h"
#include "s2k/importer.h"
#include "support/test_support.h"
#include "view/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

namespace kavrin::test {
namespace {

std::vector<std::string> groups() {
    std::vector<std::string> names;
    for (const VerificationCase& c : verificationCases())
        if (std::find(names.begin(), names.end(), c.group) == names.end()) names.push_back(c.group);
    return names;
}

// Runs the cases of GROUP in INTERPRETER (NAME in the messages) and expects each to pass.
void expectClosedForms(const std::string& group, const Interpreter& interpreter,
                       const char* name) {
    std::vector<VerificationCase> cases;
    for (const VerificationCase& c : verificationCases())
        if (c.group == group) cases.push_back(c);
    TempDir work;
    const std::vector<VerificationResult> results =
        runVerification(cases, interpreter, work.path().string());
    for (size_t k = 0; k < cases.size(); ++k) {
        const VerificationCase& c = cases[k];
        const VerificationResult& r = results[k];
        EXPECT_TRUE(r.passed) << c.name << ": expected " << c.expected
                              << (c.upper ? " to " + formatGeneral(*c.upper) : std::string())
                              << ", " << name << " " << r.value << " (" << r.difference * 100
                              << " %)" << (r.failure.empty() ? "" : "\n" + r.failure);
    }
}

class ClosedForm : public testing::TestWithParam<std::string> {};

TEST_P(ClosedForm, OpenSeesGivesTheClosedFormAnswer) {
    KAVRIN_REQUIRE_OPENSEES();
    expectClosedForms(GetParam(), {openSeesProgram()}, "OpenSees");
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name.substr(0, 60) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Verification, ClosedForm, testing::ValuesIn(groups()), testName);

// The same cases, their scripts written in Python and run in OpenSeesPy.
class ClosedFormInPython : public testing::TestWithParam<std::string> {};

TEST_P(ClosedFormInPython, OpenSeesPyGivesTheClosedFormAnswer) {
    KAVRIN_REQUIRE_OPENSEESPY();
    expectClosedForms(GetParam(), {openSeesPyProgram(), true}, "OpenSeesPy");
}

INSTANTIATE_TEST_SUITE_P(Verification, ClosedFormInPython, testing::ValuesIn(groups()), testName);

// --- Every analysis type on a small 3D frame with two rigid diaphragms (frame3d.s2k).

Model importFixture(const std::string& name) {
    Model model;
    ImportLog log;
    importModel(readTextFile(fixturePath("opensees/" + name)), model, nullptr, log);
    return model;
}

TEST(AnalysisTypes, EveryTypeRunsToItsLastStepCleanAndIsReadBack) {
    KAVRIN_REQUIRE_OPENSEES();
    TempDir work;
    for (const AnalysisTypeRun& r : analysisTypeRuns()) {
        SCOPED_TRACE("ANA_TYPE " + std::to_string(r.type));
        std::vector<std::string> options;
        Settings values;
        for (const std::string& s : r.settings) {
            options.insert(options.end(), {"--set", s});
            assignSetting(values, *findSetting(s.substr(0, s.find('='))), s.substr(s.find('=') + 1));
        }
        const std::string folder = work.file("type" + std::to_string(r.type));
        const OpenSeesRun run = runModel({openSeesProgram()}, folder, "frame3d.s2k", options, {},
                                         {kBaseReactionRecorder});
        ASSERT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.problems, std::vector<std::string>{}) << run.output;

        Model model = importFixture("frame3d.s2k");
        const std::string node0 = folder + "/node0.out";
        EXPECT_EQ(RecorderFile(node0).steps(), r.steps) << "the analysis stopped early";
        EXPECT_NO_THROW(LOAD_NODE_DISP(model, node0, ResultFileLayout::SeveralFiles, std::nullopt));
        EXPECT_NO_THROW(LOAD_SECTION_DEFORM(model, values, node0, CURVATURE_KZ, std::nullopt));
        if (r.type == 4 || r.type == 5 || r.type == 7) {
            for (int mode : {1, 2})
                EXPECT_NO_THROW(
                    LOAD_MODE_SHAPE(model, node0, ResultFileLayout::SeveralFiles, mode));
        }
        if (r.type != 4) {
            CurveRequest request;
            request.kind = curveKindOf(r.type);
            request.nodes = {14};
            EXPECT_NO_THROW(loadCurve(model, values, folder, request));
        }
        if (r.type == 3) {
            // Gravity stays at its full value through the pushover.
            // 20 N/mm on the beams of both floors: two of 6000 and two of 5000 each.
            const double gravity = 20.0 * (2 * 6000 + 2 * 5000) * 2;
            const RecorderFile file(folder + "/reactions.out");
            ASSERT_EQ(file.steps(), r.steps);
            StepFields fields;
            for (int step = 11; step <= file.steps(); ++step) {
                fields.split(file, step);
                double sum = 0;
                for (int k = 2; k <= 5; ++k)
                    sum += fields.number(k);
                EXPECT_NEAR(sum, gravity, 1e-6 * gravity) << "step " << step;
            }
        }
    }
}

// --- The mass ratios the Curves window and kavrin-cli curve read from a real run: those of a
// 2-storey shear frame of equal storeys, (φᵀM1)² / (φᵀMφ · 2m) with φ = (1, (1 ± √5)/2).

TEST(ModalMassRatios, TheCurvesReadTheRatiosOpenSeesWrote) {
    KAVRIN_REQUIRE_OPENSEES();
    TempDir work;
    const std::string folder = work.file("shear2");
    const OpenSeesRun run = runModel({openSeesProgram()}, folder, "shear2.s2k",
                                     {"--set", "ANA_TYPE=4", "--set", "REC_MODAL=-1"}, {});
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.problems, std::vector<std::string>{}) << run.output;
    Model model = importFixture("shear2.s2k");
    Settings settings;
    settings.ANA_TYPE = MODAL_ANALYSIS;
    CurveRequest request;
    request.kind = CurveKind::ModalPeriods;
    const Curve curve = loadCurve(model, settings, folder, request);
    ASSERT_EQ(curve.periods.size(), 2u);  // all the modes the two masses give
    ASSERT_EQ(curve.massRatios.size(), 2u);
    auto ratio = [](double top) { return 100 * (1 + top) * (1 + top) / (1 + top * top) / 2; };
    EXPECT_NEAR(curve.massRatios[0].X, ratio((1 + std::sqrt(5.0)) / 2), 1e-4);
    EXPECT_NEAR(curve.massRatios[1].X, ratio((1 - std::sqrt(5.0)) / 2), 1e-4);
    EXPECT_NEAR(curve.massRatios[1].cumulativeX, 100, 1e-4);
    EXPECT_EQ(curve.notes, std::vector<std::string>{"90 % of the mass: along X at mode 1"});
    // Both mode shapes were recorded.
    for (int mode : {1, 2})
        EXPECT_NO_THROW(LOAD_MODE_SHAPE(model, folder + "/node0.out",
                                        ResultFileLayout::SeveralFiles, mode));
}

// A floor's own master (node 9 of diaphragm_tops.s2k, which the file does not hold) is recorded
// with the joints and read back: H·h³/(4·3EI) along X.
TEST(DiaphragmMasters, TheAddedMasterIsRecordedAndReadBack) {
    KAVRIN_REQUIRE_OPENSEES();
    TempDir work;
    const std::string folder = work.file("tops");
    const OpenSeesRun run = runModel({openSeesProgram()}, folder, "diaphragm_tops.s2k",
                                     {"--set", "ANA_LCASE=2", "--set", "ANA_NSTEP=1"}, {});
    EXPECT_EQ(run.problems, std::vector<std::string>{}) << run.output;
    Model model = importFixture("diaphragm_tops.s2k");
    ASSERT_EQ(LOAD_NODE_DISP(model, folder + "/node0.out", ResultFileLayout::SeveralFiles,
                             std::nullopt),
              1);
    const double I = 400.0 * 400 * 400 * 400 / 12;
    EXPECT_NEAR(model.NODES[9].MX, 100000.0 * 3000 * 3000 * 3000 / (12 * 30000 * I), 1e-3);
    EXPECT_NEAR(model.NODES[5].MX, model.NODES[9].MX, 1e-9);
}

// --- The section files of every element type (every_element.s2k), with and without the
// aggregator, and with the last section before, at and beyond the J-end hinge of a beam with
// hinges.

TEST(ElementResults, SectionFilesOfEveryElementTypeAreReadBack) {
    KAVRIN_REQUIRE_OPENSEES();
    TempDir work;
    int number = 0;
    for (int aggregator : {0, -1})
        for (int points : {3, 6, 7}) {
            const std::string what = "aggregator " + std::to_string(aggregator) +
                                     ", NUM_INTGR_PTS " + std::to_string(points);
            SCOPED_TRACE(what);
            Settings settings;
            settings.SEC_AGGREGATOR = aggregator;
            settings.NUM_INTGR_PTS = points;
            settings.REC_SEC_DEFORM = -1;
            settings.ANA_NSTEP = 1;
            const std::vector<std::string> options = {
                "--section", "XTIM:TY=8", "--set", "SEC_AGGREGATOR=" + std::to_string(aggregator),
                "--set", "NUM_INTGR_PTS=" + std::to_string(points), "--set", "REC_SEC_DEFORM=-1",
                "--set", "ANA_NSTEP=1"};
            const std::string folder = work.file("run" + std::to_string(++number));
            const OpenSeesRun run =
                runModel({openSeesProgram()}, folder, "every_element.s2k", options, {});
            EXPECT_EQ(run.problems, std::vector<std::string>{}) << run.output;

            Model model = importFixture("every_element.s2k");
            model.SECTIONS[8].TY = ELASTIC_TIMOSHENKO_BEAM;
            ASSERT_NO_THROW(LOAD_SECTION_DEFORM(model, settings, folder + "/ele1_secs.out",
                                                CURVATURE_KY, 1));
            // The columns bend under a tip load: the curvature is largest at the base and 0 at
            // the tip, so the J end of the beam with hinges (frame 4) shows its hinge at the tip,
            // not an elastic section inside.
            const double baseCurvature = model.FRAMES[2].FI;
            EXPECT_NE(baseCurvature, 0);
            EXPECT_NEAR(model.FRAMES[4].FI, baseCurvature, 1e-3 * std::abs(baseCurvature));
            EXPECT_NEAR(model.FRAMES[4].FJ, 0, 1e-9 * std::abs(baseCurvature));
            // A truss shows its one section at both ends.
            ASSERT_NO_THROW(LOAD_SECTION_DEFORM(model, settings, folder + "/ele1_secs.out",
                                                AXIAL_STRAIN, 1));
            EXPECT_NE(model.FRAMES[5].FI, 0);
            EXPECT_EQ(model.FRAMES[5].FJ, model.FRAMES[5].FI);
        }
}

// --- Materials that yield: the tower's section states, and an analysis that cannot go on.

TEST(NonlinearMaterials, TowerSectionStatesShowYieldedAndElasticSectionsApart) {
    KAVRIN_REQUIRE_OPENSEES();
    TempDir work;
    const std::vector<std::string> options = {
        "--material", "C35:TY=5", "--material", "B500:TY=4", "--material", "B500:Fy=500",
        "--section", "EBEAMX:TY=2", "--section", "EBEAMY:TY=2", "--set", "ANA_TYPE=3",
        "--set", "ANA_LCASE=1", "--set", "ANA_LVEC=2", "--set", "ANA_NSTEP=5", "--set",
        "CTRL_NODE=142", "--set", "CTRL_DISP=10", "--set", "DISP_NSTEP=20", "--set",
        "REBAR_MAT=2", "--set", "REC_SEC_DEFORM=-1"};
    const std::string folder = work.file("tower");
    const OpenSeesRun run = runModel({openSeesProgram()}, folder, "../tower/tower.s2k", options, {});
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.problems, std::vector<std::string>{}) << run.output;
    EXPECT_NE(run.output.find("analysis reached step 20 of 20"), std::string::npos);

    Model model = importFixture("../tower/tower.s2k");
    for (int s = 1; s <= model.NSECTION(); ++s)
        model.SECTIONS[s].TY = NONLINEAR_BEAM_COLUMN;
    Settings settings;
    settings.REC_SEC_DEFORM = -1;
    const std::string file = folder + "/ele1_secs.out";
    // The bars of a column end yield where axial strain plus curvature times their distance
    // from the centre (half the depth less the 35 mm cover) reach 500 / 200000.
    ASSERT_NO_THROW(LOAD_SECTION_DEFORM(model, settings, file, AXIAL_STRAIN, std::nullopt));
    std::vector<double> axial(size_t(model.NFRAME()) + 1);
    for (int f = 1; f <= 120; ++f)
        axial[size_t(f)] = model.FRAMES[f].FI;
    const auto range = LOAD_SECTION_DEFORM(model, settings, file, CURVATURE_KY, std::nullopt);
    ASSERT_TRUE(range);
    std::set<int> yieldedClasses, elasticClasses;
    for (int f = 1; f <= 120; ++f) {
        const TSECTION& column = model.SECTIONS[model.FRAMES[f].SECNUM];
        const double barStrain = std::abs(axial[size_t(f)]) +
                                 std::abs(model.FRAMES[f].FI) * (column.T1 / 2 - 35);
        const int colour = hingeColourClass(model.FRAMES[f].FI, range->SECDEF_MIN,
                                            range->SECDEF_MAX);
        (barStrain > 500.0 / 200000 ? yieldedClasses : elasticClasses).insert(colour);
    }
    ASSERT_FALSE(yieldedClasses.empty()) << "no column yielded";
    ASSERT_FALSE(elasticClasses.empty()) << "every column yielded";
    // The ground storey's columns yield, the top storey's stay elastic, in other colours.
    const auto classOf = [&](int f) {
        return hingeColourClass(model.FRAMES[f].FI, range->SECDEF_MIN, range->SECDEF_MAX);
    };
    EXPECT_TRUE(yieldedClasses.count(classOf(1)));
    EXPECT_TRUE(elasticClasses.count(classOf(109)));
    EXPECT_NE(classOf(1), classOf(109));
}

TEST(NonlinearMaterials, AnAnalysisThatCannotGoOnSaysWhereItStopped) {
    KAVRIN_REQUIRE_OPENSEES();
    TempDir work;
    // The concrete column (a displacement-based element) under a load that rises to 1.2 f'c A in
    // 12 steps: step 11 asks for more than the column can carry. (The force-based element goes
    // on past its peak with "could not invert flexibility", which OpenSees prints and the run
    // counts as problems.)
    const std::vector<std::string> options = {
        "--section",  "NCOL:TY=3",
        "--material", "C30:TY=3",   "--material", "C30:fpc=-30", "--material",
        "C30:epsc0=-0.002",         "--material", "C30:fpcu=-6", "--material",
        "C30:epsU=-0.006",          "--section",  "NCOL:NX=0",   "--section",
        "NCOL:NY=0",                "--set",      "ANA_NSTEP=12", "--set",
        "ANA_LFACTOR=3240000"};
    const std::string folder = work.file("column");
    const OpenSeesRun run =
        runModel({openSeesProgram()}, folder, "concrete_column.s2k", options, {"getTime"});
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.problems.size(), 1u) << run.output;
    ASSERT_FALSE(run.problems.empty());
    EXPECT_EQ(run.problems.back(),
              "analysis stopped at step 11 of 12 (OpenSees's messages are in analysis.log)");
    EXPECT_EQ(RecorderFile(folder + "/node0.out").steps(), 10);
    EXPECT_NEAR(*probeValue(run, 0), 2700000, 1);  // the last step that converged
    EXPECT_NE(readBytes(folder + "/analysis.log").find("failed"), std::string::npos);
}

}  // namespace
}  // namespace kavrin::test
