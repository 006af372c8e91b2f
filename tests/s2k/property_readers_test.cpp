/*
 * Imports small S2K texts and checks what the MATERIAL, FRAME SECTION and SHELL SECTION blocks
 * leave in the model's records, in the import warnings and in the error that stops an import. The
 * texts pass through s2kWithJoint, which puts its joint after the block under test, so line
 * numbers in expected messages count from the top of the lines a test writes. Most section tests
 * put kMaterials in front, and their material numbers and warning lines depend on its order and
 * length. Records are numbered from 1, and a reference of 0 means that nothing was found.
 */
#include "import_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kavrin {
namespace {

using test::importError;
using test::importText;
using test::s2kWithJoint;
using V = std::vector<std::string>;

const V kMaterials = {"MATERIAL",
                      "  NAME=C30  IDES=C  M=2.4E-09",
                      "    T=0  E=2.6  U=.3  A=1E-05",
                      "  NAME=S355  IDES=S",
                      "    T=0  E=200000  U=.25",
                      "  NAME=C30  IDES=C",
                      "    T=0  E=1  U=0",
                      ""};

TEST(MaterialReader, TwoLinesPerMaterial) {
    Model m = importText(s2kWithJoint(kMaterials)).model;
    ASSERT_EQ(m.NMAT(), 3);
    EXPECT_EQ(m.MATS[1].NAME, "C30");
    EXPECT_EQ(m.MATS[1].TY, 1);
    EXPECT_EQ(m.MATS[1].E, 2.6);
    EXPECT_EQ(m.MATS[1].U, 0.3);
    // G is E / 2 / (1 + U): 2.6 / 2 / 1.3 = 1. Since 1.3 has no exact binary form, this is
    // compared with a tolerance, while the 80000 of S355 below is exact.
    EXPECT_DOUBLE_EQ(m.MATS[1].G, 1.0);
    EXPECT_EQ(m.MATS[2].G, 200000 / 2 / 1.25);
    EXPECT_EQ(m.MATS[0].NAME, "");  // record 0 is never written
}

TEST(MaterialReader, SurplusLinesAreIgnored) {
    // Five lines make two materials; a line before the first NAME belongs to none.
    Model m = importText(s2kWithJoint({"MATERIAL", "    T=0  E=9  U=0", "  NAME=A",
                                       "    T=0  E=5  U=0", "  NAME=B", "    T=0  E=7  U=0", ""}))
                  .model;
    ASSERT_EQ(m.NMAT(), 2);
    // The stray E=9 before the first NAME must not end up in record 0, which other code may reach
    // through a reference of 0.
    EXPECT_EQ(m.MATS[0].E, 0);
    EXPECT_EQ(m.MATS[1].E, 5);
    EXPECT_EQ(m.MATS[2].E, 7);

    // Again five lines, but now with three NAME lines. The number of records is half the number of
    // lines, rounded down, and not the number of names, so C gets none.
    Model five = importText(s2kWithJoint({"MATERIAL", "  NAME=A", "    T=0  E=5  U=0", "  NAME=B",
                                          "    T=0  E=7  U=0", "  NAME=C", ""}))
                     .model;
    EXPECT_EQ(five.NMAT(), 2);  // the third material has no record
}

TEST(MaterialReader, PoissonRatioOfMinusOneGivesNoShearModulus) {
    auto imported =
        importText(s2kWithJoint({"MATERIAL", "  NAME=RUBBER", "    T=0  E=5  U=-1", ""}));
    EXPECT_EQ(imported.model.MATS[1].G, 0);
    ASSERT_EQ(imported.warnings.size(), 1u);
    EXPECT_EQ(imported.warnings[0],
              "line 2: material RUBBER has a Poisson's ratio of -1; its shear modulus is set to 0");
}

// One section line and the values expected from it. The rows below fill the members by position,
// so a new member must be added to every row in the same place. The value lp is expected at both
// ends, LPI and LPJ, and equals t1 in each row.
struct SectionCase {
    const char* line;
    int shape, ty;
    double t1, t2;
    int fx, fy, nx, ny;
    double lp;
};

TEST(SectionReader, ShapeTypeAndStartingValuesFromTheLine) {
    // The element type follows the name's first letter: N gives 2, D 3, H 4, T 5 and C 6, while
    // PIPE, ccol and XX get 1. SH=P also needs the name to choose between pipe and circle. A
    // circle takes its one diameter for both dimensions, so T=600,999 gives 600 and 600.
    const SectionCase cases[] = {
        {"  NAME=NCOL  MAT=C30  SH=R  T=600,400", RECTANGLE, 2, 600, 400, 5, 5, 5, 5, 600},
        {"  NAME=CCOL  MAT=C30  SH=P  T=600,999", CIRCLE, 6, 600, 600, 12, 5, 12, 0, 600},
        {"  NAME=DCOL  MAT=C30  SH=P  T=500", CIRCLE, 3, 500, 500, 12, 5, 12, 0, 500},
        {"  NAME=PIPE  MAT=C30  SH=P  T=300,10", PIPE, 1, 300, 10, 20, 5, 5, 5, 300},
        {"  NAME=RLINK  MAT=C30  SH=R  T=1,2", RECTANGLE, 7, 1, 2, 5, 5, 5, 5, 1},
        {"  NAME=NPIPE  MAT=C30  SH=P  T=300,10", 0, 2, 0, 0, 5, 5, 5, 5,
         0},  // "P" needs P, C or D
        {"  NAME=ccol  MAT=C30  SH=P  T=300", 0, 1, 0, 0, 5, 5, 5, 5,
         0},  // letters are case-sensitive
        {"  NAME=HB  MAT=C30  SH=B  T=400,300,20,16", BOX, 4, 400, 300, 5, 5, 5, 5, 400},
        {"  NAME=TT  MAT=C30  SH=X  T=1", 0, 5, 0, 0, 5, 5, 5, 5, 0},
        {"  NAME=XX  MAT=C30  SH=I  T=500,200,16,10,180,12", I_SHAPE, 1, 500, 200, 5, 5, 5, 5, 500},
    };
    // Each line is imported on its own, so the section is always record 1 whatever its place in
    // the table.
    for (const auto& c : cases) {
        Model m = importText(s2kWithJoint(kMaterials + V{"FRAME SECTION", c.line, ""})).model;
        const TSECTION& s = m.SECTIONS[1];
        SCOPED_TRACE(c.line);
        EXPECT_EQ(s.SHAPE, c.shape);
        EXPECT_EQ(s.TY, c.ty);
        EXPECT_EQ(s.T1, c.t1);
        EXPECT_EQ(s.T2, c.t2);
        EXPECT_EQ(s.FX, c.fx);
        EXPECT_EQ(s.FY, c.fy);
        EXPECT_EQ(s.NX, c.nx);
        EXPECT_EQ(s.NY, c.ny);
        EXPECT_EQ(s.LPI, c.lp);
        EXPECT_EQ(s.LPJ, c.lp);
        EXPECT_EQ(s.AS1, 35);
        EXPECT_EQ(s.ASX, 1000);
        EXPECT_EQ(s.ASY, 1000);
        EXPECT_EQ(s.FIBTY, 2);
        EXPECT_EQ(s.GEO_TRANSF, 1);
        EXPECT_EQ(s.MAT, 3);  // two materials named C30: the later one wins
    }
    // Row 9 is the I-shape, the only one with six dimensions; T5 and T6 have no member in
    // SectionCase and are checked here. The index depends on the order of the rows, so new rows
    // belong at the end.
    Model i = importText(s2kWithJoint(kMaterials + V{"FRAME SECTION", cases[9].line, ""})).model;
    EXPECT_EQ(i.SECTIONS[1].T5, 180);
    EXPECT_EQ(i.SECTIONS[1].T6, 12);
}

TEST(SectionReader, SteelShapesByTheirCodesAndGeneralSectionsByTheirProperties) {
    struct Case {
        const char* line;
        int shape;
        // T1 to T5 in the order of the T= list. A shape with only four numbers leaves T5 at 0.
        std::array<double, 5> dimensions;
    };
    const Case cases[] = {
        {"  NAME=C1  MAT=S355  SH=C  T=254,69,11.1,9.6", CHANNEL, {254, 69, 11.1, 9.6, 0}},
        {"  NAME=T1  MAT=S355  SH=T  T=300,150,12,10", TEE, {300, 150, 12, 10, 0}},
        {"  NAME=L1  MAT=S355  SH=L  T=150,90,12,10", ANGLE, {150, 90, 12, 10, 0}},
        {"  NAME=L2  MAT=S355  SH=2L  T=100,210,10,10,10", DOUBLE_ANGLE, {100, 210, 10, 10, 10}},
        {"  NAME=C2  MAT=S355  SH=2C  T=200,150,11,8,20", DOUBLE_CHANNEL, {200, 150, 11, 8, 20}},
    };
    for (const Case& c : cases) {
        auto imported = importText(s2kWithJoint(kMaterials + V{"FRAME SECTION", c.line, ""}));
        const TSECTION& s = imported.model.SECTIONS[1];
        EXPECT_EQ(s.SHAPE, c.shape) << c.line;
        EXPECT_EQ((std::array<double, 5>{s.T1, s.T2, s.T3, s.T4, s.T5}), c.dimensions) << c.line;
        EXPECT_EQ(s.LPI, c.dimensions[0]) << c.line;
        EXPECT_TRUE(imported.warnings.empty()) << c.line;
    }

    // A general section states its properties (A, J, I33 and I22, AS2 and AS3) and no shape.
    auto general = importText(s2kWithJoint(
        kMaterials +
        V{"FRAME SECTION", "  NAME=NGEN  MAT=S355  A=5000  J=4E5  I=3E7,2E6  AS=4000,3000", ""}));
    const TSECTION& g = general.model.SECTIONS[1];
    EXPECT_EQ(g.SHAPE, 0);
    EXPECT_EQ(g.TY, NONLINEAR_BEAM_COLUMN);
    // The pairs are stored in the order they are written: I=3E7,2E6 fills givenB3 and then
    // givenB2, whereas AS=4000,3000 fills givenS2 and then givenS3.
    EXPECT_EQ((std::array<double, 6>{*g.givenA, *g.givenT, *g.givenB3, *g.givenB2, *g.givenS2,
                                     *g.givenS3}),
              (std::array<double, 6>{5000, 4e5, 3e7, 2e6, 4000, 3000}));
    EXPECT_TRUE(general.warnings.empty());

    // Codes without fibres, and dimensions that do not make their shape, are told of.
    auto told = importText(s2kWithJoint(kMaterials + V{"FRAME SECTION",
                                                       "  NAME=NSD  MAT=S355  SH=SD  T=1",
                                                       "  NAME=NTEE  MAT=S355  SH=T  T=200,150,250,10",
                                                       "  NAME=NLONG  MAT=S355  SH=" + std::string(60, 'Q'),
                                                       ""}));
    // All three are warnings, not errors, so the import completes. In NTEE the third number, 250,
    // is the flange thickness and exceeds the depth of 200.
    EXPECT_EQ(told.warnings,
              (V{"line 10: frame section NSD has the shape 'SD', which has no fibres: it keeps "
                 "the properties the file gives, and a fibre element type gets an elastic "
                 "section of them",
                 "line 11: frame section NTEE: the flange thickness tf (250) must be less than "
                 "the depth t3 (200); its fibre section will be refused",
                 // a long code is quoted short
                 "line 12: frame section NLONG has the shape '" + std::string(40, 'Q') +
                     "...', which has no fibres: it keeps the properties the file gives, and a "
                     "fibre element type gets an elastic section of them"}));
}

TEST(SectionReader, BarsStartOfTheFirstSteelAndHoopsInTheModelsUnits) {
    // S355 (IDES=S) is the second material: every section's bars take it.
    auto imported = importText(s2kWithJoint(
        V{"SYSTEM", "  DOF=UX,UY,UZ  LENGTH=M  FORCE=KN", ""} + kMaterials +
        V{"FRAME SECTION", "  NAME=N  MAT=C30  SH=R  T=0.6,0.4", ""}));
    const TSECTION& s = imported.model.SECTIONS[1];
    EXPECT_EQ(s.REBAR_MAT, 2);
    EXPECT_EQ(s.CORE_MAT, 0);
    // The starting values are held in millimetres and converted: 78.5 mm2 is 78.5e-6 m2, and a
    // spacing of 100 mm is 0.1 m.
    EXPECT_DOUBLE_EQ(s.HOOP_AREA, 78.5e-6);
    EXPECT_DOUBLE_EQ(s.HOOP_S, 0.1);
    EXPECT_DOUBLE_EQ(s.HOOP_FY, 400000);  // 400 MPa in kN/m2
    EXPECT_EQ(s.HOOP_LEGS_2, 2);
    EXPECT_EQ(s.HOOP_LEGS_3, 2);
    EXPECT_EQ(s.HOOP_SPIRAL, 0);

    // Without a steel the bars take the model-wide setting.
    auto concreteOnly = importText(s2kWithJoint(V{"MATERIAL", "  NAME=C30  IDES=C",
                                                  "    T=0  E=30000  U=.2", "", "FRAME SECTION",
                                                  "  NAME=N  MAT=C30  SH=R  T=600,400", ""}));
    // 0 stands for no bar material of the section's own. This text has no SYSTEM block, so the
    // hoop strength stays at 400, unconverted.
    EXPECT_EQ(concreteOnly.model.SECTIONS[1].REBAR_MAT, 0);
    EXPECT_DOUBLE_EQ(concreteOnly.model.SECTIONS[1].HOOP_FY, 400);
}

TEST(SectionReader, StartingValuesAreInTheModelsLengthUnit) {
    struct Case {
        const char* unit;
        double cover, area;
        const char* warning;
    };
    // Lengths are divided by the unit's size in millimetres and areas by its square: for cm, 35 /
    // 10 = 3.5 and 1000 / 100 = 10. Case does not matter, as M and m show. An unknown unit falls
    // back to millimetres and warns on the SYSTEM data line.
    const Case cases[] = {
        {nullptr, 35, 1000, nullptr},
        {"mm", 35, 1000, nullptr},
        {"cm", 3.5, 10, nullptr},
        {"M", 0.035, 0.001, nullptr},
        {"m", 0.035, 0.001, nullptr},
        {"IN", 35 / 25.4, 1000 / (25.4 * 25.4), nullptr},
        {"ft", 35 / 304.8, 1000 / (304.8 * 304.8), nullptr},
        {"KM", 35, 1000,
         "line 2: length unit 'KM' is not known: section starting values are in millimetres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit ? c.unit : "no unit");
        V system;
        // A null unit writes no SYSTEM block at all, which must give the same values as an
        // explicit mm.
        if (c.unit) system = {"SYSTEM", std::string("  DOF=UX,UY,UZ  LENGTH=") + c.unit, ""};
        auto imported = importText(s2kWithJoint(
            system + kMaterials + V{"FRAME SECTION", "  NAME=N  MAT=C30  SH=R  T=6,4", ""}));
        const TSECTION& s = imported.model.SECTIONS[1];
        EXPECT_DOUBLE_EQ(s.AS1, c.cover);
        EXPECT_DOUBLE_EQ(s.ASX, c.area);
        EXPECT_DOUBLE_EQ(s.ASY, c.area);
        EXPECT_EQ(imported.warnings, c.warning ? V{c.warning} : V{});
    }
}

TEST(SectionReader, ColoursComeFromThePalette) {
    V lines = {"FRAME SECTION"};
    // One section more than the palette has entries: the colours repeat after 20, so section 21
    // gets the colour of section 1.
    for (int k = 1; k <= 21; ++k)
        lines.push_back("  NAME=S" + std::to_string(k) + "  MAT=none  SH=R  T=1,1");
    lines.push_back("");
    Model m = importText(s2kWithJoint(lines)).model;
    EXPECT_EQ(m.SECTIONS[1].COLOR, rgb(255, 0, 0));
    EXPECT_EQ(m.SECTIONS[21].COLOR, rgb(255, 0, 0));
    EXPECT_EQ(m.SECTIONS[10].COLOR, rgb(237, 27, 35));
    EXPECT_EQ(m.SECTIONS[16].COLOR, rgb(255, 0, 255));
    for (int k : {17, 18, 19, 20})
        EXPECT_EQ(m.SECTIONS[k].COLOR, rgb(99, 99, 99)) << k;
    EXPECT_EQ(m.SECTIONS[1].MAT, 0);  // no such material
}

TEST(ShellSectionReader, OnlyShellLinesTakeARecord) {
    Model m = importText(s2kWithJoint(kMaterials +
                                      V{"SHELL SECTION",
                                        "  NAME=SLAB  MAT=S355  MATANG=0  Shell  TH=200,250",
                                        "  NAME=MEM  MAT=S355  MATANG=0  Membrane  TH=100,100",
                                        "  NAME=WALL  MAT=C30  MATANG=0  Shell  TH=300,300", ""}))
                  .model;
    // The count comes from the lines of the block, the membrane included. Records are filled
    // without gaps, so WALL takes number 2 and the last record stays blank with TY 0. Loops up to
    // NAREASEC must expect such blank records.
    ASSERT_EQ(m.NAREASEC(), 3);
    EXPECT_EQ(m.AREASECS[1].NAME, "SLAB");
    EXPECT_EQ(m.AREASECS[1].MAT, 2);
    // The second number of TH= is the one kept: 200,250 gives 250.
    EXPECT_EQ(m.AREASECS[1].THICK, 250);
    EXPECT_EQ(m.AREASECS[1].TY, 1);
    EXPECT_EQ(m.AREASECS[2].NAME, "WALL");
    EXPECT_EQ(m.AREASECS[2].COLOR, rgb(0, 0, 255));
    EXPECT_EQ(m.AREASECS[3].TY, 0);
    EXPECT_EQ(m.AREASECS[3].NAME, "");
}

TEST(PropertyReaders, BadNumbersNameTheLine) {
    InputError e1 = importError(s2kWithJoint({"MATERIAL", "  NAME=A", "    T=0  E=2e  U=0", ""}));
    EXPECT_EQ(e1.line(), 3);
    EXPECT_EQ(e1.message(), "'2e' is not a valid floating point value");
    // An I-shape needs six dimensions. The missing sixth is read as empty text and refused, not
    // taken as 0. The undefined material A raises no error of its own.
    InputError e2 = importError(
        s2kWithJoint({"FRAME SECTION", "  NAME=I1  MAT=A  SH=I  T=500,200,16,10,180", ""}));
    EXPECT_EQ(e2.line(), 2);
    EXPECT_EQ(e2.message(), "'' is not a valid floating point value");
    // The first thickness is valid, so the error shows that the second is the one parsed.
    InputError e3 =
        importError(s2kWithJoint({"SHELL SECTION", "  NAME=S  MAT=A  X=0  Shell  TH=2,thick", ""}));
    EXPECT_EQ(e3.line(), 2);
    EXPECT_EQ(e3.message(), "'thick' is not a valid floating point value");
}

}  // namespace
}  // namespace kavrin

namespace kavrin {
namespace {

TEST(MaterialReader, StartingParametersFromTheDesignTypeInTheFilesUnits) {
    // E in kN/m2; the starting values come out in kN/m2 too.
    auto imported = test::importText(test::s2kWithJoint(
        {"SYSTEM", "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=KN", "", "MATERIAL",
         "  NAME=C35  IDES=C  M=2.4", "    T=0  E=3.15E+07  U=.2", "  NAME=B500  IDES=S",
         "    T=0  E=2E+08  U=.3", "  NAME=ALU  IDES=N", "    T=0  E=7E+07  U=.3", ""}));
    const Model& m = imported.model;
    EXPECT_EQ(m.forceUnit, "KN");
    ASSERT_EQ(m.NMAT(), 3);
    // The strength is found from E = 4700 * sqrt(fc), which holds in MPa. So 3.15E+07 kN/m2 is
    // first taken as 31500 MPa, giving (31500 / 4700)^2, about 44.9 MPa, and the factor 1000 turns
    // that back into kN/m2. Skipping either conversion would give a wrong strength without any
    // error. It is stored negative, as compression.
    const double fc = std::pow(31500.0 / 4700, 2) * 1000;
    EXPECT_NEAR(m.MATS[1].fpc, -fc, 1e-6);
    EXPECT_EQ(m.MATS[1].Fy, 0);
    EXPECT_EQ(m.MATS[2].fpc, 0);
    // 355 MPa in kN/m2. Unlike fpc, this does not depend on E: the third material has another
    // modulus and the same Fy.
    EXPECT_NEAR(m.MATS[2].Fy, 355000, 1e-6);
    EXPECT_EQ(m.MATS[2].E0, 2e8);
    EXPECT_NEAR(m.MATS[3].Fy, 355000, 1e-6);  // no design type: both families
    EXPECT_NEAR(m.MATS[3].fpc, -std::pow(70000.0 / 4700, 2) * 1000, 1e-6);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(m.MATS[k].TY, ELASTIC);  // so that scripts stay as they were
    EXPECT_TRUE(imported.warnings.empty());
}

}  // namespace
}  // namespace kavrin
