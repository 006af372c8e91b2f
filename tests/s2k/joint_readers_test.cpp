#include "import_helpers.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::importError;
using test::importText;
using test::joints;
using test::s2k;
using V = std::vector<std::string>;

TEST(JointReader, NumbersNodesByLineAndRoundsToOneDecimal) {
    Model m = importText(s2k({"JOINT", "  10  X=0.25  Y=0.75  Z=1.26",
                              "  20  X=2.96  Y=-0.25  Z=1E3", "  30  X=12345.65  Y=0  Z=0", ""}))
                  .model;
    ASSERT_EQ(m.NNODE(), 3);  // labels 10, 20, 30 are not read
    // Halves go to the even digit: 0.25 is 2.5 tenths and becomes 0.2, while 0.75 is 7.5 tenths
    // and becomes 0.8.
    EXPECT_EQ(m.NODES[1].X, 0.2);
    EXPECT_EQ(m.NODES[1].Y, 0.8);
    EXPECT_EQ(m.NODES[1].Z, 1.3);
    EXPECT_EQ(m.NODES[2].X, 3.0);
    EXPECT_EQ(m.NODES[2].Y, -0.2);
    EXPECT_EQ(m.NODES[2].Z, 1000.0);
    EXPECT_EQ(m.NODES[3].X, 12345.6);  // 123456.5 (just below in binary) rounds down
}

TEST(JointReader, LabelsThatAreNotTheLinesNumberAreWarnedAboutOnce) {
    const std::string tail =
        " is joint 2: joints are numbered by the order of their lines, and the RESTRAINT, MASS, "
        "CONSTRAINT, FRAME, SHELL, SOLID and LOAD lines refer to them by that number";
    struct Case {
        V lines;
        V warnings;
    };
    // In the second case label 40 is wrong as well, but only label 12 is reported. In the third,
    // 001 counts as 1 in spite of its leading zeros, whereas A2 is no match for 2.
    const Case cases[] = {
        {{"  1  X=0  Y=0  Z=0", "  2  X=1  Y=0  Z=0", "  3  X=2  Y=0  Z=0"}, {}},
        {{"  1  X=0  Y=0  Z=0", "  12  X=1  Y=0  Z=0", "  3  X=2  Y=0  Z=0", "  40  X=3  Y=0  Z=0"},
         {"line 3: joint label '12'" + tail}},
        {{"  001  X=0  Y=0  Z=0", "  A2  X=1  Y=0  Z=0"}, {"line 3: joint label 'A2'" + tail}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(importText(s2k(V{"JOINT"} + c.lines + V{""})).warnings, c.warnings);
}

TEST(JointReader, RoundsToOneDecimalOnlyInMillimetreModels) {
    struct Case {
        V system;  // SYSTEM block, or nothing
        bool rounds;
        std::string unit;
    };
    // Case matters neither in the word LENGTH nor in the unit mm, and the first LENGTH word wins.
    // A file without one is rounded like a millimetre model. The unit is stored as the file spells
    // it, so MM stays MM.
    const Case cases[] = {
        {{}, true, ""},
        {{"SYSTEM", "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N", ""}, true, "mm"},
        {{"SYSTEM", "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=MM  FORCE=N", ""}, true, "MM"},
        {{"SYSTEM", "  DOF=UX,UY,UZ  FORCE=N", ""}, true, ""},  // no LENGTH word
        {{"SYSTEM", "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN", ""}, false, "M"},
        {{"SYSTEM", "  DOF=UX,UY,UZ,RX,RY,RZ  length=in  FORCE=kip", ""}, false, "in"},
        {{"SYSTEM", "  DOF=UX,UY,UZ,RX,RY,RZ  Length=ft  LENGTH=mm", ""}, false, "ft"},
        {{"SYSTEM", "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=KM  FORCE=N", ""}, false, "KM"},
    };
    for (const Case& c : cases) {
        // The data line of the SYSTEM block labels a failure; the empty check keeps system[1] from
        // being read when there is no block.
        SCOPED_TRACE(c.system.empty() ? "no SYSTEM" : c.system[1]);
        Model m = importText(s2k(c.system + V{"JOINT", "  1  X=3.25  Y=4.15  Z=-0.05", ""})).model;
        EXPECT_EQ(m.lengthUnit, c.unit);
        EXPECT_EQ(m.NODES[1].X, c.rounds ? 3.2 : 3.25);
        EXPECT_EQ(m.NODES[1].Y, c.rounds ? 4.2 : 4.15);
        // -0.0 and 0.0 compare equal, so this checks the rounding but not the sign of the zero.
        EXPECT_EQ(m.NODES[1].Z, c.rounds ? -0.0 : -0.05);
    }
}

TEST(JointReader, RestraintsAddUpAndMassesTakeTheirPositions) {
    Model m = importText(s2k(joints(3) + V{"RESTRAINT", "  ADD=1  DOF=U1,U2,U3", "  ADD=1  DOF=R3",
                                           "  REM=2  DOF=U1", "  ADD=3  DOF=R2,U1", "", "MASS",
                                           "  ADD=2  U1=5  U2=6", "  ADD=3  U1=1  U3=9  U2=4", ""}))
                  .model;
    // The two ADD=1 lines are merged: the first sets slots 1 to 3, the second adds R3 in slot 6
    // without clearing them.
    EXPECT_EQ(m.NODES[1].FIX, (std::array<int, 7>{0, 1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(m.NODES[2].FIX, (std::array<int, 7>{}));  // lines whose word 1 is not ADD are ignored
    EXPECT_EQ(m.NODES[3].FIX, (std::array<int, 7>{0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(m.NODES[2].M, (std::array<double, 7>{0, 5, 6, 0, 0, 0, 0}));
    // U3 stands where U2 is looked for, so only U1 is taken from the last line.
    EXPECT_EQ(m.NODES[3].M, (std::array<double, 7>{0, 1, 0, 0, 0, 0, 0}));
}

TEST(DiaphragmReader, TheLastJointIsTheMaster) {
    // The blocks come in the order 2, 1, 3, but a diaphragm is stored at the index its NAME gives,
    // so DIAPHS[1] holds joints 5 to 8.
    Model m =
        importText(s2k(joints(9) + V{"CONSTRAINT", "  NAME=2  TYPE=DIAPH  AXIS=Z", "    ADD=9",
                                     "  NAME=1  TYPE=DIAPH  AXIS=Z", "    ADD=5", "    ADD=6",
                                     "    ADD=7", "    ADD=8", "  NAME=3  TYPE=DIAPH", ""}))
            .model;
    ASSERT_EQ(m.NDIAPH(), 3);
    const TDIAPH& d1 = m.DIAPHS[1];
    EXPECT_EQ(d1.NUM, 3);
    EXPECT_EQ(d1.MASTER, 8);
    // SLAVE holds a placeholder at 0 and then all four joints, the master 8 included. NUM is 3
    // because it leaves the master out, so the real slaves are entries 1 to NUM.
    EXPECT_EQ(d1.SLAVE, (std::vector<int>{0, 5, 6, 7, 8}));
    EXPECT_EQ(m.DIAPHS[2].NUM, 0);  // a single joint is only a master
    EXPECT_EQ(m.DIAPHS[2].MASTER, 9);
    EXPECT_EQ(m.DIAPHS[3].NUM, 0);  // no joint lines at all: no master
    EXPECT_EQ(m.DIAPHS[3].MASTER, 0);
}

TEST(DiaphragmReader, ARestraintOnAFreedomTheDiaphragmTiesIsNamed) {
    // Joints 1 and 2 are slaves of master 3: U1, U2 and R3 follow the master.
    auto imported = importText(
        s2k(joints(3) + V{"CONSTRAINT", "  NAME=1  TYPE=DIAPH  AXIS=Z", "    ADD=1", "    ADD=2",
                          "    ADD=3", "", "RESTRAINT", "  ADD=1  DOF=U2,R1,R3",
                          "  ADD=2  DOF=U3,R1", "  ADD=3  DOF=U1", ""}));
    // The warning does not alter the node: U2, R1 and R3 all stay set.
    EXPECT_EQ(imported.model.NODES[1].FIX, (std::array<int, 7>{0, 0, 1, 0, 1, 0, 1}));
    // Only the tied freedoms U2 and R3 are named, not R1. Joint 2 is restrained only in untied
    // freedoms and joint 3 is the master, so neither is warned about.
    EXPECT_EQ(imported.warnings,
              V{"line 13: joint 1 is restrained in UY, RZ, which its rigid diaphragm ties to the "
                "diaphragm's master: the script restrains the master instead"});
}

// A floor as SAP2000 exports it lists its column tops, none of them a master joint: the last is
// a column top, so the diaphragm gets a master node of its own at the floor's centre of mass
// and every top is a slave. A free joint listed last stays the master.
TEST(DiaphragmReader, AColumnTopListedLastGivesTheFloorAMasterOfItsOwn) {
    const V model = {
        "JOINT", "  1  X=0  Y=0  Z=0", "  2  X=6000  Y=0  Z=0", "  3  X=6000  Y=4000  Z=0",
        "  4  X=0  Y=4000  Z=0", "  5  X=0  Y=0  Z=3000", "  6  X=6000  Y=0  Z=3000",
        "  7  X=6000  Y=4000  Z=3000", "  8  X=0  Y=4000  Z=3000", "  9  X=3000  Y=2000  Z=6000",
        "  10  X=3000  Y=2000  Z=6000", "",
        "CONSTRAINT", "  NAME=1  TYPE=DIAPH  AXIS=Z", "    ADD=5", "    ADD=6", "    ADD=7",
        "    ADD=8", "  NAME=2  TYPE=DIAPH  AXIS=Z", "    ADD=10", "    ADD=9", "",
        "RESTRAINT", "  ADD=1  DOF=U1,U2,U3,R1,R2,R3", "  ADD=8  DOF=U1", "",
        "MATERIAL", "  NAME=C30  IDES=C  M=2.4E-09", "    T=0  E=30000  U=.2", "",
        "FRAME SECTION", "  NAME=ECOL  MAT=C30  SH=R  T=400,400", "",
        "FRAME", "  1  J=1,5  SEC=ECOL  NSEG=4  ANG=0", "  2  J=2,6  SEC=ECOL  NSEG=4  ANG=0",
        "  3  J=3,7  SEC=ECOL  NSEG=4  ANG=0", "  4  J=4,8  SEC=ECOL  NSEG=4  ANG=0",
        "  5  J=5,10  SEC=ECOL  NSEG=4  ANG=0", ""};
    auto imported = importText(s2k(model));
    const Model& m = imported.model;
    ASSERT_EQ(m.NNODE(), 11);
    const TDIAPH& floor = m.DIAPHS[1];
    EXPECT_EQ(floor.MASTER, 11);
    EXPECT_EQ(floor.NUM, 4);
    EXPECT_EQ(floor.SLAVE, (std::vector<int>{0, 5, 6, 7, 8, 11}));
    EXPECT_EQ(m.NODES[11].X, 3000);  // the centroid: the tops carry no mass
    EXPECT_EQ(m.NODES[11].Y, 2000);
    EXPECT_EQ(m.NODES[11].Z, 3000);
    EXPECT_EQ(m.NODES[11].FIX, (std::array<int, 7>{}));
    // Joint 9 is free of elements: the model's own master.
    EXPECT_EQ(m.DIAPHS[2].MASTER, 9);
    EXPECT_EQ(m.DIAPHS[2].SLAVE, (std::vector<int>{0, 10, 9}));
    EXPECT_EQ(imported.warnings,
              (V{"line 18: diaphragm 1 lists joint 8 last, which elements end at: the diaphragm "
                 "gets a master node of its own, node 11 at (3000, 2000, 3000)",
                 "line 18: joint 8 is restrained in UX, which its rigid diaphragm ties to the "
                 "diaphragm's master: the script restrains the master instead"}));

    // With masses the master stands at their centre.
    V massed = model;
    massed.insert(massed.end(), {"MASS", "  ADD=5  U1=1  U2=1", "  ADD=6  U1=3  U2=3", ""});
    const Model withMasses = importText(s2k(massed)).model;
    EXPECT_EQ(withMasses.NODES[11].X, 4500);
    EXPECT_EQ(withMasses.NODES[11].Y, 0);
}

TEST(RigidLinkReader, TheReleasedEndFollowsTheOther) {
    V sections = {"FRAME SECTION", "  NAME=RLINK  MAT=X  SH=R  T=1,1",
                  "  NAME=EB  MAT=X  SH=R  T=1,1", ""};
    V frames = {"FRAME",
                "  1  J=4,9  SEC=RLINK  NSEG=1  ANG=0  IREL=R2",
                "  2  J=2,3  SEC=RLINK  NSEG=1  ANG=0  JREL=R2",
                "  3  J=5,6  SEC=EB  NSEG=1  ANG=0  IREL=R2",
                "  4  J=7,8  SEC=RLINK  NSEG=1  ANG=0",
                ""};
    // MASTER is set on the end opposite the release word: IREL on joints 4,9 marks node 9, and
    // JREL on joints 2,3 marks node 2.
    Model m = importText(s2k(joints(9) + sections + frames)).model;
    EXPECT_EQ(m.NODES[9].MASTER, 4);  // IREL: node J takes node I's place
    EXPECT_EQ(m.NODES[2].MASTER, 3);  // JREL: node I takes node J's place
    EXPECT_EQ(m.NODES[6].MASTER, 0);  // not a rigid beam
    EXPECT_EQ(m.NODES[8].MASTER, 0);  // no release, no link
}

// One faulty text and the error it must raise; line counts from 1, and message is the text without
// the "line N:" prefix.
struct ErrorCase {
    const char* name;
    V lines;
    int line;
    const char* message;
};

TEST(JointReaders, BadNumbersAndReferencesNameTheLine) {
    const ErrorCase cases[] = {
        {"coordinate",
         {"JOINT", "  1  X=0  Y=abc  Z=0", ""},
         2,
         "'abc' is not a valid floating point value"},
        {"missing coordinate",
         {"JOINT", "  1  X=0  Y=0", ""},
         2,
         "'' is not a valid floating point value"},
        {"restraint joint", joints(2) + V{"RESTRAINT", "  ADD=3  DOF=U1", ""}, 6,
         "joint 3 does not exist (the model has 2 joints)"},
        {"restraint number", joints(2) + V{"RESTRAINT", "  ADD=1.5  DOF=U1", ""}, 6,
         "'1.5' is not a valid integer value"},
        {"mass joint", joints(2) + V{"MASS", "  ADD=0  U1=1", ""}, 6,
         "joint 0 does not exist (the model has 2 joints)"},
        {"mass value", joints(2) + V{"MASS", "  ADD=1  U1=x", ""}, 6,
         "'x' is not a valid floating point value"},
        {"constraint joint", joints(2) + V{"CONSTRAINT", "  NAME=1", "    ADD=7", ""}, 7,
         "joint 7 does not exist (the model has 2 joints)"},
        {"diaphragm number", joints(2) + V{"CONSTRAINT", "  NAME=1", "    ADD=1", "  NAME=5", ""},
         8, "diaphragm 5 does not exist (the CONSTRAINT block names 2)"},
        {"joint before name", joints(2) + V{"CONSTRAINT", "    ADD=1", "  NAME=1", ""}, 6,
         "joint line before the first NAME line of the CONSTRAINT block"},
        {"earlier line first",
         joints(2) + V{"CONSTRAINT", "  NAME=1", "    ADD=5", "    ADD=x", ""}, 7,
         "joint 5 does not exist (the model has 2 joints)"},
    };
    for (const auto& c : cases) {
        InputError error = importError(s2k(c.lines));
        EXPECT_EQ(error.line(), c.line) << c.name;
        EXPECT_EQ(error.message(), c.message) << c.name;
    }
}

// Long blocks are split on several processors: the error reported is still that of the earliest
// line, whichever part finds it and whether it is a bad number or a bad reference.
TEST(DiaphragmReader, LongBlocksReportTheEarliestError) {
    struct Case {
        const char* name;
        int unknownJointAt, badNumberAt;  // 0-based among the joint lines, -1 none
        // Position of the expected error among the joint lines, also from 0; the check below turns
        // it into a file line.
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"unknown joint, then a bad number", 15000, 55000, 15000,
         "joint 9 does not exist (the model has 2 joints)"},
        {"bad number, then an unknown joint", 55000, 10000, 10000,
         "'x' is not a valid integer value"},
        {"bad number last", -1, 59999, 59999, "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        V lines = joints(2) + V{"CONSTRAINT", "  NAME=1"};
        const int first = int(lines.size());  // 0-based index of the first joint line
        // Joint 1 is repeated on all the other lines, so the planted ones are the only errors. A
        // position of -1 never equals k and plants nothing.
        for (int k = 0; k < 60000; ++k)
            lines.push_back(k == c.unknownJointAt ? "    ADD=9"
                            : k == c.badNumberAt  ? "    ADD=x"
                                                  : "    ADD=1");
        lines.push_back("");
        InputError error = importError(s2k(lines));
        EXPECT_EQ(error.line(), first + c.line + 1) << c.name;
        EXPECT_EQ(error.message(), c.message) << c.name;
    }
}

}  // namespace
}  // namespace kavrin
