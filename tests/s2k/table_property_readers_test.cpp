/*
 * Feeds small table files through the importer and checks the materials, frame sections and area
 * sections that end up in the Model. importText returns the model together with its warnings,
 * while importError returns the error of a file that must be refused. Names tie the tables
 * together: a section row gives its material by name and the model stores its number, which
 * follows the order of rows in the general material table. The model's lists are read from index
 * 1, the expected arrays from 0.
 */
#include "import_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavrin {
namespace {

using test::importError;
using test::importText;
using test::jointTable;
using test::tableFile;
using test::Tbl;
using V = std::vector<std::string>;

// C30 becomes material 1 and S355 material 2, which is where the MAT numbers expected for the
// sections come from.
const Tbl kMaterials = {"MATERIAL PROPERTIES 01 - GENERAL",
                        {"Material=C30   Type=Concrete", "Material=S355   Type=Steel"}};

TEST(TableMaterialReaders, NamesFromTheGeneralTableModuliFromTheMechanicalOne) {
    auto imported = importText(tableFile({
        jointTable(1),
        {"MATERIAL PROPERTIES 01 - GENERAL",
         {"Material=A   Type=Concrete", "Material=B   Type=Steel", "Material=C   Type=Rebar",
          "Material=D   Type=Other"}},
        {"MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES",
         {"Material=B   UnitWeight=7.7E-05   E1=200000   G12=80000   U12=0.3",
          "Material=A   E1=2.6   U12=0.3", "Material=D   E1=5   U12=-1"}},
    }));
    const Model& model = imported.model;
    ASSERT_EQ(model.NMAT(), 4);
    struct Expected {
        const char* name;
        double E, U, G;
    };
    // A has no G12, so G = E / (2 (1 + U)) = 2.6 / 2.6 = 1. B keeps its stated 80000, although
    // that formula would give about 76923. C has no mechanical row and stays at zero. For D the
    // divisor 1 + U is 0, so G is set to 0 with a warning.
    const Expected expected[] = {
        {"A", 2.6, 0.3, 1}, {"B", 200000, 0.3, 80000}, {"C", 0, 0, 0}, {"D", 5, -1, 0}};
    for (int m = 1; m <= 4; ++m) {
        const TMAT& material = model.MATS[m];
        const Expected& e = expected[m - 1];
        EXPECT_EQ(material.NAME, e.name);
        EXPECT_EQ(material.TY, ELASTIC);
        EXPECT_EQ(material.E, e.E) << e.name;
        EXPECT_EQ(material.U, e.U) << e.name;
        EXPECT_DOUBLE_EQ(material.G, e.G) << e.name;
    }
    EXPECT_EQ(
        imported.warnings,
        (V{"line 13: material D has a Poisson's ratio of -1; its shear modulus is set to 0"}));
}

// The expected element types go with the first letter of the section name: N nonlinear, E elastic,
// H hinge, T truss and R rigid, with elastic for the X of X1.
TEST(TableSectionReaders, TheFiveShapesWithTheStartingValuesOfTheVersion6Reader) {
    auto imported = importText(tableFile({
        jointTable(1),
        kMaterials,
        {"FRAME SECTION PROPERTIES 01 - GENERAL",
         {"SectionName=NCOL   Material=C30   Shape=Rectangular   t3=600   t2=400",
          "SectionName=EIPE   Material=S355   Shape=\"I/Wide Flange\"   t3=400   t2=180   "
          "tf=13.5   tw=8.6   t2b=190   tfb=14",
          "SectionName=HBOX   Material=S355   Shape=Box/Tube   t3=300   t2=200   tf=12   tw=10",
          "SectionName=TPIPE   Material=S355   Shape=Pipe   t3=168.3   tw=8   t2=0",
          "SectionName=X1   Material=C30   Shape=Circle   t3=500   t2=500",
          "SectionName=RLINK   Material=S355   Shape=Rectangular   t3=100   t2=100"}},
    }));
    const Model& model = imported.model;
    ASSERT_EQ(model.NSECTION(), 6);
    struct Expected {
        int shape, type, mat;
        std::array<double, 6> T;
        int FX, FY, NX, NY;
    };
    // T1 and T2 are t3 and t2, followed by tf, tw, t2b and tfb where the shape has them. A pipe
    // differs: its T2 is tw = 8, and the t2=0 of the row is not used. Pipe and circle also start
    // with their own FX, FY, NX and NY instead of 5 for all four.
    const Expected expected[] = {
        {RECTANGLE, NONLINEAR_BEAM_COLUMN, 1, {600, 400, 0, 0, 0, 0}, 5, 5, 5, 5},
        {I_SHAPE, ELASTIC_BEAM_COLUMN, 2, {400, 180, 13.5, 8.6, 190, 14}, 5, 5, 5, 5},
        {BOX, BEAM_WITH_HINGE, 2, {300, 200, 12, 10, 0, 0}, 5, 5, 5, 5},
        {PIPE, TRUSS, 2, {168.3, 8, 0, 0, 0, 0}, 20, 5, 5, 5},
        // a circle is known by its shape, whatever its name begins with
        {CIRCLE, ELASTIC_BEAM_COLUMN, 1, {500, 500, 0, 0, 0, 0}, 12, 5, 12, 0},
        {RECTANGLE, RIGID_BEAM, 2, {100, 100, 0, 0, 0, 0}, 5, 5, 5, 5},
    };
    for (int j = 1; j <= 6; ++j) {
        const TSECTION& s = model.SECTIONS[j];
        const Expected& e = expected[j - 1];
        EXPECT_EQ(s.SHAPE, e.shape) << s.NAME;
        EXPECT_EQ(s.TY, e.type) << s.NAME;
        EXPECT_EQ(s.MAT, e.mat) << s.NAME;
        EXPECT_EQ((std::array<double, 6>{s.T1, s.T2, s.T3, s.T4, s.T5, s.T6}), e.T) << s.NAME;
        EXPECT_EQ((std::array<int, 4>{s.FX, s.FY, s.NX, s.NY}),
                  (std::array<int, 4>{e.FX, e.FY, e.NX, e.NY}))
            << s.NAME;
        // LPI and LPJ start out equal to T1, so 600 for NCOL and 168.3 for TPIPE.
        EXPECT_EQ(s.LPI, e.T[0]);
        EXPECT_EQ(s.LPJ, e.T[0]);
        EXPECT_EQ(s.AS1, 35);
        EXPECT_EQ(s.ASX, 1000);
        EXPECT_EQ(s.FIBTY, 2);
        EXPECT_EQ(s.GEO_TRANSF, 1);
        EXPECT_EQ(s.COLOR, sectionPaletteColour(j));
        EXPECT_FALSE(s.givenA);  // the rows state no properties
    }
    EXPECT_TRUE(imported.warnings.empty());
}

TEST(TableSectionReaders, StatedPropertiesAreKeptAndShapesWithoutFibresAreWarnedAbout) {
    auto imported = importText(tableFile({
        jointTable(1),
        kMaterials,
        {"FRAME SECTION PROPERTIES 01 - GENERAL",
         {"SectionName=W14X90   Material=S355   Shape=\"I/Wide Flange\"   t3=14.02   t2=14.52   "
          "tf=0.71   tw=0.44   t2b=14.52   tfb=0.71   Area=26.5   TorsConst=4.06   I33=999   "
          "I22=362   AS2=6.17   AS3=17.2",
          "SectionName=NGEN   Material=S355   Shape=General   t3=4   t2=4   "
          "Area=3.75   I33=5.52   I22=5.52   TorsConst=0.322"}},
    }));
    const Model& model = imported.model;
    const TSECTION& w = model.SECTIONS[1];
    EXPECT_EQ(w.SHAPE, I_SHAPE);
    // Area goes to givenA, I33 to givenB3, I22 to givenB2, TorsConst to givenT, AS2 to givenS2 and
    // AS3 to givenS3. Mixing up axes 2 and 3 would show, since 999 and 362 differ, as do 6.17 and
    // 17.2.
    EXPECT_EQ((std::array<double, 6>{*w.givenA, *w.givenB3, *w.givenB2, *w.givenT, *w.givenS2,
                                     *w.givenS3}),
              (std::array<double, 6>{26.5, 999, 362, 4.06, 6.17, 17.2}));
    const TSECTION& general = model.SECTIONS[2];
    // A shape without fibres leaves SHAPE at 0, and the t3=4 of the row is not carried into T1.
    EXPECT_EQ(general.SHAPE, 0);
    EXPECT_EQ(general.TY, NONLINEAR_BEAM_COLUMN);  // its fibre type gets an elastic section
    EXPECT_EQ(general.T1, 0);
    EXPECT_EQ(*general.givenA, 3.75);
    // AS2 is absent from the row, so givenS2 stays unset, which keeps "not stated" apart from a
    // stated 0.
    EXPECT_FALSE(general.givenS2);
    EXPECT_EQ(imported.warnings,
              (V{"line 10: frame section NGEN has the shape 'General', which has no fibres: it "
                 "keeps the properties the file gives, and a fibre element type gets an elastic "
                 "section of them"}));

    // A known shape without one of its sizes stops the import, whereas the General shape above
    // only gave a warning. The error names the line of the row, the absent key and the table.
    InputError error = importError(tableFile({
        jointTable(1),
        kMaterials,
        {"FRAME SECTION PROPERTIES 01 - GENERAL",
         {"SectionName=B   Material=S355   Shape=Box/Tube   t3=300   t2=200   tw=10"}},
    }));
    EXPECT_EQ(error.line(), 9);
    EXPECT_EQ(error.message(), "no tf= in this row of table FRAME SECTION PROPERTIES 01 - GENERAL");
}

TEST(TableSectionReaders, SteelShapesAndTheBarMaterialOfConcreteSections) {
    auto imported = importText(tableFile({
        jointTable(1),
        {"MATERIAL PROPERTIES 01 - GENERAL",
         {"Material=C30   Type=Concrete", "Material=S355   Type=Steel", "Material=A615   Type=Rebar",
          "Material=B500   Type=Rebar"}},
        {"FRAME SECTION PROPERTIES 01 - GENERAL",
         {"SectionName=NC   Material=S355   Shape=Channel   t3=254   t2=69   tf=11.1   tw=9.6",
          "SectionName=NT   Material=S355   Shape=Tee   t3=300   t2=150   tf=12   tw=10",
          "SectionName=NL   Material=S355   Shape=Angle   t3=150   t2=90   tf=12   tw=10",
          "SectionName=N2L   Material=S355   Shape=\"Double Angle\"   t3=100   t2=210   tf=10   "
          "tw=10   dis=10",
          "SectionName=N2C   Material=S355   Shape=\"Double Channel\"   t3=200   t2=150   tf=11   "
          "tw=8   dis=20",
          "SectionName=NCOL   Material=C30   Shape=Rectangular   t3=600   t2=400",
          "SectionName=NBEAM   Material=C30   Shape=Rectangular   t3=600   t2=300"}},
        {"FRAME SECTION PROPERTIES 02 - CONCRETE COLUMN",
         {"SectionName=NCOL   RebarMatL=B500   RebarMatC=B500   ReinfConfig=Rectangular"}},
        {"FRAME SECTION PROPERTIES 03 - CONCRETE BEAM",
         {"SectionName=NBEAM   RebarMatL=A706   RebarMatC=B500"}},
    }));
    const Model& model = imported.model;
    const int shapes[] = {CHANNEL, TEE, ANGLE, DOUBLE_ANGLE, DOUBLE_CHANNEL};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(model.SECTIONS[k].SHAPE, shapes[k - 1]) << k;
    EXPECT_EQ(model.SECTIONS[4].T5, 10);
    EXPECT_EQ(model.SECTIONS[5].T5, 20);
    // The column names its bars' steel; the beam takes the first rebar material.
    EXPECT_EQ(model.SECTIONS[6].REBAR_MAT, 4);
    // RebarMatL decides: its A706 is not defined, so the beam keeps material 3, A615, the first of
    // Type=Rebar, although RebarMatC names the known B500, material 4.
    EXPECT_EQ(model.SECTIONS[7].REBAR_MAT, 3);
    EXPECT_EQ(model.MATS[3].DESIGN, DesignType::Rebar);
    EXPECT_EQ(imported.warnings,
              (V{"line 23: frame section NBEAM: its bar material 'A706' (RebarMatL) is not "
                 "defined: its bars keep material 3"}));
}

TEST(TableSectionReaders, ShellSectionsAndTheAreaSectionsThatAreNoShells) {
    auto imported = importText(tableFile({
        jointTable(1),
        kMaterials,
        {"AREA SECTION PROPERTIES",
         {"Section=SLAB   Material=C30   MatAngle=0   AreaType=Shell   Type=Shell-Thin   "
          "Thickness=200   BendThick=200",
          "Section=WALL   Material=C30   AreaType=Plane   Type=Plane-Stress   Thickness=300",
          "Section=LAYERED   Material=None   AreaType=Shell   Type=Shell-Layered/Nonlinear",
          "Section=DECK   Material=S355   AreaType=Shell   Type=Shell-Thick   Thickness=120"}},
        {"SOLID PROPERTY DEFINITIONS", {"SolidProp=SOLID1   Material=S355   MatAngleA=0"}},
    }));
    const Model& model = imported.model;
    // The solid property adds no area section. Sections that are not carried over still take their
    // place in the list, so DECK stays number 4 and the numbers keep matching the rows.
    ASSERT_EQ(model.NAREASEC(), 4);
    struct Expected {
        const char* name;
        int ty, mat;
        double thick;
    };
    // TY is 1 for the thin and the thick shell. WALL keeps its material but not its thickness of
    // 300, and LAYERED, with Material=None, gets material 0.
    const Expected expected[] = {
        {"SLAB", 1, 1, 200}, {"WALL", 0, 1, 0}, {"LAYERED", 0, 0, 0}, {"DECK", 1, 2, 120}};
    for (int k = 1; k <= 4; ++k) {
        const TAREASEC& s = model.AREASECS[k];
        EXPECT_EQ(s.NAME, expected[k - 1].name);
        EXPECT_EQ(s.TY, expected[k - 1].ty) << s.NAME;
        EXPECT_EQ(s.MAT, expected[k - 1].mat) << s.NAME;
        EXPECT_EQ(s.THICK, expected[k - 1].thick) << s.NAME;
        EXPECT_EQ(s.NON_TY, 0);
        EXPECT_EQ(s.COLOR, sectionPaletteColour(k));
    }
    // The warning quotes the item that rules the section out: AreaType for WALL, but Type for
    // LAYERED, whose AreaType is Shell like that of the accepted sections.
    EXPECT_EQ(imported.warnings,
              (V{"line 10: area section WALL is of type Plane, which is not carried over (only "
                 "shell sections are)",
                 "line 11: area section LAYERED is of type Shell-Layered/Nonlinear, which is not "
                 "carried over (only shell sections are)"}));
}

}  // namespace
}  // namespace kavrin

namespace kavrin {
namespace {

TEST(TableMaterialReaders, StartingParametersFromTheSteelAndConcreteData) {
    auto imported = test::importText(test::tableFile({
        {"PROGRAM CONTROL", {"ProgramName=SAP2000   CurrUnits=\"N, mm, C\""}},
        test::jointTable(1),
        {"MATERIAL PROPERTIES 01 - GENERAL",
         {"Material=C30   Type=Concrete", "Material=S420   Type=Steel",
          "Material=B500   Type=Rebar", "Material=C40   Type=Concrete"}},
        {"MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES",
         {"Material=C30   E1=30000   U12=0.2", "Material=S420   E1=200000   U12=0.3",
          "Material=B500   E1=200000   U12=0.3", "Material=C40   E1=35000   U12=0.2"}},
        {"MATERIAL PROPERTIES 03A - STEEL DATA", {"Material=S420   Fy=420   Fu=520"}},
        {"MATERIAL PROPERTIES 03B - CONCRETE DATA", {"Material=C30   Fc=30   LtWtConc=No"}},
        {"MATERIAL PROPERTIES 03E - REBAR DATA", {"Material=B500   Fy=500   Fu=550"}},
    }));
    const Model& m = imported.model;
    EXPECT_EQ(m.forceUnit, "N");
    EXPECT_EQ(m.MATS[1].fpc, -30);       // stated
    // With fpc = -30 and E = 30000 this is -60 / 30000. Compression is negative, so both values
    // carry a minus sign.
    EXPECT_EQ(m.MATS[1].epsc0, -0.002);  // 2 fpc / E
    EXPECT_EQ(m.MATS[2].Fy, 420);
    EXPECT_EQ(m.MATS[3].Fy, 500);
    // C40 has no row in the concrete table. Its strength comes from solving E = 4700 * sqrt(f) for
    // f, with E in N and mm: (35000 / 4700)^2 is about 55.46, stored with a minus sign.
    EXPECT_NEAR(m.MATS[4].fpc, -std::pow(35000.0 / 4700, 2), 1e-9);  // from E
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(imported.warnings.empty()) << imported.warnings.front();
}

// A steel row for an unknown material stops the import, whereas the unknown bar material of a
// concrete beam only gives a warning and a fallback.
TEST(TableMaterialReaders, SteelDataOfAnUnknownMaterialIsAnError) {
    InputError error = test::importError(test::tableFile({
        test::jointTable(1),
        kMaterials,
        {"MATERIAL PROPERTIES 03A - STEEL DATA", {"Material=S999   Fy=420"}},
    }));
    EXPECT_EQ(error.line(), 9);
    EXPECT_EQ(error.message(), "material S999 is not in table MATERIAL PROPERTIES 01 - GENERAL");
}

}  // namespace
}  // namespace kavrin
