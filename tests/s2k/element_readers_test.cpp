/*
 * Checks how FRAME, SHELL and SOLID lines become the element arrays of a Model, and which line an
 * error or warning names. The tests build an S2K text from lists of lines and run the whole
 * importer on it through importText or importError. A joints(n) block usually comes first, so that
 * the joint numbers used by the elements exist. Expected line numbers therefore follow from the
 * lengths of the lists placed before the block under test.
 */
#include "import_helpers.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::importError;
using test::importText;
using test::joints;
using test::s2k;
using V = std::vector<std::string>;

// Sections are numbered in the order of these lines, A as 1 and B as 2. The closing blank line
// ends the block, so another block can be appended directly.
const V kSections = {"FRAME SECTION", "  NAME=A  MAT=X  SH=R  T=1,1",
                     "  NAME=B  MAT=X  SH=R  T=1,1", ""};

TEST(FrameReader, ReadsEndsSectionSegmentsAngleAndOrientation) {
    auto imported = importText(
        s2k(joints(8) + kSections +
            V{"FRAME", "  1  J=3,7  SEC=B  NSEG=4  ANG=0", "  2  J=1,2  SEC=Q  NSEG=2  ANG=90",
              "  3  J=1,2  SEC=A  NSEG=1  ANG=0  IREL=R2,R3",
              "  4  J=1,2  SEC=A  NSEG=1  ANG=0  JREL=R3",
              "  5  J=1,2  SEC=A  NSEG=1  ANG=0  JREL=R3  IREL=M2",
              "  6  J=1,2  SEC=A  NSEG=1  ANG=0  IREL=R3  JREL=R2", ""}));
    const Model& m = imported.model;
    // The element arrays are read from index 1; a wrong count stops the test here, before
    // FRAMES[6] is indexed.
    ASSERT_EQ(m.NFRAME(), 6);
    const TFRAME& f1 = m.FRAMES[1];
    EXPECT_EQ(f1.I, 3);
    EXPECT_EQ(f1.J, 7);
    EXPECT_EQ(f1.SECNAME, "B");
    EXPECT_EQ(f1.SECNUM, 2);
    EXPECT_EQ(f1.NSEG, 4);
    EXPECT_EQ(f1.ANG, 0);
    EXPECT_EQ(f1.MASTER, 0);
    EXPECT_NEAR(f1.TZ, 1, 1e-12);      // a member along X: the local 2 axis points up
    EXPECT_EQ(m.FRAMES[2].SECNUM, 0);  // unknown section
    // ANG=90 turns the upward vector (0, 0, 1) about the member's X direction into (0, -1, 0).
    EXPECT_NEAR(m.FRAMES[2].TY, -1, 1e-12);
    EXPECT_EQ(m.FRAMES[3].MASTER, 1);
    EXPECT_EQ(m.FRAMES[4].MASTER, 2);
    EXPECT_EQ(m.FRAMES[5].MASTER, 1);  // the later word decides
    EXPECT_EQ(m.FRAMES[6].MASTER, 2);
    EXPECT_TRUE(imported.warnings.empty());
}

TEST(FrameReader, LabelsThatAreNotTheElementTagAreWarnedAboutOnce) {
    auto imported = importText(
        s2k(joints(3) + kSections +
            V{"FRAME", "  1  J=1,2  SEC=A  NSEG=1  ANG=0", "  2  J=2,3  SEC=A  NSEG=1  ANG=0",
              "  7  J=1,3  SEC=A  NSEG=1  ANG=0", "  9  J=1,3  SEC=A  NSEG=1  ANG=0", ""}));
    EXPECT_EQ(imported.warnings,
              V{"line 13: frame label '7' is frame 3: frames are numbered by the order of their "
                "lines, and the LOAD lines and the script's element tags refer to them by that "
                "number"});
}

TEST(FrameReader, CoincidentEndsGetAnUpwardVectorAndAWarning) {
    auto imported = importText(s2k({"JOINT", "  1  X=5  Y=5  Z=5", "  2  X=5.01  Y=5  Z=5", "",
                                    "FRAME", "  1  J=1,2  SEC=A  NSEG=1  ANG=0", ""}));
    const TFRAME& f = imported.model.FRAMES[1];
    EXPECT_EQ(f.TX, 0);  // 5.01 rounds to 5.0: both ends at one point
    EXPECT_EQ(f.TY, 0);
    EXPECT_EQ(f.TZ, 1);
    // Section A is not defined in this text, yet the only warning is the one about the ends.
    ASSERT_EQ(imported.warnings.size(), 1u);
    EXPECT_EQ(
        imported.warnings[0],
        "line 6: frame 1 joins two joints at the same point; its orientation is set to (0, 0, 1)");
}

TEST(ShellReader, CornersGoAroundThePerimeter) {
    V sections = {"SHELL SECTION", "  NAME=SLAB  MAT=X  A=0  Shell  TH=200,200",
                  "  NAME=MEM  MAT=X  A=0  Plate  TH=1,1", ""};
    // Shells 3 to 5 name the undefined section NONE; the other seven name SLAB.
    V shells = {"SHELL", "  1  J=1,2,3,4  SEC=SLAB", "  2  J=5,6,7  SEC=SLAB"};
    for (int k = 3; k <= 10; ++k)
        shells.push_back("  " + std::to_string(k) +
                         "  J=1,2,3,4  SEC=" + (k <= 5 ? "NONE" : "SLAB"));
    shells.push_back("");
    Model m = importText(s2k(joints(8) + sections + shells)).model;
    ASSERT_EQ(m.NSHELL(), 10);
    const TSHELL& s1 = m.SHELLS[1];
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<int, 4>{s1.I, s1.J, s1.K, s1.L}), (std::array<int, 4>{1, 2, 4, 3}));
    // With three joints the fourth corner repeats the first.
    const TSHELL& s2 = m.SHELLS[2];
    EXPECT_EQ((std::array<int, 4>{s2.I, s2.J, s2.K, s2.L}), (std::array<int, 4>{5, 6, 7, 5}));
    EXPECT_EQ(s2.SECNUM, 1);
    EXPECT_EQ(m.SHELLS[3].SECNUM, 0);
    EXPECT_EQ(m.NSHELL_TY1, 7);  // three name no shell section
}

TEST(SolidReader, SwapsTheThirdAndFourthCornerOfEachFace) {
    Model m = importText(s2k(joints(8) + V{"SOLID", "  1  J=1,2,3,4,5,6,7,8  SEC=100", ""})).model;
    ASSERT_EQ(m.NSOLID(), 1);
    const TSOLID& s = m.SOLIDS[1];
    EXPECT_EQ((std::array<int, 8>{s.P1, s.P2, s.P3, s.P4, s.P5, s.P6, s.P7, s.P8}),
              (std::array<int, 8>{1, 2, 4, 3, 5, 6, 8, 7}));
    // SEC of a solid is read as an integer, so SEC=C30 is an error in the cases below.
    EXPECT_EQ(s.MAT, 100);
}

TEST(ElementReaders, BadNumbersAndJointsNameTheLine) {
    struct Case {
        V lines;
        int line;
        const char* message;
    } cases[] = {
        {joints(2) + V{"FRAME", "  1  J=1,3  SEC=A  NSEG=1  ANG=0", ""}, 6,
         "joint 3 does not exist (the model has 2 joints)"},
        {joints(2) + V{"FRAME", "  1  J=1,2  SEC=A  NSEG=x  ANG=0", ""}, 6,
         "'x' is not a valid integer value"},
        {joints(2) + V{"FRAME", "  1  J=1,2  SEC=A  NSEG=1  ANG=", ""}, 6,
         "'' is not a valid floating point value"},
        {joints(2) + V{"SHELL", "  1  J=1,2,0  SEC=S", ""}, 6,
         "joint 0 does not exist (the model has 2 joints)"},
        {joints(2) + V{"SOLID", "  1  J=1,2,1,2,1,2,1,9  SEC=100", ""}, 6,
         "joint 9 does not exist (the model has 2 joints)"},
        {joints(2) + V{"SOLID", "  1  J=1,2,1,2,1,2,1,2  SEC=C30", ""}, 6,
         "'C30' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        InputError e = importError(s2k(c.lines));
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.message(), c.message);
    }
}

}  // namespace
}  // namespace kavrin
