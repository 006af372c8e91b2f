/*
 * Checks the recorder lines of generated Tcl scripts: which files are asked for, how nodes and
 * frames are split over them, and which settings switch them off. A test sizes a bare model, runs
 * the whole generator on it, cuts out the block that follows the recorder heading and compares its
 * recorder lines, in order, with literal text. The models need little more than counts, because
 * the ranges follow from the number of nodes and frames. Node displacements are recorded by
 * default, so tests of other recorders set REC_NODE_DISP to 0 first.
 */
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// Must match the heading the generator prints before its recorders, character for character, since
// the block is found by this line.
const char* const RECORDER = "puts \"recorder\"";

// The nodes and frames are only counted, not filled in: the frames have no section unless a test
// gives them one.
Model sized(int nodes, int frames) {
    Model model;
    model.NODES.rebuild(nodes);
    model.FRAMES.rebuild(frames);
    return model;
}

// Generation runs on a copy, so one const model can serve several calls with different settings.
// The trailing blank in the prefix keeps the match to the command word itself.
Lines recorders(const Model& model, const Settings& settings) {
    Model copy = model;
    Lines lines = GENOPENSEES(copy, settings).lines;
    Lines block = between(lines, RECORDER);
    return starting(block, "recorder ");
}

// The expected lines are compared as a whole list, so an extra, lost or reordered file fails the
// case too.
struct NodeGroupCase {
    int nodes;
    Lines expected;
};

TEST(RecorderWriter, NodeFilesHoldAHundredNodesEach) {
    // File numbers count from 0 here: node 201 opens the third group, which is node2. The counts
    // sit on the edges of a group: 100 must not open an empty second file, and 101 must give a
    // second file whose range is the single node 101 to 101.
    const NodeGroupCase cases[] = {
        {250,
         {"recorder Node -file node0.out -time -nodeRange 1 100 -dof 1 2 3 disp",
          "recorder Node -file node1.out -time -nodeRange 101 200 -dof 1 2 3 disp",
          "recorder Node -file node2.out -time -nodeRange 201 250 -dof 1 2 3 disp"}},
        {100, {"recorder Node -file node0.out -time -nodeRange 1 100 -dof 1 2 3 disp"}},
        {101,
         {"recorder Node -file node0.out -time -nodeRange 1 100 -dof 1 2 3 disp",
          "recorder Node -file node1.out -time -nodeRange 101 101 -dof 1 2 3 disp"}},
        {37, {"recorder Node -file node0.out -time -nodeRange 1 37 -dof 1 2 3 disp"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recorders(sized(c.nodes, 0), Settings{}), c.expected) << c.nodes << " nodes";

    // One file for the whole model replaces the groups: 250 nodes give one range from 1 to 250,
    // under a name without a number.
    Settings single;
    single.REC_FILE_MODE = 1;
    EXPECT_EQ(recorders(sized(250, 0), single),
              Lines{"recorder Node -file node_all.out -time -nodeRange 1 250 -dof 1 2 3 disp"});
    Settings none;
    none.REC_NODE_DISP = 0;
    EXPECT_EQ(recorders(sized(250, 0), none), Lines{});
}

// Element files count from 1, unlike the node files: frame 101 is in ele2, while node 101 is in
// node1. Scripts that collect the output depend on both numberings.
TEST(RecorderWriter, ElementGroupsAreNumberedFromOne) {
    Settings settings;
    settings.REC_NODE_DISP = 0;
    settings.REC_ELE_FORCE = -1;
    settings.REC_SEC_DEFORM = -1;
    settings.REC_SEC_STRESS = -1;  // stored, read by nothing
    // The secn files take their section number from here, so 5 gives "section 5" for the far end,
    // while the secs files stay at section 1. A value other than 1 keeps the two ends apart in the
    // expected text.
    settings.NUM_INTGR_PTS = 5;
    EXPECT_EQ(
        recorders(sized(2, 250), settings),
        (Lines{
            "recorder Element -file ele1.out -time -eleRange 1 100 localForce",
            "recorder Element -file ele2.out -time -eleRange 101 200 localForce",
            "recorder Element -file ele3.out -time -eleRange 201 250 localForce",
            "recorder Element -file ele1_secs.out -time -eleRange 1 100 section 1 deformation",
            "recorder Element -file ele2_secs.out -time -eleRange 101 200 section 1 deformation",
            "recorder Element -file ele3_secs.out -time -eleRange 201 250 section 1 deformation",
            "recorder Element -file ele1_secn.out -time -eleRange 1 100 section 5 deformation",
            "recorder Element -file ele2_secn.out -time -eleRange 101 200 section 5 deformation",
            "recorder Element -file ele3_secn.out -time -eleRange 201 250 section 5 deformation"}));
    // With the section deformations off, both the secs and secn files go and the force file stays.
    // The 37 frames also check a single group that is not full.
    settings.REC_SEC_DEFORM = 0;
    EXPECT_EQ(recorders(sized(2, 37), settings),
              Lines{"recorder Element -file ele1.out -time -eleRange 1 37 localForce"});
}

TEST(RecorderWriter, TheJEndHingesOfBeamsWithHingesHaveAFileOfTheirOwn) {
    // Frames 3, 150 and 151 are beams with hinges; the others have no section at all.
    Model model = sized(2, 160);
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1].TY = BEAM_WITH_HINGE;
    model.SECTIONS[1].GEO_TRANSF = 1;
    model.SECTIONS[1].SHAPE = RECTANGLE;
    model.SECTIONS[1].T1 = model.SECTIONS[1].T2 = 100;
    model.SECTIONS[1].FX = model.SECTIONS[1].FY = 1;
    // The 160 frames make two groups, 1 to 100 and 101 to 160. Frame 3 falls in the first, 150 and
    // 151 in the second, so each group has a hinge file to write.
    for (int f : {3, 150, 151})
        model.FRAMES[f].SECNUM = 1;
    Settings settings;
    settings.REC_NODE_DISP = 0;
    settings.REC_SEC_DEFORM = -1;
    // Hinge files list their frames by tag with -ele, since a range would take in the neighbours
    // that are not beams with hinges.
    EXPECT_EQ(starting(recorders(model, settings), "recorder Element -file ele1_sech"),
              Lines{"recorder Element -file ele1_sech.out -time -ele 3 section 6 deformation"});
    EXPECT_EQ(
        starting(recorders(model, settings), "recorder Element -file ele2_sech"),
        Lines{"recorder Element -file ele2_sech.out -time -ele 150 151 section 6 deformation"});
    // The hinge files hang on the same setting as the other section files: with it off, nothing is
    // left to record.
    settings.REC_SEC_DEFORM = 0;
    EXPECT_EQ(recorders(model, settings), Lines{});
}

TEST(RecorderWriter, ModeShapesOnlyWhereModesAreComputedFirst) {
    Model model = sized(150, 0);
    for (int n = 1; n <= 150; ++n)
        model.NODES[n].M = {0, 1, 1, 0, 0, 0, 0};
    // The first entry is a blank filler, so that the load cases count from 1 and ANA_LVEC = 2
    // below means PUSH.
    model.LOADCASES = {"", "DEAD", "PUSH"};
    model.LOADS.rebuild(2);
    model.LOADS[1] = TLOAD{.NUM = 1, .TY = 1, .LCASE = "DEAD", .F3 = -1};
    model.LOADS[2] = TLOAD{.NUM = 1, .TY = 1, .LCASE = "PUSH", .F1 = 1};
    Settings settings;
    settings.ANA_LVEC = 2;
    settings.REC_NODE_DISP = 0;
    settings.REC_MODAL = -1;
    settings.NUM_MODES = 2;
    // Modes are the outer loop and node groups the inner one: 2 modes over 150 nodes give 2 x 2 =
    // 4 lines. Modes count from 1 and node files from 0, as in the displacement files.
    const Lines modeShapes = {
        "recorder Node -file eigen1_node0.out -time -nodeRange 1 100 -dof 1 2 3 \"eigen 1\"",
        "recorder Node -file eigen1_node1.out -time -nodeRange 101 150 -dof 1 2 3 \"eigen 1\"",
        "recorder Node -file eigen2_node0.out -time -nodeRange 1 100 -dof 1 2 3 \"eigen 2\"",
        "recorder Node -file eigen2_node1.out -time -nodeRange 101 150 -dof 1 2 3 \"eigen 2\"",
    };
    for (int type = 1; type <= 7; ++type) {
        settings.ANA_TYPE = type;
        Model copy = model;
        Script script = GENOPENSEES(copy, settings);
        // Types 1, 2, 3 and 6 get no mode shapes although REC_MODAL asks for them; 4, 5 and 7 do.
        const bool recordsFirst = type == 1 || type == 2 || type == 3 || type == 6;
        EXPECT_EQ(starting(between(script.lines, RECORDER), "recorder "),
                  recordsFirst ? Lines{} : modeShapes)
            << "type " << type;
        // The warning is the exact counterpart of the lines: it appears just where they are left
        // out, so a request is not dropped silently.
        EXPECT_EQ(
            has(script.warnings, "mode shape recorders left out: this analysis computes no modes"),
            recordsFirst)
            << "type " << type;
    }
}

}  // namespace
}  // namespace kavrin::test
