// Scripts of models imported from table-layout files: the same script as the version 6 layout of
// the same building gives, accepted by the OpenSees stand-ins, and frames as stiff about their
// local axes as SAP2000 makes them.
#include "harness_support.h"
#include "s2k/importer.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>

namespace kavrin::test {
namespace {

Model importFile(const std::string& path, std::vector<std::string>& warnings) {
    Model model;
    ImportLog log;
    importModelFile(path, model, nullptr, log);
    warnings = log.warnings;
    return model;
}

Settings settingsFor(int type) {
    Settings settings;
    settings.ANA_TYPE = type;
    settings.ANA_LCASE = 1;
    settings.ANA_LVEC = 2;
    settings.NUM_MODES = 3;
    settings.REC_SEC_DEFORM = -1;
    settings.REC_MODAL = -1;
    return settings;
}

TEST(TableModels, BothLayoutsOfOneBuildingGiveTheSameScript) {
    std::vector<std::string> v6Warnings, tableWarnings;
    Model v6 = importFile(fixturePath("tables/building.s2k"), v6Warnings);
    Model tables = importFile(fixturePath("tables/building.$2k"), tableWarnings);
    EXPECT_TRUE(v6Warnings.empty());
    EXPECT_EQ(tableWarnings,
              (Lines{"line 74: frame BR1 has end releases, which are not carried over",
                     "tables not read: ANALYSIS OPTIONS, GRID LINES"}));
    ScriptFolder folder;
    for (int type = 1; type <= 7; ++type) {
        const Settings settings = settingsFor(type);
        Script script = GENOPENSEES(tables, settings);
        EXPECT_EQ(script.lines, GENOPENSEES(v6, settings).lines) << "type " << type;
        HarnessRun run = folder.run(script.lines);
        EXPECT_EQ(run.status, 0) << "type " << type << "\n" << run.error;
        // 28 frames, 2 shells and a brick; 19 joints, 8 corners of the brick and 2 masters
        EXPECT_TRUE(run.summary.starts_with("nodes 29 elements 31 ")) << run.summary;
    }
}

// A portal frame in the X-Z plane, saved with the plane's freedoms only.
const char* const kPlanePortal = R"(File C:\Models\portal.$2k was saved on 5/12/24 at 09:41:17

TABLE:  "ACTIVE DEGREES OF FREEDOM"
   UX=Yes   UY=No   UZ=Yes   RX=No   RY=Yes   RZ=No

TABLE:  "PROGRAM CONTROL"
   ProgramName=SAP2000   Version=20.0.0   CurrUnits="KN, m, C"

TABLE:  "JOINT COORDINATES"
   Joint=1   CoordType=Cartesian   XorR=0   Y=0   Z=0
   Joint=2   CoordType=Cartesian   XorR=0   Y=0   Z=3.5
   Joint=3   CoordType=Cartesian   XorR=6   Y=0   Z=3.5
   Joint=4   CoordType=Cartesian   XorR=6   Y=0   Z=0

TABLE:  "JOINT RESTRAINT ASSIGNMENTS"
   Joint=1   U1=Yes   U2=Yes   U3=Yes   R1=Yes   R2=Yes   R3=Yes
   Joint=4   U1=Yes   U2=Yes   U3=Yes   R1=Yes   R2=Yes   R3=Yes

TABLE:  "JOINT ADDED MASS ASSIGNMENTS"
   Joint=2   Mass1=20   Mass2=20   Mass3=0
   Joint=3   Mass1=20   Mass2=20   Mass3=0

TABLE:  "MATERIAL PROPERTIES 01 - GENERAL"
   Material=4000Psi   Type=Concrete

TABLE:  "MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES"
   Material=4000Psi   E1=24855578   G12=10356491   U12=0.2

TABLE:  "FRAME SECTION PROPERTIES 01 - GENERAL"
   SectionName=NCOL   Material=4000Psi   Shape=Rectangular   t3=0.5   t2=0.5   Area=0.25   _
      TorsConst=0.0088   I33=0.0052   I22=0.0052   AS2=0.2083   AS3=0.2083
   SectionName=DBEAM   Material=4000Psi   Shape=Rectangular   t3=0.6   t2=0.3

TABLE:  "CONNECTIVITY - FRAME"
   Frame=1   JointI=1   JointJ=2   IsCurved=No
   Frame=2   JointI=2   JointJ=3   IsCurved=No
   Frame=3   JointI=4   JointJ=3   IsCurved=No

TABLE:  "FRAME SECTION ASSIGNMENTS"
   Frame=1   AnalSect=NCOL
   Frame=2   AnalSect=DBEAM
   Frame=3   AnalSect=NCOL

TABLE:  "LOAD PATTERN DEFINITIONS"
   LoadPat=DEAD   SelfWtMult=0
   LoadPat=PUSH   SelfWtMult=0

TABLE:  "JOINT LOADS - FORCE"
   Joint=2   LoadPat=PUSH   CoordSys=GLOBAL   F1=50

TABLE:  "FRAME LOADS - DISTRIBUTED"
   Frame=2   LoadPat=DEAD   CoordSys=GLOBAL   Type=Force   Dir=Gravity   RelDistA=0   RelDistB=1   _
      FOverLA=30   FOverLB=30

END TABLE DATA
)";

TEST(TableModels, APlaneFrameStaysPlaneInTheScript) {
    Model model = importText(kPlanePortal);
    ScriptFolder folder;
    for (int type = 1; type <= 7; ++type) {
        Settings settings = settingsFor(type);
        settings.CTRL_NODE = 2;
        settings.NUM_MODES = 2;
        Script script = GENOPENSEES(model, settings);
        EXPECT_EQ(starting(script.lines, "fix "),
                  (Lines{"fix 1 1 1 1 1 1 1;", "fix 2 0 1 0 1 0 1;", "fix 3 0 1 0 1 0 1;",
                         "fix 4 1 1 1 1 1 1;"}));
        HarnessRun run = folder.run(script.lines);
        EXPECT_EQ(run.status, 0) << "type " << type << "\n" << run.error;
        EXPECT_TRUE(run.summary.starts_with("nodes 4 elements 3 ")) << run.summary;
    }
}

// A cantilever of 4 m along X whose local axes are turned by 30 degrees, with a strong and a
// weak axis (I33 = 2E-4, I22 = 1.5E-5), loaded at its tip along global Y and global Z.
const char* const kTurnedCantilever = R"(TABLE:  "PROGRAM CONTROL"
   CurrUnits="KN, m, C"

TABLE:  "JOINT COORDINATES"
   Joint=BASE   XorR=0   Y=0   Z=0
   Joint=TIP   XorR=4   Y=0   Z=0

TABLE:  "JOINT RESTRAINT ASSIGNMENTS"
   Joint=BASE   U1=Yes   U2=Yes   U3=Yes   R1=Yes   R2=Yes   R3=Yes

TABLE:  "MATERIAL PROPERTIES 01 - GENERAL"
   Material=STEEL   Type=Steel

TABLE:  "MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES"
   Material=STEEL   E1=200000000   U12=0.3

TABLE:  "FRAME SECTION PROPERTIES 01 - GENERAL"
   SectionName=EW   Material=STEEL   Shape="I/Wide Flange"   t3=0.3   t2=0.15   tf=0.01   _
      tw=0.007   t2b=0.15   tfb=0.01   Area=0.005   TorsConst=2E-07   I33=0.0002   I22=1.5E-05

TABLE:  "CONNECTIVITY - FRAME"
   Frame=CANT   JointI=BASE   JointJ=TIP

TABLE:  "FRAME SECTION ASSIGNMENTS"
   Frame=CANT   AnalSect=EW

TABLE:  "FRAME LOCAL AXES ASSIGNMENTS 1 - TYPICAL"
   Frame=CANT   Angle=30

TABLE:  "LOAD PATTERN DEFINITIONS"
   LoadPat=PY
   LoadPat=PZ

TABLE:  "JOINT LOADS - FORCE"
   Joint=TIP   LoadPat=PY   F2=10
   Joint=TIP   LoadPat=PZ   F3=-10
)";

using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) {
    const double n = std::sqrt(dot(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}
// Tip displacement of a cantilever of length L under tip load P, bending along the orthonormal
// section axes A and B whose flexural rigidities are EIA and EIB.
Vec tipDisplacement(const Vec& P, double L, const Vec& a, double EIa, const Vec& b, double EIb) {
    const double ua = dot(P, a) * L * L * L / (3 * EIa);
    const double ub = dot(P, b) * L * L * L / (3 * EIb);
    return {ua * a[0] + ub * b[0], ua * a[1] + ub * b[1], ua * a[2] + ub * b[2]};
}

std::vector<double> numbersAfter(const Lines& lines, const std::string& prefix, size_t skip) {
    Lines found = starting(lines, prefix);
    EXPECT_EQ(found.size(), 1u) << prefix;
    std::istringstream words(found.empty() ? "" : found[0].substr(prefix.size()));
    std::vector<double> numbers;
    std::string word;
    for (size_t k = 0; words >> word; ++k)
        if (k >= skip) numbers.push_back(std::stod(word));
    return numbers;
}

TEST(TableModels, ATurnedCantileverBendsAsSap2000BendsIt) {
    Model model = importText(kTurnedCantilever);
    Script script = GENOPENSEES(model, Settings{});

    // The element line carries the stated properties, the strong axis as Iy: OpenSees takes the
    // orientation vector (the local 2 axis) as its local z, so its y runs along local 3.
    // element elasticBeamColumn tag i j A E G J Iy Iz transf
    std::vector<double> element = numbersAfter(script.lines, "element elasticBeamColumn ", 3);
    ASSERT_EQ(element.size(), 7u);
    const double A = element[0], E = element[1], Iy = element[4], Iz = element[5];
    EXPECT_EQ(A, 0.005);
    EXPECT_EQ(E, 2e8);
    EXPECT_EQ(Iy, 2e-4);
    EXPECT_EQ(Iz, 1.5e-5);
    std::vector<double> transform = numbersAfter(script.lines, "geomTransf Linear ", 1);
    ASSERT_EQ(transform.size(), 3u);

    // OpenSees' local axes of the element: x along it, y = vecxz x x, z = x x y.
    const Vec x = {1, 0, 0};
    const Vec y = unit(cross({transform[0], transform[1], transform[2]}, x));
    const Vec z = cross(x, y);

    // SAP2000's local axes: 2 is the upward normal turned by 30 degrees toward 3 = 1 x 2.
    const double c = std::cos(std::acos(-1.0) / 6), s = 0.5;
    const Vec axis2 = {0, -s, c};
    const Vec axis3 = cross(x, axis2);
    const double L = 4, I33 = 2e-4, I22 = 1.5e-5;

    for (const Vec& P : {Vec{0, 10, 0}, Vec{0, 0, -10}}) {
        // Bending along y is resisted by Iz, along z by Iy.
        const Vec opensees = tipDisplacement(P, L, y, E * Iz, z, E * Iy);
        // SAP2000: bending along local 2 is resisted by I33, along local 3 by I22.
        const Vec sap = tipDisplacement(P, L, axis2, E * I33, axis3, E * I22);
        // The orientation vector is written with three decimals.
        const double tolerance = 1e-4 * std::sqrt(dot(sap, sap));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(opensees[size_t(k)], sap[size_t(k)], tolerance)
                << "load (" << P[1] << ", " << P[2] << "), component " << k;
    }
    // The closed form itself, for the load along Y: 10 kN at 4 m on the two axes.
    const Vec sap = tipDisplacement({0, 10, 0}, L, axis2, E * I33, axis3, E * I22);
    EXPECT_NEAR(sap[1], 10 * s * s * 64 / (3 * 2e8 * 2e-4) + 10 * c * c * 64 / (3 * 2e8 * 1.5e-5),
                1e-12);
}

}  // namespace
}  // namespace kavrin::test
