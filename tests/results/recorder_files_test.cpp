// The recorder files a generated script names are the files the result loaders and the curves
// look for: every file a script names is written into a folder (one step each, as wide as its
// recorder line asks), and every loader must find what it reads there and nothing else.
#include "model/recorder_groups.h"
#include "results/curves.h"
#include "results/node_results.h"
#include "results/section_results.h"
#include "tcl/generator.h"
#include "tower_results.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace kavrin::test {
namespace {

// 250 nodes (three node groups) and 150 beam-columns with fibre sections (two element groups).
Model recordedModel() {
    Model model = modelOfNodes(250);
    model.MATS.rebuild(1);
    model.MATS[1] = TMAT{"C30", ELASTIC, 30000, 0.2, 12500};
    model.SECTIONS.rebuild(1);
    TSECTION& column = model.SECTIONS[1];
    column.NAME = "NCOL", column.SHAPE = RECTANGLE, column.TY = NONLINEAR_BEAM_COLUMN;
    column.T1 = column.T2 = 400, column.MAT = 1, column.FIBTY = 2, column.GEO_TRANSF = 1;
    column.FX = column.FY = column.NX = column.NY = 2, column.AS1 = 40;
    model.FRAMES.rebuild(150);
    for (int f = 1; f <= 150; ++f)
        model.FRAMES[f] = TFRAME{.SECNAME = "NCOL", .SECNUM = 1, .I = f, .J = f + 1, .TY = 1};
    model.NODES[1].FIX = {0, 1, 1, 1, 1, 1, 1};
    for (int n = 1; n <= 250; ++n)
        model.NODES[n].M = {0, 1, 1, 1, 0, 0, 0};
    return model;
}

// Writes every file SCRIPT names into DIR: one step of the time and as many values as the
// recorder's range and kind ask for (3 a node, 4 a fibre section). Returns the names.
std::set<std::string> writeNamedFiles(const Script& script, const TempDir& dir) {
    static const std::regex file(R"(-file (\S+) .*-(node|ele)Range (\d+) (\d+) (.*))");
    static const std::regex periods(R"re(set period "(.+)")re");
    std::set<std::string> names;
    for (const std::string& line : script.lines) {
        std::smatch m;
        if (std::regex_search(line, m, periods)) {
            dir.write(m[1], " 100 400 900\n");
            names.insert(m[1]);
            continue;
        }
        if (!std::regex_search(line, m, file)) continue;
        const int objects = std::stoi(m[4]) - std::stoi(m[3]) + 1;
        const int width = m[2] == "node" ? 3 : m[5].str().starts_with("section") ? 4 : 12;
        std::string step = "1";
        for (int k = 0; k < objects * width; ++k)
            step += " 0.5";
        dir.write(m[1], step + "\n");
        names.insert(m[1]);
    }
    return names;
}

TEST(RecorderFiles, TheFilesAScriptNamesAreTheFilesTheLoadersRead) {
    for (int fileMode : {0, 1}) {
        SCOPED_TRACE(fileMode);
        Model model = recordedModel();
        Settings settings;
        settings.ANA_TYPE = MODAL_ANALYSIS;
        settings.NUM_MODES = 2;
        settings.REC_FILE_MODE = fileMode;
        settings.REC_NODE_DISP = settings.REC_ELE_FORCE = settings.REC_SEC_DEFORM =
            settings.REC_MODAL = -1;
        TempDir dir;
        const std::set<std::string> names = writeNamedFiles(GENOPENSEES(model, settings), dir);
        const std::set<std::string> expected =
            fileMode == 1
                ? std::set<std::string>{"node_all.out",     "ele1.out",         "ele2.out",
                                        "ele1_secs.out",    "ele2_secs.out",    "ele1_secn.out",
                                        "ele2_secn.out",    "eigen1_node0.out", "eigen1_node1.out",
                                        "eigen1_node2.out", "eigen2_node0.out", "eigen2_node1.out",
                                        "eigen2_node2.out", "Periods.txt"}
                : std::set<std::string>{"node0.out",        "node1.out",        "node2.out",
                                        "ele1.out",         "ele2.out",         "ele1_secs.out",
                                        "ele2_secs.out",    "ele1_secn.out",    "ele2_secn.out",
                                        "eigen1_node0.out", "eigen1_node1.out", "eigen1_node2.out",
                                        "eigen2_node0.out", "eigen2_node1.out", "eigen2_node2.out",
                                        "Periods.txt"};
        EXPECT_EQ(names, expected);

        // Only the files named are there: a loader looking for another one fails.
        const std::string folder = dir.path().string();
        const RecordedNodeFiles nodes = recordedNodeFiles(settings, folder);
        EXPECT_EQ(LOAD_NODE_DISP(model, nodes.chosen, nodes.layout, std::nullopt), 1);
        EXPECT_EQ(model.NODES[250].MZ, 0.5);
        for (int mode = 1; mode <= settings.NUM_MODES; ++mode)
            EXPECT_NO_THROW(LOAD_MODE_SHAPE(model, folder + "/" + modeShapeFileName(mode, 0),
                                            ResultFileLayout::SeveralFiles, mode));
        EXPECT_NO_THROW(
            LOAD_SECTION_DEFORM(model, settings, folder + "/x", AXIAL_STRAIN, std::nullopt));
        EXPECT_EQ(model.FRAMES[150].FJ, 0.5);
        const Curve periods =
            loadCurve(model, settings, folder, CurveRequest{CurveKind::ModalPeriods, {}});
        EXPECT_EQ(periods.periods.size(), 3u);
        Settings history = settings;
        history.ANA_TYPE = TIME_HISTORY;
        CurveRequest request{CurveKind::ResponseHistory, {1, 150, 250}};
        EXPECT_EQ(loadCurve(model, history, folder, request).series.size(), 3u);
    }
}

}  // namespace
}  // namespace kavrin::test
