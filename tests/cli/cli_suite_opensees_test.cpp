// A suite in real OpenSees: a three-storey elastic frame under three short records, run side by
// side by kavrin-cli suite and as the tasks of its Slurm job array, with the drift profile
// checked against the node files.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace kavrin {
namespace {

using test::runCli;

const std::string kFrame = test::fixturePath("frame3/frame3.s2k");
const std::string kPulse = test::fixturePath("frame3/pulse.AT2");
const std::string kSweep = test::fixturePath("frame3/sweep.AT2");

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<double> numbersOf(const std::string& line) {
    std::vector<double> values;
    std::istringstream in(line);
    for (std::string word; std::getline(in, word, ',');)
        values.push_back(std::strtod(word.c_str(), nullptr));
    return values;
}

// The peak drift ratios in % of the frame's three storeys, worked out from node0.out: a storey
// moves as the mean of its two nodes (3 and 4 at 4000 mm, 5 and 6 at 7200, 7 and 8 at 10400).
std::vector<double> peaksFromNodeFile(const std::string& path, double& lastTime) {
    const double levels[] = {0, 4000, 7200, 10400};
    std::vector<double> peaks(3, 0.0);
    for (const std::string& line : linesOf(test::readBytes(path))) {
        std::istringstream in(line);
        std::vector<double> v;
        for (double x; in >> x;)
            v.push_back(x);
        EXPECT_EQ(v.size(), 25u);
        lastTime = v[0];
        auto ux = [&](int node) { return v[size_t(1 + 3 * (node - 1))]; };
        double below = (ux(1) + ux(2)) / 2;
        for (int s = 0; s < 3; ++s) {
            const double u = (ux(3 + 2 * s) + ux(4 + 2 * s)) / 2;
            peaks[size_t(s)] = std::max(peaks[size_t(s)],
                                        std::fabs(u - below) / (levels[s + 1] - levels[s]) * 100);
            below = u;
        }
    }
    return peaks;
}

TEST(SuiteInOpenSees, ThreeRecordsSideBySideAndTheirDriftProfile) {
    KAVRIN_REQUIRE_OPENSEES();
    test::TempDir dir;
    const std::string suite = dir.file("suite");
    const std::vector<std::string> records = {"--record", kPulse + ":9810:1", "--record",
                                              kPulse + ":19620:1", "--record", kSweep + ":9810"};
    std::vector<std::string> args = {"suite",   kFrame, "--set", "ANA_TYPE=5", "-o", suite,
                                     "--jobs",  "2",    "--opensees", test::openSeesProgram()};
    args.insert(args.end(), records.begin(), records.end());
    test::ProcessResult r = runCli(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
    EXPECT_EQ(r.out.find("failed"), std::string::npos) << r.out;

    r = runCli({"drift", kFrame, "--results", suite, "-o", dir.file("drift.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> csv = linesOf(test::readBytes(dir.file("drift.csv")));
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], "storey,level,height,01-pulse,02-pulse,03-sweep,mean,mean+1sd");

    const char* folders[] = {"01-pulse", "02-pulse", "03-sweep"};
    const double lastTimes[] = {1.5, 1.5, 1.5};
    std::vector<std::vector<double>> peaks;
    for (int k = 0; k < 3; ++k) {
        double last = 0;
        peaks.push_back(peaksFromNodeFile(suite + "/" + folders[k] + "/node0.out", last));
        // 150 steps of 0.01 s and 120 of 0.0125 s: the records' own lengths.
        EXPECT_NEAR(last, lastTimes[k], 1e-9) << folders[k];
    }
    for (int s = 0; s < 3; ++s) {
        const std::vector<double> row = numbersOf(csv[size_t(1 + s)]);
        ASSERT_EQ(row.size(), 8u);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(row[size_t(3 + k)], peaks[size_t(k)][size_t(s)],
                        1e-6 * peaks[size_t(k)][size_t(s)])
                << "storey " << s + 1 << ", record " << k + 1;
        EXPECT_GT(peaks[0][size_t(s)], 1e-4) << "the frame moves";
        // An elastic frame: twice the factor, twice the drift, to the six digits of the files.
        EXPECT_NEAR(peaks[1][size_t(s)], 2 * peaks[0][size_t(s)], 1e-4 * peaks[1][size_t(s)]);
        EXPECT_NEAR(row[6], (peaks[0][size_t(s)] + peaks[1][size_t(s)] + peaks[2][size_t(s)]) / 3,
                    1e-6 * row[6]);
    }

    // The same suite as a Slurm job array, its tasks run one after another under bash.
    const std::string cluster = dir.file("cluster");
    args = {"suite", kFrame, "--set", "ANA_TYPE=5", "-o", cluster, "--slurm",
            "--opensees", test::openSeesProgram()};
    args.insert(args.end(), records.begin(), records.end());
    r = runCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* task : {"1", "2", "3"}) {
        const test::ProcessResult t = test::runProcessIn(
            cluster, "/usr/bin/env",
            {"SLURM_ARRAY_TASK_ID=" + std::string(task), "bash", "suite.sbatch"});
        EXPECT_EQ(t.status, 0) << task << t.err;
    }
    r = runCli({"drift", kFrame, "--results", cluster, "-o", dir.file("cluster.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::readBytes(dir.file("cluster.csv")), test::readBytes(dir.file("drift.csv")));
}

}  // namespace
}  // namespace kavrin
