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

#include <gtest/gtest.h>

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

class ClosedForm : public testing::TestWithParam<std::string> {};

TEST_P(ClosedForm, OpenSeesGivesTheClosedFormAnswer) {
    KAVRIN_REQUIRE_OPENSEES();
    std::vector<VerificationCase> cases;
    for (const VerificationCase& c : verificationCases())
        if (c.group == GetParam()) cases.push_back(c);
    TempDir work;
    const std::vector<VerificationResult> results =
        runVerification(cases, openSeesProgram(), work.path().string());
    for (size_t k = 0; k < cases.size(); ++k) {
        const VerificationCase& c = cases[k];
        const VerificationResult& r = results[k];
        EXPECT_TRUE(r.passed) << c.name << ": expected " << c.expected
                              << (c.upper ? " to " + formatGeneral(*c.upper) : std::string())
                              << ", OpenSees " << r.value << " (" << r.difference * 100 << " %)"
                              << (r.failure.empty() ? "" : "\n" + r.failure);
    }
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name.substr(0, 60) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Verification, ClosedForm, testing::ValuesIn(groups()), testName);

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
        const OpenSeesRun run = runModel(openSeesProgram(), folder, "frame3d.s2k", options, {},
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
                runModel(openSeesProgram(), folder, "every_element.s2k", options, {});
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

}  // namespace
}  // namespace kavrin::test
