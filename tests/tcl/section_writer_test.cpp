/*
 * Builds small models in memory, runs the script generator on them and compares the material and
 * section lines it writes, the tags it gives them, its warnings and its refusals. Builder
 * functions supply a ready model or section, and a test then overrides the few fields it is about.
 * GENOPENSEES turns model and settings into a script, from which a block is cut out and compared
 * as exact text, so spacing and number format count too. Input that cannot be written is expected
 * to end in a CommandError with its full message.
 */
#include "script_test_support.h"

#include "model/confinement.h"
#include "model/errors.h"
#include "model/number_format.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

// Together with TRANSFORMATION this delimits the block under test. Both are compared with whole
// script lines: if MATERIAL matches no line the picked block is empty, and if TRANSFORMATION
// matches none the block runs on to the end of the script.
const char* const MATERIAL = "puts \"material\"";
const char* const TRANSFORMATION = "puts \"transformation\"";

// A rectangular section of element type TYPE whose fibre grid is FX by 1 without bars.
TSECTION rectangle(const char* name, int type, int FX = 2) {
    // T2 = 200 lies along the section's local y and is cut into FX strips; T1 = 300 lies along
    // local z. With FX = 2 each fibre has 200 x 300 / 2 = 30000 of area and sits at y = -50 or 50,
    // z = 0.
    TSECTION s;
    s.NAME = name;
    s.SHAPE = RECTANGLE;
    s.TY = type;
    s.T1 = 300;
    s.T2 = 200;
    s.MAT = 1;
    s.FX = FX;
    s.FY = 1;
    s.FIBTY = 2;
    s.GEO_TRANSF = 1;
    return s;
}

// The defaults are chosen for round results: the last value of the material is G = 200000 / 2 /
// 1.25 = 80000, which the expected stiffnesses below are multiples of.
Model withMaterial(double E = 200000, double U = 0.25) {
    Model model;
    model.NODES.rebuild(1);
    model.MATS.rebuild(1);
    model.MATS[1] = TMAT{"STEEL", ELASTIC, E, U, E / 2 / (U + 1)};
    return model;
}

// The whole block is compared, including the blank line that closes it, so an extra or missing
// line fails as well as a wrong number.
TEST(SectionWriter, MaterialAndFibreSectionExample) {
    Model model = withMaterial();
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1] = rectangle("B300", NONLINEAR_BEAM_COLUMN);
    // G = 80000 and T = Trect(150, 100), about 4.695E8
    EXPECT_EQ(
        between(GENOPENSEES(model, Settings{}).lines, MATERIAL, TRANSFORMATION),
        (Lines{"uniaxialMaterial Elastic 1 2.000E+005", "##B300 ",
               "section Fiber 1 -GJ 3.756E+013 {", "fiber -5.000E+001 0.000E+000 3.000E+004 1",
               "fiber 5.000E+001 0.000E+000 3.000E+004 1", "}", ""}));
}

// A zero torsional stiffness is reported but does not stop the script: the section is still
// written, with -GJ 0. The box beside it shows that a section with torsion adds no warning.
TEST(SectionWriter, FibreSectionWithoutTorsionalStiffnessIsWarnedAbout) {
    Model model = withMaterial();
    model.SECTIONS.rebuild(2);
    model.SECTIONS[1] = rectangle("FLAT", TRUSS);
    model.SECTIONS[1].T1 = 0;  // no size, no torsion constant
    model.SECTIONS[2] = rectangle("BOX", DISP_BEAM_COLUMN);
    model.SECTIONS[2].SHAPE = BOX;
    model.SECTIONS[2].T3 = model.SECTIONS[2].T4 = 10;
    Script script = GENOPENSEES(model, Settings{});
    Lines block = between(script.lines, MATERIAL, TRANSFORMATION);
    // Only the header of FLAT is checked; the fibres compared next belong to the box. Its flanges
    // give 200 x 10 / 2 = 1000 per fibre at z = 145 either way, and its webs, 280 long between the
    // flanges, 280 x 10 / 2 = 1400 at y = 95 either way.
    EXPECT_TRUE(has(block, "section Fiber 1 -GJ 0.000E+000 {"));
    // The box's four walls: two fibres across each flange, two along each web.
    EXPECT_EQ(between(block, "section Fiber 2 -GJ 1.152E+013 {"),
              (Lines{"fiber -5.000E+001 -1.450E+002 1.000E+003 1",
                     "fiber 5.000E+001 -1.450E+002 1.000E+003 1",
                     "fiber -5.000E+001 1.450E+002 1.000E+003 1",
                     "fiber 5.000E+001 1.450E+002 1.000E+003 1",
                     "fiber -9.500E+001 -7.000E+001 1.400E+003 1",
                     "fiber -9.500E+001 7.000E+001 1.400E+003 1",
                     "fiber 9.500E+001 -7.000E+001 1.400E+003 1",
                     "fiber 9.500E+001 7.000E+001 1.400E+003 1", "}", ""}));
    EXPECT_EQ(blockWarnings(script),
              Lines{"fibre section FLAT (1) has no torsional stiffness: G x T is 0"});
}

// Each of the three sections gets its shear and torsion materials, numbered 200, 300 and 400 plus
// the section number, but only the nonlinear beam-column is wrapped in an aggregator. That one
// names just Vy and Vz: torsion already comes from the -GJ of the fibre section, and adding
// material 402 would count it twice.
TEST(SectionWriter, AggregatorAddsShearToBeamColumnSectionsThatKeepTheirTorsion) {
    Model model = withMaterial();
    model.SECTIONS.rebuild(3);
    model.SECTIONS[1] = rectangle("ELASTIC", ELASTIC_BEAM_COLUMN);
    model.SECTIONS[2] = rectangle("NONLINEAR", NONLINEAR_BEAM_COLUMN, 1);
    model.SECTIONS[3] = rectangle("TRUSS", TRUSS, 1);
    Settings settings;
    settings.SEC_AGGREGATOR = -1;
    Lines block = between(GENOPENSEES(model, settings).lines, MATERIAL, TRANSFORMATION);
    // G x S2 = 80000 x 50000; G x T = 80000 x 4.695E8
    EXPECT_EQ(
        starting(block, "uniaxialMaterial"),
        (Lines{"uniaxialMaterial Elastic 1 2.000E+005", "uniaxialMaterial Elastic 201 4.000E+009",
               "uniaxialMaterial Elastic 301 4.000E+009", "uniaxialMaterial Elastic 401 3.756E+013",
               "uniaxialMaterial Elastic 202 4.000E+009", "uniaxialMaterial Elastic 302 4.000E+009",
               "uniaxialMaterial Elastic 402 3.756E+013", "uniaxialMaterial Elastic 203 4.000E+009",
               "uniaxialMaterial Elastic 303 4.000E+009",
               "uniaxialMaterial Elastic 403 3.756E+013"}));
    // The elastic element type gets no section line at all, and the truss keeps its plain fibre
    // section.
    EXPECT_EQ(starting(block, "section"),
              (Lines{"section Fiber 2 -GJ 3.756E+013 {", "section Fiber 3 -GJ 3.756E+013 {",
                     "section Aggregator 1002 202 Vy 302 Vz -section 2"}));
}

TEST(SectionWriter, AggregatorShearAlongLocalYTakesTheShearAreaOfLocal3) {
    // An I-shape: the web's area AS2 resists shear along the depth, which is the element's
    // local z; the flanges' AS3 shear along its local y.
    Model model = withMaterial();
    // The rectangle above cannot tell the two shear directions apart, since both its shear areas
    // are 5/6 x 200 x 300 = 50000. The unequal areas of this shape make swapped directions show
    // up.
    model.SECTIONS.rebuild(1);
    TSECTION& section = model.SECTIONS[1];
    // This assignment replaces the whole section, so the shape and its sizes have to be set after
    // it.
    section = rectangle("NIPE", NONLINEAR_BEAM_COLUMN);
    section.SHAPE = 2;
    section.T1 = 500, section.T2 = 200, section.T3 = 16, section.T4 = 10;
    Settings settings;
    settings.SEC_AGGREGATOR = -1;
    Lines block = between(GENOPENSEES(model, settings).lines, MATERIAL, TRANSFORMATION);
    // G = 80000; AS3 = 5/3 x 200 x 16 = 5333.3, AS2 = 5/6 x 500 x 10 = 4166.7
    EXPECT_TRUE(has(block, "uniaxialMaterial Elastic 201 4.267E+008")) << testing::PrintToString(block);
    // 80000 x 4166.7 = 3.333E8 belongs to tag 301, the Vz material, and 80000 x 5333.3 = 4.267E8
    // to tag 201, the Vy material.
    EXPECT_TRUE(has(block, "uniaxialMaterial Elastic 301 3.333E+008"));
}

// The numbers of materials, frame sections and shell sections in a model, with the aggregator and
// plate-fibre lines expected for item 1 of each. The tags in those lines reveal the base the
// generator chose.
struct TagBaseCase {
    int materials, sections, shellSections;
    const char* aggregator;
    const char* plateFiber;
};

// Derived tags are a multiple of a base plus the item's number, and the base grows tenfold when a
// table gets too long. With base 100, material 201 would meet the shear tag 200 + 1, and section
// 101 would get 200 + 101 = 301, the other shear tag of section 1. The first case sits exactly on
// the limits and keeps base 100; 1000 sections still fit base 1000, as 2000 + 1000 stays below
// 3001.
TEST(SectionWriter, TagBaseKeepsEveryTagDistinct) {
    const TagBaseCase cases[] = {
        {200, 100, 300, "section Aggregator 1001 201 Vy 301 Vz -section 1",
         "section PlateFiber 701 601 1.00"},
        {201, 100, 300, "section Aggregator 10001 2001 Vy 3001 Vz -section 1",
         "section PlateFiber 7001 6001 1.00"},
        {1, 101, 1, "section Aggregator 10001 2001 Vy 3001 Vz -section 1",
         "section PlateFiber 7001 6001 1.00"},
        {1, 1000, 1, "section Aggregator 10001 2001 Vy 3001 Vz -section 1",
         "section PlateFiber 7001 6001 1.00"},
        {1, 1, 1001, "section Aggregator 100001 20001 Vy 30001 Vz -section 1",
         "section PlateFiber 70001 60001 1.00"},
    };
    for (const auto& c : cases) {
        Model model;
        model.NODES.rebuild(1);
        // The tables are sized to the full counts but only item 1 is filled in, because the sizes
        // alone decide the base.
        model.MATS.rebuild(c.materials);
        model.MATS[1] = TMAT{"M", ELASTIC, 1000, 0.2, 400};
        model.SECTIONS.rebuild(c.sections);
        model.SECTIONS[1] = rectangle("N", NONLINEAR_BEAM_COLUMN, 1);
        model.AREASECS.rebuild(c.shellSections);
        model.AREASECS[1] = TAREASEC{.THICK = 1, .TY = 1, .MAT = 1, .NAME = "S"};
        Settings settings;
        settings.SEC_AGGREGATOR = -1;
        Lines lines = GENOPENSEES(model, settings).lines;
        EXPECT_TRUE(has(lines, c.aggregator))
            << c.materials << " " << c.sections << " " << c.shellSections;
        EXPECT_TRUE(has(lines, c.plateFiber))
            << c.materials << " " << c.sections << " " << c.shellSections;
    }
}

// A section of a shape without fibres (SAP2000's "General") and the properties its file states.
TSECTION general(int type) {
    // SHAPE is left at its default, which is what makes this a section without fibres. The given
    // values are optional, and a test can reset one to act as a file that does not state it.
    TSECTION s;
    s.NAME = "GEN1";
    s.TY = type;
    s.MAT = 1;
    s.GEO_TRANSF = 1;
    s.givenA = 5000, s.givenB2 = 2e6, s.givenB3 = 3e7, s.givenT = 4e5;
    s.givenS2 = 4000, s.givenS3 = 3000;
    return s;
}

TEST(SectionWriter, AShapeWithoutFibresGetsAnElasticSectionOfItsStatedProperties) {
    Model model = withMaterial();
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1] = general(NONLINEAR_BEAM_COLUMN);
    Script script = GENOPENSEES(model, Settings{});
    // E, A, Iz = I22, Iy = I33, G, J: the depth lies along the element's local z.
    EXPECT_EQ(between(script.lines, MATERIAL, TRANSFORMATION),
              (Lines{"uniaxialMaterial Elastic 1 2.000E+005", "##GEN1 ",
                     "section Elastic 1 2.000E+005 5.000E+003 2.000E+006 3.000E+007 8.000E+004 "
                     "4.000E+005",
                     ""}));
    // The replacement is a warning, not an error: the script is still complete, but the section
    // stays elastic although a nonlinear element type was asked for.
    EXPECT_EQ(blockWarnings(script),
              Lines{"section GEN1 has no fibres (its shape has none): its elements get an elastic "
                    "section of the properties the file states"});

    // With shear and torsion added, the elastic section keeps its own torsion.
    Settings settings;
    settings.SEC_AGGREGATOR = -1;
    EXPECT_TRUE(has(GENOPENSEES(model, settings).lines,
                    "section Aggregator 1001 201 Vy 301 Vz -section 1"));

    // Without stated properties there is nothing to make it of.
    Model bare = withMaterial();
    bare.SECTIONS.rebuild(1);
    bare.SECTIONS[1] = general(NONLINEAR_BEAM_COLUMN);
    // Dropping one moment of inertia is enough for a refusal, although the area and the other
    // moment are still stated.
    bare.SECTIONS[1].givenB3.reset();
    try {
        GENOPENSEES(bare, Settings{});
        // Reached only if nothing was thrown; it records a failure, so a silent success cannot
        // pass. An exception of another type is not caught here and fails the test too.
        ADD_FAILURE() << "written";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(),
                     "section GEN1: its shape has no fibres, and the file states no area and "
                     "moments of inertia for an elastic section in their place (or its material "
                     "has no E): give it an elastic element type or a shape");
    }
}

// Unlike a shape that has no fibres, a rectangle whose counts place none is not replaced by an
// elastic section: FX = 0 leaves nothing to write and the generator refuses.
TEST(SectionWriter, AFibreSectionWithoutAFibreIsRefused) {
    Model model = withMaterial();
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1] = rectangle("EMPTY", DISP_BEAM_COLUMN, 0);
    try {
        GENOPENSEES(model, Settings{});
        ADD_FAILURE() << "written";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(),
                     "section EMPTY: its fibre section would hold no fibre: its counts (FX, FY, "
                     "NX, NY) place none");
    }
}

// A concrete column with bars, in a model of a concrete (1) and a steel (2).
Model reinforcedColumn() {
    // Both materials are assigned in full below, so the values passed here do not reach the
    // result; the call mainly supplies the node table.
    Model model = withMaterial(30000, 0.2);
    model.MATS.rebuild(2);
    model.MATS[1] = TMAT{"C30", CONCRETE01, 30000, 0.2, 12500};
    model.MATS[1].fpc = -30, model.MATS[1].epsc0 = -0.002, model.MATS[1].fpcu = -6;
    // DESIGN is what marks a material as concrete or steel for the checks of the bars; one test
    // clears it to get a model without steel.
    model.MATS[1].epsU = -0.006, model.MATS[1].DESIGN = DesignType::Concrete;
    model.MATS[2] = TMAT{"B500", ELASTIC, 200000, 0.3, 76923};
    model.MATS[2].DESIGN = DesignType::Steel;
    model.SECTIONS.rebuild(1);
    // The section is bound by reference, so the fields set next go into the model itself.
    TSECTION& s = model.SECTIONS[1] = rectangle("NCOL", NONLINEAR_BEAM_COLUMN, 2);
    s.NX = 2, s.NY = 0;
    s.AS1 = 45, s.ASX = 2 * 314.16;
    s.HOOP_AREA = 78.54, s.HOOP_S = 100, s.HOOP_FY = 400;
    s.HOOP_LEGS_2 = s.HOOP_LEGS_3 = 2;
    s.REBAR_MAT = 2;
    return model;
}

TEST(SectionWriter, TheConfinedCoreIsAMaterialOfItsOwnThatTheCoreFibresTake) {
    Model model = reinforcedColumn();
    model.SECTIONS[1].CORE_MAT = kConfinedCore;
    const Lines lines = GENOPENSEES(model, Settings{}).lines;
    // The expected values come from the same function the model code offers, so this test covers
    // the line's tag, order and format and not the confinement formula. The tag is 1200 plus the
    // section number.
    const auto core = confinedCoreMaterial(model, model.SECTIONS[1]);
    ASSERT_TRUE(core);
    const std::string line = formatPattern("uniaxialMaterial Concrete01 1201 %0.4e %0.4e %0.4e %0.4e",
                                           {core->fpc, core->epsc0, core->fpcu, core->epsU});
    EXPECT_TRUE(has(lines, line)) << line;
    // Two core fibres of it, the cover of C30 around them, and the bars of B500.
    const auto section = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        // Matched by prefix because the torsional stiffness that follows is not what this test is
        // about.
        return l.starts_with("section Fiber 1 -GJ");
    });
    // Has to hold before the iterator is dereferenced on the next line.
    ASSERT_NE(section, lines.end());
    const Lines fibres = between(lines, *section, "}");
    // Fibres come in the order core, cover, bars: 2 of the core, 2 + 2 + 1 + 1 of the cover on the
    // four sides, and 4 bars. The count is asserted first because the checks below index into the
    // list.
    ASSERT_EQ(fibres.size(), 2u + 2 + 2 + 1 + 1 + 4);
    EXPECT_TRUE(fibres[0].ends_with(" 1201"));
    EXPECT_TRUE(fibres[1].ends_with(" 1201"));
    // The leading space makes this match the whole tag, so that a tag such as 201 does not pass
    // for 1.
    EXPECT_TRUE(fibres[2].ends_with(" 1"));
    EXPECT_TRUE(fibres.back().ends_with(" 2"));
}

TEST(SectionWriter, BarsOfConcreteOrWithoutASteelAreWarnedAbout) {
    // A null warning means that no warning about the section is expected.
    struct Case {
        int barMaterial;
        bool steelInModel;
        const char* warning;
    };
    const Case cases[] = {
        {2, true, nullptr},
        {1, true,
         "section NCOL: its bars are of material C30, which is concrete: give the section the "
         "steel of its bars (REBAR_MAT)"},
        {1, false, "section NCOL has bars, but the model has no steel material: they are of C30"},
        {7, true, "section NCOL: its bars are of material 7, which the model does not define"},
    };
    for (const Case& c : cases) {
        Model model = reinforcedColumn();
        model.SECTIONS[1].REBAR_MAT = 0;  // the model-wide setting
        // The second material stays in the model but no longer counts as steel, so the warning can
        // no longer advise choosing one.
        if (!c.steelInModel) model.MATS[2].DESIGN = DesignType::Unknown;
        Settings settings;
        settings.REBAR_MAT = c.barMaterial;
        const Lines warnings = blockWarnings(GENOPENSEES(model, settings));
        const auto found = std::find_if(warnings.begin(), warnings.end(), [](const auto& w) {
            return w.starts_with("section NCOL");
        });
        // The streamed message is evaluated only when the comparison fails, and then found points
        // at a warning, so dereferencing it there is valid.
        if (!c.warning)
            EXPECT_EQ(found, warnings.end()) << *found;
        else
            EXPECT_TRUE(found != warnings.end() && *found == c.warning) << c.warning;
    }
}

// Of four materials only 2 and 3 are written: solids refer to both and the slab to 3, which still
// appears once. The default shell section 3 gets no lines.
TEST(SectionWriter, ShellsAndSolidsGetIsotropicMaterials) {
    Model model;
    model.MATS.rebuild(4);
    for (int m = 1; m <= 4; ++m)
        model.MATS[m] = TMAT{"M" + std::to_string(m), ELASTIC, 1000.0 * m, 0.2, 0};
    model.AREASECS.rebuild(3);
    model.AREASECS[1] = TAREASEC{.THICK = 200, .TY = 1, .MAT = 3, .NAME = "SLAB"};
    model.AREASECS[2] = TAREASEC{.THICK = 150, .TY = 1, .MAT = 0, .NAME = "LOOSE"};
    model.AREASECS[3] = TAREASEC{};
    model.NODES.rebuild(8);
    model.SOLIDS.rebuild(2);
    // The first value is the material, followed by the eight corner nodes.
    model.SOLIDS[1] = TSOLID{2, 1, 2, 3, 4, 5, 6, 7, 8};
    model.SOLIDS[2] = TSOLID{3, 1, 2, 3, 4, 5, 6, 7, 8};

    Script script = GENOPENSEES(model, Settings{});
    EXPECT_EQ(between(script.lines, "", TRANSFORMATION),
              (Lines{"nDMaterial ElasticIsotropic 2 2.000E+003 2.000E-001",
                     "nDMaterial ElasticIsotropic 3 3.000E+003 2.000E-001", "##SLAB ",
                     "nDMaterial PlateFiber 601 3", "section PlateFiber 701 601 200.00", "##LOOSE ",
                     "nDMaterial PlateFiber 602 0", "section PlateFiber 702 602 150.00"}));
    // The plate-fibre lines of LOOSE are written all the same, with material 0, so this warning is
    // the only sign that they refer to nothing.
    EXPECT_EQ(blockWarnings(script), Lines{"shell section LOOSE has no material: its plate-fibre "
                                           "material refers to material 0, which is "
                                           "not written"});

    Settings noPlates;
    // Turning this off drops the plate-fibre materials and sections, while the isotropic materials
    // stay, since the solids still need them.
    noPlates.GEN_NDMAT = 0;
    EXPECT_EQ(between(GENOPENSEES(model, noPlates).lines, "", TRANSFORMATION),
              (Lines{"nDMaterial ElasticIsotropic 2 2.000E+003 2.000E-001",
                     "nDMaterial ElasticIsotropic 3 3.000E+003 2.000E-001"}));
}

}  // namespace
}  // namespace kavrin::test
