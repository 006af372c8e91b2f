/*
 * Checks how the tables for frames, areas and solids become model records. Each test writes a
 * small file of tables, imports it whole and compares records by number, then the complete list of
 * warnings. Rows of different tables meet by object name: connectivity comes from one table, and
 * section, angle or releases from others, whose rows may stand in another order. Warnings are
 * compared as an ordered list. They follow the steps of the import and are not sorted by line, so
 * a change in the order of the steps fails these tests too.
 */
#include "import_helpers.h"
#include "model/local_axes.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::importText;
using test::tableFile;
using test::Tbl;
using V = std::vector<std::string>;

// Joints of a one-bay frame: A and B on the ground, C and D 3 up, E where C is. The comments
// give the line of each table's first row.
const Tbl kJoints = {
    "JOINT COORDINATES",
    {"Joint=A   XorR=0   Y=0   Z=0", "Joint=B   XorR=6   Y=0   Z=0", "Joint=C   XorR=0   Y=0   Z=3",
     "Joint=D   XorR=6   Y=0   Z=3", "Joint=E   XorR=0   Y=0   Z=3"}};        // 2..6
// A table takes a heading, its rows and a blank line, so its first row stands three lines below
// the last row of the table before: 6 + 3 = 9. A row added to a shared table moves the expected
// lines of the tests that use it.
const Tbl kMaterials = {"MATERIAL PROPERTIES 01 - GENERAL", {"Material=S"}};  // 9
// Both sections have the same material, shape and sizes, so only the name sets RLINK apart as the
// rigid one, whose releases tie joints together.
const Tbl kSections = {"FRAME SECTION PROPERTIES 01 - GENERAL",               // 12
                       {"SectionName=NCOL   Material=S   Shape=Rectangular   t3=1   t2=1",
                        "SectionName=RLINK   Material=S   Shape=Rectangular   t3=1   t2=1"}};

TEST(TableFrameReaders, FramesTakeTheirSectionAngleAndOrientation) {
    auto imported = importText(tableFile({
        kJoints,
        kMaterials,
        kSections,
        {"CONNECTIVITY - FRAME",  // 16
         {"Frame=C1   JointI=A   JointJ=C   IsCurved=No", "Frame=B1   JointI=C   JointJ=D",
          "Frame=B2   JointI=D   JointJ=B   IsCurved=Yes", "Frame=L1   JointI=C   JointJ=E",
          "Frame=X1   JointI=A   JointJ=D"}},
        {"FRAME SECTION ASSIGNMENTS",  // 23
         {"Frame=C1   SectionType=Rectangular   AnalSect=NCOL   DesignSect=NCOL",
          "Frame=B1   AnalSect=NCOL", "Frame=B2   AnalSect=NCOL", "Frame=L1   AnalSect=RLINK"}},
        {"FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL",  // 29
         {"Frame=B1   Angle=90   AdvanceAxes=No", "Frame=C1   Angle=30   AdvanceAxes=Yes"}},
    }));
    const Model& model = imported.model;
    ASSERT_EQ(model.NFRAME(), 5);
    const TFRAME& column = model.FRAMES[1];
    EXPECT_EQ(column.I, 1);
    EXPECT_EQ(column.J, 3);
    EXPECT_EQ(column.SECNUM, 1);
    EXPECT_EQ(column.SECNAME, "NCOL");
    EXPECT_EQ(column.ANG, 30);
    double tx, ty, tz;
    // The column runs from A on the ground to C at Z=3; the expected axis is computed from those
    // two points and the 30 degrees, and must match exactly.
    CAL_TRANSF(0, 0, 0, 0, 0, 3, 30, tx, ty, tz);
    EXPECT_EQ((std::array<double, 3>{column.TX, column.TY, column.TZ}),
              (std::array<double, 3>{tx, ty, tz}));
    const TFRAME& beam = model.FRAMES[2];
    EXPECT_NEAR(beam.TX, 0, 1e-12);  // a beam along X turned by 90 degrees: local 2 along -Y
    EXPECT_NEAR(beam.TY, -1, 1e-12);
    EXPECT_NEAR(beam.TZ, 0, 1e-12);
    EXPECT_EQ(model.FRAMES[4].SECNUM, 2);
    EXPECT_EQ(model.FRAMES[5].SECNUM, 0);
    // L1 goes from C to E, which lie at the same point, so there is no direction to derive an axis
    // from and a fixed one takes its place.
    EXPECT_EQ((std::array<double, 3>{model.FRAMES[4].TX, model.FRAMES[4].TY, model.FRAMES[4].TZ}),
              (std::array<double, 3>{0, 0, 1}));
    EXPECT_EQ(imported.warnings,
              (V{"line 18: frame B2 is curved, which is not carried over: it runs straight from "
                 "joint to joint",
                 "line 20: frame X1 has no section: no element is written for it",
                 "line 30: frame C1 has advanced local axes, which are not carried over (its "
                 "angle is)",
                 "line 19: frame L1 joins two joints at the same point; its orientation is set to "
                 "(0, 0, 1)"}));
}

TEST(TableFrameReaders, ReleasesOfRigidBeamsLinkTheirEndsAndOthersAreReported) {
    auto imported = importText(tableFile({
        kJoints,
        kMaterials,
        kSections,
        {"CONNECTIVITY - FRAME",  // 16
         {"Frame=L1   JointI=A   JointJ=B", "Frame=L2   JointI=C   JointJ=D",
          "Frame=L3   JointI=D   JointJ=E", "Frame=C1   JointI=A   JointJ=C",
          "Frame=C2   JointI=B   JointJ=D"}},
        {"FRAME SECTION ASSIGNMENTS",  // 23
         {"Frame=L1   AnalSect=RLINK", "Frame=L2   AnalSect=RLINK", "Frame=L3   AnalSect=RLINK",
          "Frame=C1   AnalSect=NCOL", "Frame=C2   AnalSect=NCOL"}},
        {"FRAME RELEASE ASSIGNMENTS 1 - GENERAL",  // 30
         {"Frame=L1   PI=No   V2I=No   V3I=No   TI=No   M2I=Yes   M3I=Yes   PJ=No   M3J=No",
          "Frame=L2   M3J=Yes", "Frame=L3   TI=Yes   M2J=Yes", "Frame=C1   M3I=Yes   M3J=Yes",
          "Frame=C2   PI=No   M2I=No   M3I=No   M2J=No   M3J=No   PartialFix=No"}},
        {"FRAME RELEASE ASSIGNMENTS 2 - PARTIAL FIXITY",  // 37
         {"Frame=C1   M3I=1000   M3J=0"}},
    }));
    const Model& model = imported.model;
    const int master[] = {1, 2, 2, 2, 0};
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(model.FRAMES[f].MASTER, master[f - 1]) << f;
    EXPECT_EQ(model.NODES[2].MASTER, 1);  // L1: end J follows end I
    // Joint 4 is the master here and itself follows joint 5; the chain is not resolved, so joint 3
    // keeps 4.
    EXPECT_EQ(model.NODES[3].MASTER, 4);  // L2: end I follows end J
    EXPECT_EQ(model.NODES[4].MASTER, 5);  // L3: end J released as well: I follows J
    // C1 starts at this joint: had its release been turned into a link, the joint would follow
    // joint 3.
    EXPECT_EQ(model.NODES[1].MASTER, 0);
    EXPECT_EQ(imported.warnings,
              (V{"line 33: frame C1 has end releases, which are not carried over",
                 "line 37: frame C1 has partially fixed end releases, which are not carried "
                 "over"}));
}

TEST(TableFrameReaders, WhatChangesTheStructureIsReportedObjectByObject) {
    auto imported = importText(tableFile({
        kJoints,
        {"CONNECTIVITY - FRAME",  // 9
         {"Frame=F1   JointI=A   JointJ=C", "Frame=F2   JointI=B   JointJ=D"}},
        {"FRAME INSERTION POINT ASSIGNMENTS",  // 13
         {"Frame=F1   CardinalPt=\"10 (Centroid)\"   Mirror2=No   StiffTransform=Yes   "
          "CoordSys=GLOBAL   Jt1Offset1=0   Jt1Offset2=0",
          "Frame=F2   CardinalPt=\"8 (Top Center)\"   Jt1Offset1=0",
          "Frame=F1   CardinalPt=\"10 (Centroid)\"   OffsetSys=Local   Jt2Offset3=0.5"}},
        {"FRAME OFFSET ALONG LENGTH ASSIGNMENTS",  // 18
         {"Frame=F1   LengthType=Automatic   Length1=0   Length2=0   RigidFactor=0",
          "Frame=F2   LengthType=Automatic   Length1=0.2   Length2=0   RigidFactor=0.5"}},
        {"JOINT SPRING ASSIGNMENTS 1 - UNCOUPLED", {"Joint=A   CoordSys=GLOBAL   U1=1000"}},  // 22
        {"CONNECTIVITY - LINK", {"Link=K1   JointI=C   JointJ=D"}},                           // 25
        {"FRAME LINE SPRING ASSIGNMENTS", {"Frame=F2   Stiffness=5"}},                        // 28
    }));
    EXPECT_EQ(imported.warnings,
              (V{"line 22: joint A has a spring, which is not carried over",
                 "line 9: frame F1 has no section: no element is written for it",
                 "line 10: frame F2 has no section: no element is written for it",
                 "line 14: frame F2 has an insertion point off its centroid, which is not "
                 "carried over",
                 "line 15: frame F1 has an insertion point off its centroid, which is not "
                 "carried over",
                 "line 19: frame F2 has end offsets, which are not carried over",
                 "line 28: frame F2 has a line spring, which is not carried over",
                 "line 25: link K1 is not carried over"}));
}

TEST(TableAreaAndSolidReaders, CornersAsTheTablesListThem) {
    auto imported = importText(tableFile({
        {"JOINT COORDINATES",
         {"Joint=1   XorR=0   Y=0   Z=0", "Joint=2   XorR=1   Y=0   Z=0",
          "Joint=3   XorR=0   Y=1   Z=0", "Joint=4   XorR=1   Y=1   Z=0",
          "Joint=5   XorR=0   Y=0   Z=1", "Joint=6   XorR=1   Y=0   Z=1",
          "Joint=7   XorR=0   Y=1   Z=1", "Joint=8   XorR=1   Y=1   Z=1"}},  // 2..9
        {"MATERIAL PROPERTIES 01 - GENERAL", {"Material=C", "Material=S"}},  // 12..13
        {"AREA SECTION PROPERTIES",                                          // 16
         {"Section=SLAB   Material=C   AreaType=Shell   Thickness=0.2",
          "Section=WALL   Material=C   AreaType=Plane   Thickness=0.2"}},
        {"SOLID PROPERTY DEFINITIONS", {"SolidProp=SOL   Material=S"}},  // 20
        {"CONNECTIVITY - AREA",                                          // 23
         {"Area=Q   NumJoints=4   Joint1=1   Joint2=2   Joint3=4   Joint4=3",
          "Area=T   NumJoints=3   Joint1=5   Joint2=6   Joint3=8",
          "Area=P   NumJoints=5   Joint1=1   Joint2=2   Joint3=4   Joint4=8   Joint5=7",
          "Area=W   Joint1=5   Joint2=6   Joint3=8   Joint4=7", "Area=N   NumJoints=3   _",
          "   Joint1=1   Joint2=6   Joint3=8"}},
        {"AREA SECTION ASSIGNMENTS",  // 31
         {"Area=Q   Section=SLAB", "Area=T   Section=SLAB", "Area=P   Section=SLAB",
          "Area=W   Section=WALL"}},
        {"CONNECTIVITY - SOLID",  // 37
         {"Solid=B1   Joint1=1   Joint2=2   Joint3=3   Joint4=4   Joint5=5   Joint6=6   "
          "Joint7=7   Joint8=8",
          "Solid=B2   Joint1=1   Joint2=2   Joint3=3   Joint4=4   Joint5=5   Joint6=6   "
          "Joint7=7   Joint8=8"}},
        {"SOLID PROPERTY ASSIGNMENTS", {"Solid=B1   SolidProp=SOL"}},
    }));
    const Model& model = imported.model;
    ASSERT_EQ(model.NSHELL(), 4);  // the five-joint area is left out
    // A triangle repeats its first joint in the fourth place: T is 5, 6, 8, 5. P has no record, so
    // W becomes number 3 and N number 4, and P's row among the assignments draws no warning of its
    // own.
    const std::array<int, 4> corners[] = {{1, 2, 4, 3}, {5, 6, 8, 5}, {5, 6, 8, 7}, {1, 6, 8, 1}};
    for (int s = 1; s <= 4; ++s) {
        const TSHELL& shell = model.SHELLS[s];
        EXPECT_EQ((std::array<int, 4>{shell.I, shell.J, shell.K, shell.L}), corners[s - 1]) << s;
    }
    EXPECT_EQ(model.SHELLS[1].SECNAME, "SLAB");
    EXPECT_EQ(model.SHELLS[3].SECNUM, 2);
    EXPECT_EQ(model.SHELLS[4].SECNUM, 0);
    EXPECT_EQ(model.NSHELL_TY1, 2);  // the wall's section is no shell, the last has none

    ASSERT_EQ(model.NSOLID(), 2);
    const TSOLID& solid = model.SOLIDS[1];
    // The table lists the joints of a face row by row, while the record goes round the face. The
    // third and fourth change places, and so do the seventh and eighth: 1, 2, 3, 4 becomes 1, 2,
    // 4, 3.
    EXPECT_EQ((std::array<int, 8>{solid.P1, solid.P2, solid.P3, solid.P4, solid.P5, solid.P6,
                                  solid.P7, solid.P8}),
              (std::array<int, 8>{1, 2, 4, 3, 5, 6, 8, 7}));
    // The material comes by way of the property: B1 has SOL, SOL has S, and S is material 2. B2
    // has no property and keeps 0, without a warning.
    EXPECT_EQ(solid.MAT, 2);
    EXPECT_EQ(model.SOLIDS[2].MAT, 0);
    EXPECT_EQ(imported.warnings,
              (V{"line 17: area section WALL is of type Plane, which is not carried over (only "
                 "shell sections are)",
                 "line 25: area P has 5 joints, which is not carried over (only areas of 3 or 4 "
                 "joints are)",
                 "line 27: area N has no section: no element is written for it"}));
}

}  // namespace
}  // namespace kavrin
