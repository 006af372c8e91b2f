/*
 * Checks how units, joints, restraints, masses and diaphragms in a table file end up in the model.
 * Each test imports a small file and compares NODES, DIAPHS and the warnings, or the InputError
 * for a row that cannot be used. Index 0 of FIX and M is unused; entries 1 to 6 of FIX stand for
 * UX, UY, UZ, RX, RY and RZ, with 1 for a restrained freedom. The masters of diaphragms are added
 * as nodes after the joints of the file, so a model can have more nodes than the file has joints.
 */
#include "import_helpers.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::importError;
using test::importText;
using test::jointTable;
using test::tableFile;
using test::Tbl;
using V = std::vector<std::string>;

Tbl programControl(const std::string& units) {
    return {"PROGRAM CONTROL",
            {"ProgramName=SAP2000   Version=14.2.0   CurrUnits=\"" + units + "\""}};
}

Tbl oneJointAt(const std::string& x) {
    return {"JOINT COORDINATES", {"Joint=1   CoordType=Cartesian   XorR=" + x + "   Y=0   Z=0"}};
}

TEST(TableJointReaders, TheUnitsGiveTheLengthUnitAndItsRounding) {
    const struct {
        std::vector<Tbl> tables;
        const char* unit;
        // 0.25 becomes 0.2 where coordinates are rounded to one decimal, in millimetres or without
        // a length unit, and stays 0.25 otherwise.
        double x;      // of a joint at 0.25
        // The starting value is 35 mm turned into the length unit: 0.035 in metres, 35 / 25.4 in
        // inches. An unknown or missing unit leaves it at 35.
        double cover;  // AS1 of a section
        V warnings;
    } cases[] = {
        {{programControl("N, mm, C")}, "mm", 0.2, 35, {}},
        {{programControl("KN, m, C")}, "m", 0.25, 0.035, {}},
        {{programControl("Kip, in, F")}, "in", 0.25, 35 / 25.4, {}},
        {{}, "", 0.2, 35, {}},
        {{programControl("N, furlong, C")},
         "furlong",
         0.25,
         35,
         {"line 2: length unit 'furlong' is not known: section starting values are in "
          "millimetres"}},
        {{programControl("KN")}, "", 0.2, 35, {"line 2: the units 'KN' name no length unit"}},
    };
    for (const auto& c : cases) {
        std::vector<Tbl> tables = c.tables;
        tables.push_back(oneJointAt("0.25"));
        tables.push_back({"MATERIAL PROPERTIES 01 - GENERAL", {"Material=C"}});
        tables.push_back({"FRAME SECTION PROPERTIES 01 - GENERAL",
                          {"SectionName=N   Material=C   Shape=Rectangular   t3=1   t2=1"}});
        auto imported = importText(tableFile(tables));
        EXPECT_EQ(imported.model.lengthUnit, c.unit);
        EXPECT_EQ(imported.model.NODES[1].X, c.x) << c.unit;
        EXPECT_DOUBLE_EQ(imported.model.SECTIONS[1].AS1, c.cover) << c.unit;
        EXPECT_EQ(imported.warnings, c.warnings);
    }
}

TEST(TableJointReaders, ReadsBothCoordinateForms) {
    // Which columns count depends on the row. Joint 1 is Cartesian and global, so its own 1, 2, 3
    // win over the global copies of 9; joints 2 and 3 are not both, so their global copies are
    // taken. The row of joint 2 runs over two lines, joined by the underscore that ends the first.
    auto imported = importText(tableFile({{
        "JOINT COORDINATES",
        {
            // Cartesian in the global system: XorR, Y, Z (the global copies agree or not).
            "Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=1   Y=2   Z=3   GlobalX=9   "
            "GlobalY=9   GlobalZ=9",
            // Cylindrical: R, Theta, Z are not global; the global copies are.
            "Joint=2   CoordSys=GLOBAL   CoordType=Cylindrical   XorR=5   T=90   Z=3   _",
            "   GlobalX=0   GlobalY=5   GlobalZ=3",
            // Cartesian in another system.
            "Joint=3   CoordSys=FLOOR2   CoordType=Cartesian   XorR=0   Y=0   Z=0   GlobalX=4   "
            "GlobalY=5   GlobalZ=6",
            // Only the global copies: no CoordType means Cartesian.
            "Joint=4   GlobalX=7   GlobalY=8   GlobalZ=9",
        },
    }}));
    const Model& model = imported.model;
    ASSERT_EQ(model.NNODE(), 4);
    const double expected[][3] = {{1, 2, 3}, {0, 5, 3}, {4, 5, 6}, {7, 8, 9}};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(model.NODES[n].X, expected[n - 1][0]) << n;
        EXPECT_EQ(model.NODES[n].Y, expected[n - 1][1]) << n;
        EXPECT_EQ(model.NODES[n].Z, expected[n - 1][2]) << n;
    }

    // A row that is not Cartesian in the global system needs all three global copies: joint Q has
    // GlobalX alone and is refused. Joint R is Cartesian and global by default, so the missing
    // column is named instead.
    const struct {
        const char* row;
        const char* message;
    } errors[] = {
        {"Joint=P   CoordType=Spherical   XorR=5   A=10   B=20",
         "joint P is given in Spherical coordinates without GlobalX, GlobalY and GlobalZ"},
        {"Joint=Q   CoordSys=FLOOR2   XorR=5   Y=1   Z=0   GlobalX=1",
         "joint Q is given in coordinate system FLOOR2 without GlobalX, GlobalY and GlobalZ"},
        {"Joint=R   XorR=5   Z=0", "no Y= in this row of table JOINT COORDINATES"},
    };
    for (const auto& e : errors) {
        InputError error = importError(
            tableFile({{"JOINT COORDINATES", {"Joint=1   XorR=0   Y=0   Z=0", e.row}}}));
        EXPECT_EQ(error.line(), 3) << e.row;
        EXPECT_EQ(error.message(), e.message);
    }
}

TEST(TableJointReaders, APlaneFrameStaysPlane) {
    // The inactive freedoms UY, RX and RZ become restraints at all three joints, giving 1 in
    // entries 2, 4 and 6 of FIX.
    auto imported = importText(tableFile({
        {"ACTIVE DEGREES OF FREEDOM", {"UX=Yes   UY=No   UZ=Yes   RX=No   RY=Yes   RZ=No"}},
        jointTable(3),
        {"JOINT RESTRAINT ASSIGNMENTS",
         {"Joint=J1   U1=Yes   U2=No   U3=Yes   R1=No   R2=No   R3=No", "Joint=J1   R2=Yes"}},
    }));
    const Model& model = imported.model;
    // Restraint rows for one joint add up: the second row gives R2 and leaves U1 and U3 of the
    // first in force. U2=No does not release UY, which is held because it is inactive.
    EXPECT_EQ(model.NODES[1].FIX, (std::array<int, 7>{0, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(model.NODES[2].FIX, (std::array<int, 7>{0, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(model.NODES[3].FIX, (std::array<int, 7>{0, 0, 1, 0, 1, 0, 1}));
}

TEST(TableJointReaders, APlaneFramesDiaphragmHoldsTheTiedFreedomsAtItsMaster) {
    // UY and RZ are inactive and tied by the diaphragm: the master holds them for its slaves J2
    // and J3, which keep only RX; J1, in no diaphragm, is restrained in all three.
    auto imported = importText(tableFile({
        {"ACTIVE DEGREES OF FREEDOM", {"UX=Yes   UY=No   UZ=Yes   RX=No   RY=Yes   RZ=No"}},
        {"JOINT COORDINATES",
         {"Joint=J1   XorR=0   Y=0   Z=0", "Joint=J2   XorR=0   Y=0   Z=3",
          "Joint=J3   XorR=6   Y=0   Z=3"}},
        {"CONSTRAINT DEFINITIONS - DIAPHRAGM", {"Name=ROOF   Axis=Z"}},
        {"JOINT CONSTRAINT ASSIGNMENTS",
         {"Joint=J2   Constraint=ROOF   Type=Diaphragm", "Joint=J3   Constraint=ROOF"}},
    }));
    const Model& model = imported.model;
    ASSERT_EQ(model.NNODE(), 4);
    EXPECT_EQ(model.NODES[1].FIX, (std::array<int, 7>{0, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(model.NODES[2].FIX, (std::array<int, 7>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(model.NODES[3].FIX, (std::array<int, 7>{0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(model.NODES[4].FIX, (std::array<int, 7>{0, 0, 1, 0, 1, 0, 1}));  // the master
    EXPECT_EQ(imported.warnings, V{});
}

TEST(TableJointReaders, ARestraintOnAFreedomADiaphragmTiesIsNamed) {
    auto imported = importText(tableFile({
        {"JOINT COORDINATES",
         {"Joint=J1   XorR=0   Y=0   Z=3", "Joint=J2   XorR=6   Y=0   Z=3"}},
        {"CONSTRAINT DEFINITIONS - DIAPHRAGM", {"Name=ROOF   Axis=Z"}},
        {"JOINT CONSTRAINT ASSIGNMENTS",
         {"Joint=J1   Constraint=ROOF   Type=Diaphragm", "Joint=J2   Constraint=ROOF"}},
        {"JOINT RESTRAINT ASSIGNMENTS",  // 12
         {"Joint=J1   U1=Yes   U2=No   U3=Yes   R1=No   R2=No   R3=Yes",
          "Joint=J2   U3=Yes"}},
    }));
    // The node keeps the restraints as its row states them: UX, UZ and RZ. A diaphragm about Z
    // does not tie UZ, so the warning leaves it out, and J2, restrained in UZ alone, gives no
    // warning.
    EXPECT_EQ(imported.model.NODES[1].FIX, (std::array<int, 7>{0, 1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(imported.warnings,
              V{"line 13: joint J1 is restrained in UX, RZ, which its rigid diaphragm ties to the "
                "diaphragm's master: the script restrains the master instead"});
}

TEST(TableJointReaders, MassesAndWhatOfThemIsNotCarriedOver) {
    // Joint J1 states rotational masses of 0 and gives no warning; J2 has MMI3=7 and does. Frame
    // F1 is in no connectivity table here, yet its added mass brings only a warning and not an
    // error about an undefined name.
    auto imported = importText(tableFile({
        jointTable(3),
        {"JOINT ADDED MASS ASSIGNMENTS",
         {"Joint=J1   CoordSys=GLOBAL   Mass1=2   Mass2=3   Mass3=4   MMI1=0   MMI2=0   MMI3=0",
          "Joint=J2   Mass1=5   MMI3=7", "Joint=J3   CoordSys=LOCAL   Mass1=1   Mass2=1"}},
        {"MASS SOURCE", {"MassFrom=\"Element and Additional Masses\""}},
        {"FRAME ADDED MASS ASSIGNMENTS", {"Frame=F1   MassPerLen=2"}},
    }));
    const Model& model = imported.model;
    EXPECT_EQ(model.NODES[1].M, (std::array<double, 7>{0, 2, 3, 4, 0, 0, 0}));
    EXPECT_EQ(model.NODES[2].M, (std::array<double, 7>{0, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(model.NODES[3].M[2], 1);
    EXPECT_EQ(imported.warnings,
              (V{"line 8: joint J2 has rotational masses, which are not carried over",
                 "line 9: joint J3 has masses in coordinate system LOCAL, which are taken as "
                 "global",
                 "line 12: the mass source takes the mass of the elements, which is not carried "
                 "over (only joint masses are)",
                 "line 15: frame F1 has an added mass, which is not carried over (only joint "
                 "masses are)"}));
}

TEST(TableJointReaders, OneDiaphragmPerConstraintAndLevelWithItsMasterAtTheCentroid) {
    // FLOORS spans two heights and gives two diaphragms, one at Z=3 and one at Z=6. ANNEX lies at
    // Z=3 too but stays a diaphragm of its own, with the single joint C1. WALL and BODY1 give
    // none, and BODY1 is accepted without a definition.
    auto imported = importText(tableFile({
        {"JOINT COORDINATES",
         {"Joint=G   XorR=0   Y=0   Z=0",  // on the ground: in no diaphragm
          "Joint=A1   XorR=0   Y=0   Z=3", "Joint=A2   XorR=6   Y=0   Z=3",
          "Joint=A3   XorR=6   Y=3   Z=3", "Joint=B1   XorR=0   Y=0   Z=6",
          "Joint=B2   XorR=4   Y=2   Z=6", "Joint=C1   XorR=10   Y=10   Z=3"}},
        {"CONSTRAINT DEFINITIONS - DIAPHRAGM",
         {"Name=FLOORS   CoordSys=GLOBAL   Axis=Z   MultiLevel=Yes", "Name=ANNEX   Axis=Z",
          "Name=WALL   Axis=X"}},
        {"JOINT CONSTRAINT ASSIGNMENTS",
         {// the upper level first: levels go up all the same
          "Joint=B1   Constraint=FLOORS   Type=Diaphragm", "Joint=B2   Constraint=FLOORS",
          "Joint=A1   Constraint=FLOORS", "Joint=A2   Constraint=FLOORS",
          "Joint=A3   Constraint=FLOORS", "Joint=A3   Constraint=FLOORS",  // listed twice
          "Joint=C1   Constraint=ANNEX   Type=Diaphragm", "Joint=G   Constraint=WALL",
          "Joint=G   Constraint=BODY1   Type=Body", "Joint=A1   Constraint=BODY1   Type=Body"}},
    }));
    const Model& model = imported.model;
    ASSERT_EQ(model.NNODE(), 10);  // 7 joints and 3 masters
    ASSERT_EQ(model.NDIAPH(), 3);
    struct Expected {
        std::vector<int> slaves;
        double x, y, z;
    };
    // The order is by constraint as defined, then by rising height. The first master lies at the
    // mean of its joints, x = (0 + 6 + 6) / 3 = 4 and y = (0 + 0 + 3) / 3 = 1; counting the
    // repeated A3 twice would give 4.5 and 1.5.
    const Expected expected[] = {{{2, 3, 4}, 4, 1, 3}, {{5, 6}, 2, 1, 6}, {{7}, 10, 10, 3}};
    for (int d = 1; d <= 3; ++d) {
        const TDIAPH& diaphragm = model.DIAPHS[d];
        const Expected& e = expected[d - 1];
        EXPECT_EQ(diaphragm.NUM, int(e.slaves.size())) << d;
        EXPECT_EQ(diaphragm.MASTER, 7 + d);
        // SLAVE holds an unused 0, the slaves in joint order and then the master, which NUM does
        // not count. For the first diaphragm that is 0, 2, 3, 4, 8 with NUM 3.
        std::vector<int> slave = e.slaves;
        slave.insert(slave.begin(), 0);
        slave.push_back(7 + d);
        EXPECT_EQ(diaphragm.SLAVE, slave) << d;
        const TNODE& master = model.NODES[diaphragm.MASTER];
        EXPECT_DOUBLE_EQ(master.X, e.x) << d;
        EXPECT_DOUBLE_EQ(master.Y, e.y) << d;
        EXPECT_EQ(master.Z, e.z) << d;
    }
    // BODY1 is given to two joints but reported once, at the first of its rows.
    EXPECT_EQ(imported.warnings,
              (V{"line 13: constraint WALL is a diaphragm about the X axis, which is not carried "
                 "over (only diaphragms about Z)",
                 "line 24: constraint BODY1 of type Body is not carried over"}));
}

}  // namespace
}  // namespace kavrin
