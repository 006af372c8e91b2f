/*
 * Checks the part of a generated script that sets up nodes: coordinates, diaphragm ties, masses,
 * supports and rigid links. Each test fills a small model in memory, passes it with its settings
 * to GENOPENSEES and cuts the resulting lines between two marker lines. Comparing a whole block,
 * not searching for single lines, also catches extra lines and a changed order. The model's arrays
 * count from 1, so entry 0 of a node's values and of a slave list is a filler.
 */
#include "script_test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// The markers stand in the script in the order declared here, and each opens the block that
// follows it. Their texts do not describe those blocks: node lines follow "restraint", and fix
// lines follow "node".
const char* const RESTRAINT = "puts \"restraint\"";
const char* const DIAPHRAGM = "puts \"rigidDiaphragm\"";
const char* const MASS = "puts \"mass\"";
const char* const SUPPORT = "puts \"node\"";
const char* const EQUAL_DOF = "puts \"Equal DOF\"";
const char* const MATERIAL = "puts \"material\"";

TEST(NodeWriter, NodeWithFullSupportExample) {
    Model model;
    model.NODES.rebuild(5);
    place(model, 5, 0, 0, 3000);
    model.NODES[5].FIX = {0, 1, 1, 1, 1, 1, 1};
    Lines lines = GENOPENSEES(model, Settings{}).lines;
    // Nodes 1 to 4 are never placed but still get a line each, so only the last line of the block
    // is node 5's.
    EXPECT_EQ(between(lines, RESTRAINT, DIAPHRAGM).back(), "node 5 0 0 3000");
    EXPECT_EQ(between(lines, MASS, SUPPORT), Lines{});
    EXPECT_EQ(between(lines, SUPPORT, EQUAL_DOF), Lines{"fix 5 1 1 1 1 1 1;"});
}

TEST(NodeWriter, NodesMassesAndSupports) {
    Model model;
    model.NODES.rebuild(4);
    place(model, 1, 12345.6, -0.5, 0);
    place(model, 2, 100, 200, 300);
    place(model, 3, 7, 8, 9);
    model.NODES[3].MASTER = 2;  // constrained end of a rigid link: stands at node 2
    model.NODES[1].M = {0, 10, 10, 0, 0, 0, 0};
    model.NODES[2].M = {0, 0, 0, 5, 0, 0, 0};  // a mass along Z alone counts
    // All zeros means no support, so no fix line is expected for node 4; as it is never placed, it
    // is written at the origin.
    model.NODES[4].FIX = {0, 0, 0, 0, 0, 0, 0};
    model.NODES[3].FIX = {0, 0, 1, 0, 0, 0, 1};

    Lines lines = GENOPENSEES(model, Settings{}).lines;
    EXPECT_EQ(between(lines, RESTRAINT, DIAPHRAGM),
              (Lines{"node 1 12345.6 -0.5 0", "node 2 100 200 300", "node 3 100 200 300",
                     "node 4 0 0 0"}));
    EXPECT_EQ(between(lines, MASS, SUPPORT),
              (Lines{"mass 1 1.000E+001 1.000E+001 0.000E+000 0.000E+000 0.000E+000 0.000E+000",
                     "mass 2 0.000E+000 0.000E+000 5.000E+000 0.000E+000 0.000E+000 0.000E+000"}));
    EXPECT_EQ(between(lines, SUPPORT, EQUAL_DOF), Lines{"fix 3 0 1 0 0 0 1;"});

    // The masses stay in the model; the setting alone empties the block.
    Settings noMass;
    noMass.GEN_MASS = 0;
    EXPECT_EQ(between(GENOPENSEES(model, noMass).lines, MASS, SUPPORT), Lines{});
}

TEST(NodeWriter, CoordinatesAreWrittenExactly) {
    struct Case {
        double x, y, z;
        const char* line;
    };
    // Up to 15 significant digits are kept, which is why 1/3 ends after fifteen threes. The cases
    // sit on both sides of each change to exponent form: 1e-4 stays 0.0001 but 1e-5 becomes 1E-5,
    // and a 15-digit whole number stays plain but 1e15 becomes 1E15. Negative zero loses its sign.
    const Case cases[] = {
        {6000, 0, 3200, "node 1 6000 0 3200"},
        {47125, 123456.7, 12345.6, "node 1 47125 123456.7 12345.6"},
        {-47125.25, -0.0, -1e-3, "node 1 -47125.25 0 -0.001"},
        {1.0 / 3, 0, 1e-5, "node 1 0.333333333333333 0 1E-5"},
        {1e-4, 2.5e-7, -3e-12, "node 1 0.0001 2.5E-7 -3E-12"},
        {1e15, 123456789012345.0, -2.5e20, "node 1 1E15 123456789012345 -2.5E20"},
    };
    for (const Case& c : cases) {
        Model model;
        model.NODES.rebuild(1);
        place(model, 1, c.x, c.y, c.z);
        EXPECT_EQ(between(GENOPENSEES(model, Settings{}).lines, RESTRAINT, DIAPHRAGM),
                  Lines{c.line});
    }
}

TEST(NodeWriter, DiaphragmsTieTheirNodesAndHoldTheirMaster) {
    Model model;
    model.NODES.rebuild(5);
    model.NODES[5].FIX = {0, 1, 1, 1, 0, 0, 0};
    model.NODES[1].FIX = {0, 1, 0, 1, 1, 0, 1};  // a slave restrained in U1, U3, R1, R3
    model.DIAPHS.rebuild(3);
    model.DIAPHS[1].NUM = 2;
    // After the filler come the NUM slaves, here 1 and 2, and then the master again.
    model.DIAPHS[1].SLAVE = {0, 1, 2, 5};
    model.DIAPHS[1].MASTER = 5;
    model.DIAPHS[2].NUM = 0;  // one joint line: its master only
    model.DIAPHS[2].SLAVE = {0, 4};
    model.DIAPHS[2].MASTER = 4;
    // Diaphragm 3 has no joint line at all: master 0, which names no node.

    Lines lines = GENOPENSEES(model, Settings{}).lines;
    EXPECT_EQ(between(lines, DIAPHRAGM, MASS),
              (Lines{"rigidDiaphragm 3 5 1", "rigidDiaphragm 3 5 2"}));
    // The slave's U1 and R3, which the diaphragm ties, are held at the master; the master is
    // not restrained twice in U3, which its diaphragm line holds.
    EXPECT_EQ(between(lines, SUPPORT, EQUAL_DOF),
              (Lines{"fix 5 0 0 1 1 1 0", "fix 4 0 0 1 1 1 0", "fix 1 0 0 1 1 0 0;",
                     "fix 5 1 1 0 0 0 1;"}));
    EXPECT_TRUE(
        has(lines, "constraints Transformation"));  // diaphragms need the transformation handler

    // Only the count changes: the list still names nodes 1 and 2, yet no tie is written. Masters
    // without slaves do not call for the transformation handler.
    model.DIAPHS[1].NUM = 0;
    Lines withoutTies = GENOPENSEES(model, Settings{}).lines;
    EXPECT_EQ(between(withoutTies, DIAPHRAGM, MASS), Lines{});
    EXPECT_TRUE(has(withoutTies, "constraints Plain"));
}

TEST(NodeWriter, RigidBeamsTieTheTranslationsOfTheirEnds) {
    Model model;
    model.NODES.rebuild(6);
    model.SECTIONS.rebuild(2);
    model.SECTIONS[1].TY = RIGID_BEAM;
    model.SECTIONS[2].TY = ELASTIC_BEAM_COLUMN;
    model.SECTIONS[2].GEO_TRANSF = 1;
    model.FRAMES.rebuild(4);
    // A rigid frame's MASTER picks the retained end: 1 keeps I, so node 2 follows node 1; 2 keeps
    // J, so node 3 follows node 4; 0 ties nothing. Frame 4 also has MASTER 1, but its section is
    // not rigid, so it gives no line.
    model.FRAMES[1] = TFRAME{.SECNAME = "", .SECNUM = 1, .I = 1, .J = 2, .MASTER = 1};
    model.FRAMES[2] = TFRAME{.SECNAME = "", .SECNUM = 1, .I = 3, .J = 4, .MASTER = 2};
    model.FRAMES[3] = TFRAME{.SECNAME = "", .SECNUM = 1, .I = 5, .J = 6, .MASTER = 0};
    model.FRAMES[4] = TFRAME{.SECNAME = "", .SECNUM = 2, .I = 1, .J = 3, .MASTER = 1};
    EXPECT_EQ(between(GENOPENSEES(model, Settings{}).lines, EQUAL_DOF, MATERIAL),
              (Lines{"equalDOF 1 2 1 2 3", "equalDOF 4 3 1 2 3"}));
}

// A frame from node 1 to node 2 and one brick on nodes 2..9: nodes 3..9 carry only translations.
Model frameAndBrick() {
    Model model;
    model.NODES.rebuild(9);
    const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    place(model, 1, 0, 0, -1);
    // Corner k becomes node k + 2, so node 2 lies at the origin, straight above node 1, and is
    // shared by the frame and the brick.
    for (int k = 0; k < 8; ++k)
        place(model, k + 2, corners[k][0], corners[k][1], corners[k][2]);
    model.MATS.rebuild(1);
    model.MATS[1] = TMAT{"C", 1, 30000, 0.2, 12500};
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1].TY = ELASTIC_BEAM_COLUMN;
    model.SECTIONS[1].MAT = 1;
    model.SECTIONS[1].GEO_TRANSF = 1;
    model.FRAMES.rebuild(1);
    model.FRAMES[1] = TFRAME{.SECNAME = "", .SECNUM = 1, .I = 1, .J = 2, .TX = 1};
    model.SOLIDS.rebuild(1);
    // The first value is not a node; the eight after it are the corners, nodes 2 to 9.
    model.SOLIDS[1] = TSOLID{1, 2, 3, 4, 5, 6, 7, 8, 9};
    return model;
}

TEST(NodeWriter, SolidOnlyNodesGetThreeDegreesOfFreedom) {
    Model model = frameAndBrick();
    model.NODES[1].FIX = {0, 1, 1, 1, 1, 1, 1};
    model.NODES[3].FIX = {0, 1, 1, 1, 0, 0, 0};
    model.NODES[4].FIX = {0, 1, 0, 0, 1, 0, 0};  // the rotation is dropped
    model.NODES[6].M = {0, 2, 2, 0, 0, 0, 1};    // so is the rotational mass
    model.NODES[2].M = {0, 3, 0, 0, 0, 0, 0};

    Script script = GENOPENSEES(model, Settings{});
    Lines nodes = between(script.lines, RESTRAINT, DIAPHRAGM);
    // Two six-freedom nodes, the switch to three, seven brick nodes and the switch back make 11
    // lines. The assertion stops the test here, since the indexing below would otherwise run past
    // a shorter block.
    ASSERT_EQ(nodes.size(), 11u);
    EXPECT_EQ(nodes[0], "node 1 0 0 -1");
    EXPECT_EQ(nodes[1], "node 2 0 0 0");  // also a frame end
    EXPECT_EQ(nodes[2], "model basic -ndm 3 -ndf 3");
    EXPECT_EQ(nodes[3], "node 3 1 0 0");
    EXPECT_EQ(nodes[9], "node 9 0 1 1");
    EXPECT_EQ(nodes[10], "model basic -ndm 3 -ndf 6");
    // Node 2 keeps six values because the frame ends there; node 6 gets three, and its value about
    // Z is dropped.
    EXPECT_EQ(between(script.lines, MASS, SUPPORT),
              (Lines{"mass 2 3.000E+000 0.000E+000 0.000E+000 0.000E+000 0.000E+000 0.000E+000",
                     "mass 6 2.000E+000 2.000E+000 0.000E+000"}));
    EXPECT_EQ(between(script.lines, SUPPORT, EQUAL_DOF),
              (Lines{"fix 1 1 1 1 1 1 1;", "fix 3 1 1 1;", "fix 4 1 0 0;"}));
    // Masses are written before supports, so node 6 is reported ahead of node 4. Node 3 loses
    // nothing, as only its translations are held, and gets no warning.
    EXPECT_EQ(
        blockWarnings(script),
        (Lines{
            "node 6 belongs to solids only and has no rotations: its rotational mass is left out",
            "node 4 belongs to solids only and has no rotations: its rotational restraint is left "
            "out"}));
}

TEST(NodeWriter, NodesSharedWithShellsOrDiaphragmsKeepSixDegreesOfFreedom) {
    Model model = frameAndBrick();
    model.AREASECS.rebuild(2);
    model.AREASECS[1] = TAREASEC{.THICK = 200, .TY = 1, .MAT = 1, .NAME = "SLAB"};
    model.AREASECS[2] = TAREASEC{};  // holds no section: its shells are not written
    model.SHELLS.rebuild(2);
    model.SHELLS[1] = TSHELL{"SLAB", 1, 6, 7, 8, 9};
    // This shell is the only thing besides the brick that touches node 5, so that node shows
    // whether an unwritten shell is wrongly counted.
    model.SHELLS[2] = TSHELL{"", 2, 3, 4, 5, 3};
    model.DIAPHS.rebuild(1);
    model.DIAPHS[1].NUM = 1;
    model.DIAPHS[1].SLAVE = {0, 3, 4};
    model.DIAPHS[1].MASTER = 4;
    Lines nodes = between(GENOPENSEES(model, Settings{}).lines, RESTRAINT, DIAPHRAGM);
    // Nodes 1 and 2 belong to the frame, 6 to 9 to the written shell, and 3 and 4 to the diaphragm
    // as slave and master, which leaves node 5 alone with three freedoms.
    EXPECT_EQ(between(nodes, "model basic -ndm 3 -ndf 3", "model basic -ndm 3 -ndf 6"),
              Lines{"node 5 0 1 0"});

    // Without the brick no node belongs to solids only, so the script never leaves six freedoms.
    model.SOLIDS.rebuild(0);
    EXPECT_FALSE(has(GENOPENSEES(model, Settings{}).lines, "model basic -ndm 3 -ndf 3"));
}

}  // namespace
}  // namespace kavrin::test
