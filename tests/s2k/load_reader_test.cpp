/*
 * Checks how the LOAD block of a keyword-style input file becomes load records and load cases in
 * the model. Each test builds the file as a list of text lines, imports it whole, and looks at the
 * model, the warnings or the error that comes back. Joints and frames come before the loads, which
 * refer to them by name. Records count from 1, and expected line numbers count from the top of the
 * built file, so they move when the blocks in front of the loads grow.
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

// Takes n + 2 lines of the file, with the heading and the closing blank line.
V frames(int n) {
    V lines = {"FRAME"};
    for (int k = 1; k <= n; ++k)
        lines.push_back("  " + std::to_string(k) + "  J=1,2  SEC=A  NSEG=1  ANG=0");
    lines.push_back("");
    return lines;
}

Model importLoads(const V& loadLines) {
    return importText(s2k(joints(12) + frames(5) + loadLines)).model;
}

// The second ADD line gives RZ, UX and RY out of order, and they still land in F6, F1 and F5: the
// key picks the component, and one not given stays 0.
TEST(LoadReader, ForcesTakeTheirComponentsByKey) {
    Model m = importLoads({"LOAD", "  NAME=DEAD  CSYS=0", "    TYPE=FORCE", "      ADD=12  UZ=-10",
                           "      ADD=3  RZ=4  UX=1.5  RY=-2", ""});
    ASSERT_EQ(m.NLOAD(), 2);
    ASSERT_EQ(m.NLOADCASE(), 1);
    EXPECT_EQ(m.LOADCASES[1], "DEAD");
    const TLOAD& l1 = m.LOADS[1];
    EXPECT_EQ(l1.TY, 1);
    EXPECT_EQ(l1.LCASE, "DEAD");
    EXPECT_EQ(l1.NUM, 12);
    EXPECT_EQ((std::array<double, 6>{l1.F1, l1.F2, l1.F3, l1.F4, l1.F5, l1.F6}),
              (std::array<double, 6>{0, 0, -10, 0, 0, 0}));
    const TLOAD& l2 = m.LOADS[2];
    EXPECT_EQ((std::array<double, 6>{l2.F1, l2.F2, l2.F3, l2.F4, l2.F5, l2.F6}),
              (std::array<double, 6>{1.5, 0, 0, 0, -2, 4}));
}

// F1 is the mean of the two end values times the loaded share of the span. For RD=0,0.5 and
// UZ=-10,-20 that is -15 * 0.5 = -7.5.
TEST(LoadReader, DistributedLoadsAreSpreadOverTheSpan) {
    struct Case {
        const char* line;
        int dir, gdir;  // local axis; global axis (global Z keeps the code of local 2)
        double f1;
    } cases[] = {
        {"      ADD=5  RD=0,1  UZ=-10,-10", 2, 3, -10},
        {"      ADD=5  RD=0,0.5  UZ=-10,-20", 2, 3, -7.5},
        {"      ADD=5  RD=0,1  U1=3,3", 1, 0, 3},
        {"      ADD=5  RD=0,1  U2=3,3", 2, 0, 3},
        {"      ADD=5  RD=0,1  U3=3,3", 3, 0, 3},
        {"      ADD=5  RD=0,1  UX=3,3", 0, 1, 3},
        {"      ADD=5  RD=0,1  UY=3,3", 0, 2, 3},
    };
    for (const auto& c : cases) {
        auto imported = importText(s2k(joints(12) + frames(5) +
                                       V{"LOAD", "  NAME=DEAD", "    TYPE=DISTRIBUTED SPAN", c.line,
                                         ""}));
        const TLOAD& l = imported.model.LOADS[1];
        EXPECT_EQ(l.TY, 2) << c.line;
        EXPECT_EQ(l.NUM, 5) << c.line;
        EXPECT_EQ(l.DIR, c.dir) << c.line;
        EXPECT_EQ(l.GDIR, c.gdir) << c.line;
        EXPECT_EQ(l.F1, c.f1) << c.line;
        EXPECT_EQ(l.F2, 0) << c.line;
        EXPECT_EQ(imported.warnings, V{}) << c.line;
    }
}

TEST(LoadReader, UnknownDistributedDirectionIsNamedWithItsLine) {
    auto imported = importText(s2k(joints(12) + frames(5) +
                                   V{"LOAD", "  NAME=DEAD", "    TYPE=DISTRIBUTED SPAN",
                                     "      ADD=5  RD=0,1  RX=3,3", ""}));
    const TLOAD& l = imported.model.LOADS[1];
    EXPECT_EQ(l.TY, 2);
    // The record still exists with type 2; zero in both direction codes shows that it has no
    // usable direction.
    EXPECT_EQ(l.DIR, 0);
    EXPECT_EQ(l.GDIR, 0);
    ASSERT_EQ(imported.warnings.size(), 1u);
    EXPECT_EQ(imported.warnings[0],
              "line 25: distributed load direction 'RX' is not known (U1, U2, U3, UX, UY or UZ): "
              "the load is left out");
}

TEST(LoadReader, CasesAreListedInFileOrderWithoutLimit) {
    V lines = {"LOAD"};
    for (int k = 1; k <= 12; ++k)
        lines.push_back("  NAME=C" + std::to_string(k));
    lines.push_back("  NAME=C1");
    lines.push_back("");
    Model m = importLoads(lines);
    ASSERT_EQ(m.NLOADCASE(), 13);
    EXPECT_EQ(m.LOADCASES[12], "C12");
    EXPECT_EQ(m.LOADCASES[13], "C1");  // the same name twice gives two cases
}

// The first ADD line comes before any TYPE and draws no warning of its own; the second follows
// GRAVITY, which is reported once, at its TYPE line.
TEST(LoadReader, AddLinesWithoutAKnownTypeFillNoRecord) {
    auto imported =
        importText(s2k(joints(12) + frames(5) +
                       V{"LOAD", "  NAME=G", "      ADD=1  UX=5", "    TYPE=GRAVITY",
                         "      ADD=2  UX=5", "    TYPE=FORCE", "      ADD=7  UY=2", ""}));
    const Model& m = imported.model;
    ASSERT_EQ(m.NLOAD(), 3);       // every ADD line counts
    EXPECT_EQ(m.LOADS[1].NUM, 7);  // filled records come first
    EXPECT_EQ(m.LOADS[1].F2, 2);
    EXPECT_EQ(m.LOADS[2].TY, 0);
    EXPECT_EQ(m.LOADS[3].TY, 0);
    ASSERT_EQ(imported.warnings.size(), 1u);
    EXPECT_EQ(
        imported.warnings[0],
        "line 25: load type 'GRAVITY' is neither FORCE nor DISTRIBUTED; its loads are ignored");
}

TEST(LoadReader, NoLoadBlockMeansNoLoadsAndNoCases) {
    Model m = importText(s2k(joints(1))).model;
    EXPECT_EQ(m.NLOAD(), 0);
    EXPECT_EQ(m.NLOADCASE(), 0);
    EXPECT_EQ(m.loadCaseName(1), "");
}

// A load takes the case named last before its ADD line. The TYPE set before NAME=DEAD stays in
// force for the second ADD line.
TEST(LoadReader, LoadsBeforeTheFirstCaseHaveNoCaseName) {
    Model m = importLoads(
        {"LOAD", "    TYPE=FORCE", "      ADD=1  UX=5", "  NAME=DEAD", "      ADD=2  UX=5", ""});
    EXPECT_EQ(m.LOADS[1].LCASE, "");
    EXPECT_EQ(m.LOADS[2].LCASE, "DEAD");
}

TEST(LoadReader, BadReferencesAndNumbersNameTheLine) {
    // ADD means a joint under FORCE and a frame under DISTRIBUTED. In the last case RD and the
    // second end value are missing; they are read as empty text and refused, not taken as 0.
    struct Case {
        V lines;
        const char* message;
    } cases[] = {
        {{"LOAD", "  NAME=D", "    TYPE=FORCE", "      ADD=13  UX=1", ""},
         "joint 13 does not exist (the model has 12 joints)"},
        {{"LOAD", "  NAME=D", "    TYPE=DISTRIBUTED", "      ADD=6  RD=0,1  UZ=1,1", ""},
         "frame 6 does not exist (the model has 5 frames)"},
        {{"LOAD", "  NAME=D", "    TYPE=FORCE", "      ADD=1  UX=one", ""},
         "'one' is not a valid floating point value"},
        {{"LOAD", "  NAME=D", "    TYPE=DISTRIBUTED", "      ADD=1  UX=5", ""},
         "'' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        InputError e = importError(s2k(joints(12) + frames(5) + c.lines));
        EXPECT_EQ(e.line(), 25);
        EXPECT_EQ(e.message(), c.message);
    }
}

}  // namespace
}  // namespace kavrin
