// Incremental dynamic analyses in real OpenSees: the elastic three-storey frame, whose drift grows
// in proportion to the level (so the pipeline scales what it says it scales: every run's record,
// as its script plays it, has Sa(T1) at its level), and the same frame in steel, whose fitted
// collapse fragility is drawn and reported.
#include "ida/ida_folder.h"
#include "model/text_file.h"
#include "records/response_spectrum.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace kavrin {
namespace {

using test::runCli;

const std::string kFrame = test::fixturePath("frame3/frame3.s2k");
const std::string kSteelFrame = test::fixturePath("frame3/frame3_steel.s2k");
const std::string kPulse = test::fixturePath("frame3/pulse.AT2");
const std::string kSweep = test::fixturePath("frame3/sweep.AT2");

// The header comes back as row 0, so the sizes checked below are one more than the number of runs.
// Quotes are not interpreted, and an empty field at the end of a line is dropped.
std::vector<std::vector<std::string>> csvRows(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(test::readBytes(path));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string field; std::getline(words, field, ',');)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// The factor of a script: its "set iGMfact" line.
double scriptFactor(const std::string& path) {
    // The number stands in quotes: reading starts after the first quote and stod stops at the
    // closing one. A script without the line gives 0, which makes the spectral acceleration 0 and
    // fails the check that uses it.
    std::istringstream in(test::readBytes(path));
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("set iGMfact")) return std::stod(line.substr(line.find('"') + 1));
    return 0;
}

// Reading stops at the first word that is not a number, so it suits files that hold nothing but
// values, such as the copied records.
std::vector<double> valuesOf(const std::string& path) {
    std::vector<double> values;
    std::istringstream in(test::readBytes(path));
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

// The same IDA with its scripts in Python, run in OpenSeesPy: the same T1, the same table.
TEST(IdaInOpenSees, PythonScriptsGiveTheSameIda) {
    KAVRIN_REQUIRE_OPENSEES();
    KAVRIN_REQUIRE_OPENSEESPY();
    test::TempDir dir;
    // The two analyses share these arguments and differ in the output folder, the language and the
    // program that runs the scripts, so a difference in the tables comes from one of those.
    const std::vector<std::string> ida = {"ida", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse,
                                          "--levels", "0.1,0.3", "--jobs", "2"};
    std::vector<std::string> tcl = ida, python = ida;
    tcl.insert(tcl.end(), {"-o", dir.file("tcl"), "--opensees", test::openSeesProgram()});
    python.insert(python.end(), {"-o", dir.file("python"), "--language", "python", "--python",
                                 test::openSeesPyProgram()});
    const test::ProcessResult t = runCli(tcl), p = runCli(python);
    ASSERT_EQ(t.status, 0) << t.out << t.err;
    ASSERT_EQ(p.status, 0) << p.out << p.err;
    // Just the first line, which gives T1, is compared from the printed text. The results
    // themselves are compared byte for byte through ida.csv.
    EXPECT_EQ(p.out.substr(0, p.out.find('\n')), t.out.substr(0, t.out.find('\n')));  // T1
    EXPECT_EQ(test::readBytes(dir.file("python/ida.csv")), test::readBytes(dir.file("tcl/ida.csv")));
    const std::string run = dir.file("python/01-pulse/0.3g/model.py");
    EXPECT_EQ(test::pythonCompileProblem(run), "");
    // A Python analysis must not leave a Tcl script beside its own.
    EXPECT_FALSE(std::filesystem::exists(dir.file("python/01-pulse/0.3g/model.tcl")));
}

TEST(IdaInOpenSees, ElasticFrameDriftsInProportionToTheLevel) {
    KAVRIN_REQUIRE_OPENSEES();
    test::TempDir dir;
    const std::string folder = dir.file("ida");
    test::ProcessResult r =
        runCli({"ida", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "--record",
                kSweep + ":g:1", "-o", folder, "--levels", "0.1,0.3,0.9", "--jobs", "2",
                "--opensees", test::openSeesProgram()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("T1 = "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("note: no run collapsed: no fragility can be fitted"), std::string::npos);

    const Ida ida = readIda(folder);
    ASSERT_GT(ida.options.period, 0.1);
    const auto rows = csvRows(folder + "/ida.csv");
    // One header and 2 records x 3 levels make 7 rows. The loops below skip rows that do not
    // match, so this count is what shows that no run is missing.
    ASSERT_EQ(rows.size(), 7u);
    // The name of a record in the table is also its folder: a number for its place on the command
    // line, then the name of its file.
    for (const std::string record : {"01-pulse", "02-sweep"}) {
        double ratio = 0;
        for (const auto& row : rows) {
            // Passes over the other record and also over the header, whose words stod could not
            // read.
            if (row[0] != record) continue;
            ASSERT_EQ(row[7], "stable") << row[0] << " " << row[1];
            const double level = std::stod(row[1]), drift = std::stod(row[4]);
            // The lowest level sets the ratio and the higher ones have to match it within 1 %.
            // Zero marks it as not set yet.
            if (ratio == 0) ratio = drift / level;
            EXPECT_NEAR(drift / level, ratio, 0.01 * ratio) << record << " " << level;

            // The record as the script plays it, back in g, has Sa(T1) at the level.
            const std::string run = folder + "/" + record + "/" + row[1] + "g/";
            // substr(3) takes off the "01-" of the folder name, since the copy is called after the
            // record alone: pulse.gm.txt.
            std::vector<double> played = valuesOf(run + record.substr(3) + ".gm.txt");
            const double factor = scriptFactor(run + "model.tcl");
            // The factor brings the values to mm/s2. Dividing by 9810, gravity in that unit, gives
            // g, the unit of the levels.
            for (double& v : played)
                v *= factor / 9810;
            // The copy holds values without their time step, so the steps of the two records are
            // repeated here and have to follow the fixtures.
            const double dt = record == std::string("01-pulse") ? 0.01 : 0.0125;
            // Uses 5 % damping and the period the IDA itself stored, so the check measures Sa
            // where the program scaled it.
            const double sa = spectralAcceleration(played, dt, 0.05, ida.options.period);
            EXPECT_NEAR(sa, level, 0.001 * level) << run;
        }
    }

    // Drawn again from the finished runs, the model found through the IDA's own file.
    std::filesystem::remove(folder + "/ida.csv");
    // No model and no OpenSees are named: the folder has to be enough. The table was removed
    // first, so the rows compared next are newly written.
    r = runCli({"ida", "--report", folder});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(csvRows(folder + "/ida.csv"), rows);
}

TEST(IdaInOpenSees, SteelFrameCollapsesAndItsFragilityIsFitted) {
    KAVRIN_REQUIRE_OPENSEES();
    test::TempDir dir;
    const std::string folder = dir.file("ida");
    // The path of OpenSees has to stay the last argument, because the second run below replaces it
    // through again.back().
    const std::vector<std::string> args = {
        "ida",      kSteelFrame,        "--set",   "ANA_TYPE=5", "--material", "S355:TY=2",
        "--record", kPulse,             "--record", kSweep,      "-o",         folder,
        "--levels", "0.5,1,1.4,1.6,2.2", "--collapse-drift", "2", "--opensees",
        test::openSeesProgram()};
    test::ProcessResult r = runCli(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto fit = csvRows(folder + "/fragility.csv");
    ASSERT_EQ(fit.size(), 2u);
    EXPECT_EQ(fit[0], (std::vector<std::string>{"median", "beta", "method"}));
    const double median = std::stod(fit[1][0]), beta = std::stod(fit[1][1]);
    // The median has to lie inside the range of levels that were run, not be an extrapolation
    // beyond it.
    EXPECT_GT(median, 1.0);
    EXPECT_LT(median, 2.2);
    EXPECT_GT(beta, 0);
    EXPECT_EQ(fit[1][2], "mle-collapse-counts");
    EXPECT_NE(r.out.find("collapse fragility: median " + fit[1][0].substr(0, 4)), std::string::npos)
        << r.out;
    // A size above 5000 bytes tells a drawn chart from an empty or broken image without tying the
    // test to its pixels.
    for (const char* chart : {"/ida.png", "/fragility.png"})
        EXPECT_GT(std::filesystem::file_size(folder + chart), 5000u) << chart;
    int collapsed = 0;
    for (const auto& row : csvRows(folder + "/ida.csv"))
        collapsed += row[6] == "1" ? 1 : 0;
    // There are 2 records x 5 levels = 10 runs. Some have to collapse and some survive, since a
    // fit needs both outcomes.
    EXPECT_GE(collapsed, 2);
    EXPECT_LT(collapsed, 10);

    // Run again: every run is read back, none started (a failing OpenSees would fail them).
    const std::string broken = dir.write("broken.sh", "#!/bin/bash\nexit 3\n");
    // Without the right to execute it, the script could not be started at all and would not stand
    // for an OpenSees that runs and fails.
    std::filesystem::permissions(broken, std::filesystem::perms::owner_all);
    std::vector<std::string> again = args;
    again.back() = broken;
    r = runCli(again);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(csvRows(folder + "/fragility.csv"), fit);
}

TEST(IdaInOpenSees, HuntWithoutCollapseIsReportedNotRefused) {
    KAVRIN_REQUIRE_OPENSEES();
    test::TempDir dir;
    const std::string folder = dir.file("ida");
    // The hunt chooses its own levels. Even steps of 0.2 from 0.2 would reach 0.6 g on the third
    // run, so the 0.7 g expected below shows that the step grows while nothing collapses.
    const test::ProcessResult r =
        runCli({"ida", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", folder, "--hunt",
                "--runs", "3", "--first", "0.2", "--step", "0.2", "--period", "0.5", "--opensees",
                test::openSeesProgram()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("note: 01-pulse: no collapse up to 0.7 g"), std::string::npos) << r.out;
    // The header and the three runs allowed by --runs.
    EXPECT_EQ(csvRows(folder + "/ida.csv").size(), 4u);
}

}  // namespace
}  // namespace kavrin
