// The Tcl and the Python script of the same model and options, run in OpenSees and in
// OpenSeesPy: the Python run leaves the same files as the Tcl run, number for number, for every
// analysis type and for each option that changes the script, on the tower, the table-layout
// building and the verification models.
#include "verification.h"

#include "model/number_format.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

namespace kavrin::test {
namespace {

namespace fs = std::filesystem;

// A model (under tests/data/opensees) and the options of kavrin-cli generate.
struct Twin {
    std::string name;
    std::string model;
    std::vector<std::string> options;
    bool stops = false;  // the analysis stops early, and says so alike in both
};

std::vector<std::string> with(std::vector<std::string> options,
                              std::initializer_list<std::string> more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

std::vector<Twin> twins() {
    std::vector<Twin> all;
    // Every analysis type on the 3D frame with two rigid diaphragms and fibre columns, with
    // every recorder.
    for (const AnalysisTypeRun& r : analysisTypeRuns()) {
        std::vector<std::string> options;
        for (const std::string& setting : r.settings)
            options.insert(options.end(), {"--set", setting});
        all.push_back({"frame3d type " + std::to_string(r.type), "frame3d.s2k", options});
    }
    all.push_back({"frame3d type 3, one node file, Concrete01 columns (the step loop)",
                   "frame3d.s2k",
                   with(settingOptions({"ANA_TYPE=3", "ANA_LCASE=1", "ANA_LVEC=2",
                                        "CTRL_NODE=14", "ANA_NSTEP=10", "DISP_NSTEP=20",
                                        "REC_FILE_MODE=1", "REC_SEC_DEFORM=-1"}),
                        {"--material", "C30:TY=3"})});
    all.push_back({"frame3d type 6, Concrete01 columns (the step loop of a time history)",
                   "frame3d.s2k",
                   with(settingOptions({"ANA_TYPE=6", "ANA_LCASE=1", "ANA_NSTEP=5",
                                        "GM_NSTEP=200", "REC_ELE_FORCE=-1"}),
                        {"--material", "C30:TY=3"})});
    // Every element type, with and without the aggregator, with and without the J-end hinge
    // of the beam with hinges recorded on its own.
    for (const char* aggregator : {"0", "-1"})
        for (const char* points : {"3", "7"})
            all.push_back({std::string("every element, SEC_AGGREGATOR ") + aggregator +
                               ", NUM_INTGR_PTS " + points,
                           "every_element.s2k",
                           with(settingOptions({std::string("SEC_AGGREGATOR=") + aggregator,
                                                std::string("NUM_INTGR_PTS=") + points,
                                                "REC_SEC_DEFORM=-1", "REC_ELE_FORCE=-1",
                                                "ANA_NSTEP=2"}),
                                {"--section", "XTIM:TY=8"})});
    for (const char* shell : {"0", "1"})
        all.push_back({std::string("shell strip, SHELL_ELEM_TYPE ") + shell, "shell_strip.s2k",
                       settingOptions({std::string("SHELL_ELEM_TYPE=") + shell, "ANA_NSTEP=2"})});
    // Solids, shells and frames of the table layout, and its portal with a diaphragm.
    all.push_back({"table-layout building", "../tables/building.s2k",
                   settingOptions({"ANA_NSTEP=2", "REC_ELE_FORCE=-1"})});
    all.push_back({"table-layout building, modal", "../tables/building.s2k",
                   settingOptions({"ANA_TYPE=4", "NUM_MODES=3", "REC_MODAL=-1"})});
    all.push_back({"table-layout portal", "portal_plane.$2k", settingOptions({"ANA_NSTEP=1"})});
    // Rigid links, of an elastic and of a nonlinear material (its elastic copy).
    all.push_back({"rigid link", "rigid_link.s2k", settingOptions({"ANA_NSTEP=1"})});
    all.push_back({"floor master of its own", "diaphragm_tops.s2k",
                   settingOptions({"ANA_LCASE=2", "ANA_NSTEP=1", "NUM_DIGITS=17"})});
    // Nonlinear materials: the tower's pushover, a column that cannot go on, confined cores.
    all.push_back({"tower pushover, Concrete02 and Steel02", "../tower/tower.s2k",
                   {"--material", "C35:TY=5", "--material", "B500:TY=4", "--material",
                    "B500:Fy=500", "--section", "EBEAMX:TY=2", "--section", "EBEAMY:TY=2",
                    "--set", "ANA_TYPE=3", "--set", "ANA_LCASE=1", "--set", "ANA_LVEC=2",
                    "--set", "ANA_NSTEP=5", "--set", "CTRL_NODE=142", "--set", "CTRL_DISP=10",
                    "--set", "DISP_NSTEP=20", "--set", "REBAR_MAT=2", "--set",
                    "REC_SEC_DEFORM=-1"}});
    all.push_back({"tower, modal", "../tower/tower.s2k",
                   settingOptions({"ANA_TYPE=4", "NUM_MODES=3", "REC_MODAL=-1"})});
    all.push_back({"concrete column past its strength", "concrete_column.s2k",
                   {"--section", "NCOL:TY=3", "--material", "C30:TY=3", "--material",
                    "C30:fpc=-30", "--material", "C30:epsc0=-0.002", "--material", "C30:fpcu=-6",
                    "--material", "C30:epsU=-0.006", "--section", "NCOL:NX=0", "--section",
                    "NCOL:NY=0", "--set", "ANA_NSTEP=12", "--set", "ANA_LFACTOR=3240000"},
                   true});
    all.push_back({"confined cores", "rc_sections.s2k",
                   {"--material", "C30:TY=3", "--section", "NCONF:CORE_MAT=-1", "--section",
                    "NCONF:HOOP_AREA=78.54", "--section", "NCONF:HOOP_S=75", "--section",
                    "NCONF:HOOP_FY=420", "--set", "ANA_NSTEP=2", "--set", "REC_SEC_DEFORM=-1"}});
    // The dampings of a time history, and a record copied beside the script.
    const std::vector<std::string> pulse = settingOptions(
        {"ANA_TYPE=5", "GM_FILE=" + fixturePath("frame3/pulse.AT2"), "GM_FACTOR=1000"});
    all.push_back({"Rayleigh on the initial stiffness, an .AT2 record", "damped_frame.s2k",
                   with(pulse, {"--set", "DAMP_STIFFNESS=2", "--set", "DAMP_MODE_J=3"})});
    all.push_back({"Rayleigh on the last committed stiffness", "damped_frame.s2k",
                   with(pulse, {"--set", "DAMP_STIFFNESS=3"})});
    all.push_back({"modal damping", "damped_frame.s2k",
                   with(pulse, {"--set", "DAMP_TYPE=2", "--set", "DAMP_MODES=3"})});
    all.push_back({"modes the masses give, the dense eigen solver", "shear3.s2k",
                   settingOptions({"ANA_TYPE=4", "REC_MODAL=-1"})});
    return all;
}

std::vector<double> numbersOf(const std::string& line) {
    std::vector<double> numbers;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        if (auto value = tryParseReal(word)) numbers.push_back(*value);
    return numbers;
}

std::vector<std::vector<double>> fileNumbers(const std::string& path) {
    std::vector<std::vector<double>> lines;
    std::istringstream in(readBytes(path));
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \r") != std::string::npos && line[0] != '#' &&
            line[0] != '*')
            lines.push_back(numbersOf(line));
    return lines;
}

// The files a run wrote, without the script, the records and OpenSees's log.
std::set<std::string> writtenFiles(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("script.") || name == "GMX.txt" || name == "DM1X.txt" ||
            name.ends_with(".gm.txt") || name == "analysis.log")
            continue;
        files.insert(name);
    }
    return files;
}

// What differs between the numbers of file NAME in the two folders: each pair equal within
// 1e-9 of the larger, or both round-off (within 1e-12 of the file's largest value).
std::string differences(const std::string& tclFolder, const std::string& pythonFolder,
                        const std::string& name) {
    const auto tcl = fileNumbers(tclFolder + "/" + name);
    const auto python = fileNumbers(pythonFolder + "/" + name);
    if (tcl.size() != python.size())
        return name + ": " + std::to_string(tcl.size()) + " lines in Tcl, " +
               std::to_string(python.size()) + " in Python";
    double largest = 0;
    for (const auto& line : tcl)
        for (double v : line)
            largest = std::max(largest, std::abs(v));
    for (size_t k = 0; k < tcl.size(); ++k) {
        if (tcl[k].size() != python[k].size())
            return name + " line " + std::to_string(k + 1) + ": " +
                   std::to_string(tcl[k].size()) + " numbers in Tcl, " +
                   std::to_string(python[k].size()) + " in Python";
        for (size_t j = 0; j < tcl[k].size(); ++j) {
            const double a = tcl[k][j], b = python[k][j];
            const double allowed = 1e-9 * std::max(std::abs(a), std::abs(b)) + 1e-12 * largest;
            if (std::abs(a - b) > allowed)
                return name + " line " + std::to_string(k + 1) + " number " +
                       std::to_string(j + 1) + ": " + formatGeneral(a) + " in Tcl, " +
                       formatGeneral(b) + " in Python";
        }
    }
    return "";
}

class PythonTwin : public testing::TestWithParam<Twin> {};

TEST_P(PythonTwin, OpenSeesPyWritesWhatOpenSeesWrites) {
    KAVRIN_REQUIRE_OPENSEES();
    KAVRIN_REQUIRE_OPENSEESPY();
    const Twin& twin = GetParam();
    TempDir work;
    const OpenSeesRun tcl = runModel({openSeesProgram()}, work.file("tcl"), twin.model,
                                     twin.options, {});
    const OpenSeesRun python = runModel({openSeesPyProgram(), true}, work.file("python"),
                                        twin.model, twin.options, {});
    ASSERT_TRUE(tcl.started) << tcl.output;
    ASSERT_TRUE(python.started) << python.output;
    EXPECT_EQ(python.status, tcl.status) << python.output;
    EXPECT_EQ(python.problems, tcl.problems) << python.output;
    if (!twin.stops) {
        EXPECT_EQ(tcl.problems, std::vector<std::string>{}) << tcl.output;
    }

    const std::set<std::string> files = writtenFiles(tcl.folder);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(writtenFiles(python.folder), files);
    for (const std::string& name : files) {
        if (fs::exists(python.folder + "/" + name)) {
            EXPECT_EQ(differences(tcl.folder, python.folder, name), "");
        }
    }
}

std::string twinName(const testing::TestParamInfo<Twin>& info) {
    std::string name;
    for (char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name.substr(0, 60) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Verification, PythonTwin, testing::ValuesIn(twins()), twinName);

// The moment-curvature of a reinforced column, its Tcl script in OpenSees and its Python
// script in OpenSeesPy: the same curve.
TEST(PythonTwins, MomentCurvatureIsTheSameCurve) {
    KAVRIN_REQUIRE_OPENSEES();
    KAVRIN_REQUIRE_OPENSEESPY();
    TempDir work;
    const std::vector<std::string> options = {"--material", "C30:TY=3", "--material",
                                              "B500:TY=2", "--material", "B500:Fy=500",
                                              "--axial", "-1E6", "--steps", "40"};
    const MomentCurvatureRun tcl =
        runMomentCurvature({openSeesProgram()}, work.file("tcl"), "rc_sections.s2k", "NCOL",
                           options);
    const MomentCurvatureRun python = runMomentCurvature(
        {openSeesPyProgram(), true}, work.file("python"), "rc_sections.s2k", "NCOL", options);
    ASSERT_TRUE(tcl.ran) << tcl.output;
    ASSERT_TRUE(python.ran) << python.output;
    EXPECT_EQ(python.problems, tcl.problems);
    EXPECT_EQ(differences(work.file("tcl/run"), work.file("python/run"), "moment_curvature.out"),
              "");
    EXPECT_EQ(python.curvature.size(), 40u);
}

}  // namespace
}  // namespace kavrin::test
