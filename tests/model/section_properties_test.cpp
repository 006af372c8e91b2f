/*
 * Checks the stiffness properties and the fibre layout that computeSections gives a section,
 * against values worked out by hand. A test builds a TSECTION with section(), places it as section
 * 1 of a small model with modelWith(), and runs computed(), which works on that model in place and
 * returns its section. Fibre tests then compare chosen entries of the FIBER table through
 * expectFibers(). The later tests vary the material's use and the hoops, which decide whether bars
 * and a separate core are laid out. Tables count from 1, fibres included.
 */
#include "model/section_properties.h"
#include "model/confinement.h"
#include "model/errors.h"
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavrin {
namespace {

// A section with the values the importer gives every new section.
TSECTION section(int shape, int type, std::initializer_list<double> dims) {
    TSECTION s;
    s.NAME = "S";
    s.SHAPE = shape;
    s.TY = type;
    // The dimensions fill T1 to T6 in the order given, so a caller may pass at most six; those
    // left out keep the value a new TSECTION has.
    double* fields[] = {&s.T1, &s.T2, &s.T3, &s.T4, &s.T5, &s.T6};
    int k = 0;
    for (double d : dims)
        *fields[k++] = d;
    s.MAT = 1;
    // With these counts a rectangle gets 5 x 5 grid cells and four rows of 5 bars: 25 + 20 = 45
    // fibres. Many expected counts below build on this.
    s.FX = s.FY = s.NX = s.NY = 5;
    // The bar centres lie this far inside the faces: in a 600 by 400 section at 300 - 35 = 265 and
    // 200 - 35 = 165 from the axes.
    s.AS1 = 35;
    // The steel area of one whole row, not of one bar: 1000 over 5 bars gives fibres of 200.
    s.ASX = s.ASY = 1000;
    s.FIBTY = 2;
    s.GEO_TRANSF = 1;
    return s;
}

// A model holding SECTION as section 1 and one concrete material with G = 12500.
Model modelWith(const TSECTION& s) {
    Model model;
    model.MATS.rebuild(1);
    // G agrees with E and Poisson's ratio: 30000 / (2 x 1.2) = 12500.
    model.MATS[1] = TMAT{"C30", 1, 30000, 0.2, 12500};
    // Without a concrete use this elastic material would get no bars, and the fibre counts of the
    // layout tests would drop.
    model.MATS[1].DESIGN = DesignType::Concrete;
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1] = s;
    return model;
}

// The reference points into MODEL, so the model must outlive it, and another call on the same
// model changes what it shows. REBAR is the model-wide bar material, used where the section names
// none; material 7 need not exist in the model for the layout.
const TSECTION& computed(Model& model, int rebar = 7) {
    Settings settings;
    settings.REBAR_MAT = rebar;
    computeSections(model, settings);
    return model.SECTIONS[1];
}

// Expected results for one section. B3 is the inertia that grows with the cube of the depth T1, B2
// with the cube of the width T2: for 600 by 400, 400 x 600^3 / 12 = 7.2e9 and 600 x 400^3 / 12 =
// 3.2e9.
struct PropertyCase {
    const char* what;
    TSECTION section;
    double A, B2, B3, S2, S3, T;
};

TEST(SectionProperties, FollowTheFormulasOfEachShape) {
    const double pi = std::acos(-1.0);
    const double pipeA = pi / 4 * (300.0 * 300 - 280.0 * 280);
    const double pipeB = pi / 64 * (std::pow(300.0, 4) - std::pow(280.0, 4));
    // Some sums behind the numbers: the circle's area is 3.14 x 500^2 / 4 = 196250, the I-shape's
    // 2 x 200 x 16 + 468 x 10 = 11080, and the box's the outer rectangle less the hole, 120000 -
    // 268 x 360 = 23520.
    const PropertyCase cases[] = {
        {"rectangle 600 by 400", section(RECTANGLE, 1, {600, 400}), 240000, 3.2e9, 7.2e9, 200000,
         200000, 7.5125e9},
        {"circle 500 (3.14, not pi)", section(CIRCLE, 1, {500, 500}), 196250, 3066406250,
         3066406250, 176625, 176625, 8.8021e9},
        {"I-shape", section(I_SHAPE, 1, {500, 200, 16, 10, 200, 16}), 11080, 21375000, 4.7898e8,
         4166.67, 5333.33, 712800},
        {"box", section(BOX, 1, {400, 300, 20, 16}), 23520,
         2 * 400 * 16 * 142.0 * 142 + 2 * 20 * 27e6 / 12,
         2 * 300 * 20 * 190.0 * 190 + 2 * 16 * 64e6 / 12, 12800, 12000, 7.2e8},
        {"pipe (full-precision pi)", section(PIPE, 1, {300, 10}), pipeA, pipeB, pipeB, pipeA, pipeA,
         pi / 2 * (std::pow(150.0, 4) - std::pow(140.0, 4))},
    };
    for (const auto& c : cases) {
        Model model = modelWith(c.section);
        const TSECTION& s = computed(model);
        // Several expected values are rounded to five digits, hence a relative tolerance. It is
        // still tight enough to tell 3.14 from pi, which differ by about 5e-4 of the value.
        auto near = [](double expected) { return std::abs(expected) * 1e-5; };
        EXPECT_NEAR(s.A, c.A, near(c.A)) << c.what;
        EXPECT_NEAR(s.B2, c.B2, near(c.B2)) << c.what;
        EXPECT_NEAR(s.B3, c.B3, near(c.B3)) << c.what;
        EXPECT_NEAR(s.S2, c.S2, near(c.S2)) << c.what;
        EXPECT_NEAR(s.S3, c.S3, near(c.S3)) << c.what;
        EXPECT_NEAR(s.T, c.T, near(c.T)) << c.what;
        EXPECT_EQ(s.G, 12500) << c.what;
    }
}

// All cases are of type 1, which lays out no fibres, so sizes of zero reach the property formulas
// instead of being refused as a shape. Only the property that divides by the zero becomes 0: a box
// with top walls of 0 keeps the area of its side walls, 2 x 400 x 16.
TEST(SectionProperties, DivisionByZeroGivesZeroForThatProperty) {
    const PropertyCase cases[] = {
        {"rectangle without size", section(RECTANGLE, 1, {0, 0}), 0, 0, 0, 0, 0, 0},
        {"circle without size", section(CIRCLE, 1, {0, 0}), 0, 0, 0, 0, 0, 0},
        {"box with top walls of 0", section(BOX, 1, {400, 300, 0, 16}), 2 * 400 * 16,
         2 * 400 * 16 * 142.0 * 142, 2 * 16 * 64e6 / 12, 12800, 0, 0},
        {"box with side walls of 0", section(BOX, 1, {400, 300, 20, 0}), 2 * 20 * 300,
         2 * 20 * 27e6 / 12, 2 * 300 * 20 * 190.0 * 190, 0, 12000, 0},
        {"box without size", section(BOX, 1, {0, 0, 0, 0}), 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Model model = modelWith(c.section);
        const TSECTION& s = computed(model);
        EXPECT_DOUBLE_EQ(s.A, c.A) << c.what;
        EXPECT_DOUBLE_EQ(s.B2, c.B2) << c.what;
        EXPECT_DOUBLE_EQ(s.B3, c.B3) << c.what;
        EXPECT_DOUBLE_EQ(s.S2, c.S2) << c.what;
        EXPECT_DOUBLE_EQ(s.S3, c.S3) << c.what;
        EXPECT_EQ(s.T, 0) << c.what;  // never NaN or infinite
    }
}

TEST(SectionProperties, MaterialAndShapeDecideWhatIsComputed) {
    TSECTION noMaterial = section(RECTANGLE, 1, {600, 400});
    // Material 0 means none: G becomes 0 while the area still follows from the dimensions.
    noMaterial.MAT = 0;
    Model model = modelWith(noMaterial);
    EXPECT_EQ(computed(model).G, 0);
    EXPECT_EQ(model.SECTIONS[1].A, 240000);

    // Shape 0 has no formulas. With nothing stated either, even G stays at 7 and does not take the
    // material's 12500.
    TSECTION unknown = section(0, 1, {});
    unknown.A = 5;
    unknown.G = 7;
    Model other = modelWith(unknown);
    EXPECT_EQ(computed(other).A, 5);  // left as it was
    EXPECT_EQ(other.SECTIONS[1].G, 7);
}

TEST(SectionProperties, StatedPropertiesWinAndTheDimensionsStillLayOutTheFibres) {
    // A rolled I-section: the stated area and inertias include the fillets.
    TSECTION rolled = section(I_SHAPE, NONLINEAR_BEAM_COLUMN, {400, 180, 13.5, 8.6, 180, 13.5});
    rolled.givenA = 8446;
    rolled.givenB3 = 2.313e8;
    rolled.givenT = 5.13e5;
    Model model = modelWith(rolled);
    const TSECTION& s = computed(model);
    EXPECT_EQ(s.A, 8446);
    EXPECT_EQ(s.B3, 2.313e8);
    EXPECT_EQ(s.T, 5.13e5);
    // Stated and computed values mix property by property: B2 was not given, so it comes from the
    // dimensions although A, B3 and T do not.
    EXPECT_DOUBLE_EQ(s.B2,
                     400 * std::pow(8.6, 3) / 12 + 13.5 * std::pow(180.0, 3) / 6);  // not stated
    EXPECT_EQ(s.G, 12500);
    // From the dimensions: 2 x 6 flange fibres (the middle one split at the axis) and a web of 2
    // columns of 6 rows (the middle row split).
    EXPECT_EQ(s.NFIB, 24);

    // A shape without formulas takes the stated properties alone, and its material's G.
    TSECTION angle = section(0, ELASTIC_BEAM_COLUMN, {});
    angle.givenA = 1;
    angle.givenB2 = 2;
    angle.givenB3 = 3;
    angle.givenT = 4;
    angle.givenS2 = 5;
    angle.givenS3 = 6;
    Model other = modelWith(angle);
    const TSECTION& a = computed(other);
    // Six different stated values, so that two swapped fields would show.
    EXPECT_EQ((std::array<double, 7>{a.A, a.B2, a.B3, a.T, a.S2, a.S3, a.G}),
              (std::array<double, 7>{1, 2, 3, 4, 5, 6, 12500}));
}

// The setting replaces whatever a frame held, a count of 4 as well as 0.
TEST(SectionProperties, EveryFrameTakesTheIntegrationPointsSetting) {
    Model model;
    model.FRAMES.rebuild(2);
    model.FRAMES[1].NSEG = 4;
    model.FRAMES[2].NSEG = 0;
    Settings settings;
    settings.NUM_INTGR_PTS = 5;
    FORM_NUMSEC(model, settings);
    EXPECT_EQ(model.FRAMES[1].NSEG, 5);
    EXPECT_EQ(model.FRAMES[2].NSEG, 5);
}

// One expected fibre by its place in the table. Y runs across the width, Z along the depth, both
// from the centroid.
struct FiberCase {
    int index;
    double y, z, area;
    int material;
};

void expectFibers(const TSECTION& s, std::initializer_list<FiberCase> fibers, const char* what) {
    for (const auto& f : fibers) {
        // Stops before reading beyond the laid-out fibres. A fatal assertion leaves only this
        // helper; the calling test goes on.
        ASSERT_LE(f.index, s.NFIB) << what;
        const TFIBER& fiber = s.FIBER[size_t(f.index)];
        EXPECT_NEAR(fiber.Y, f.y, 0.01) << what << " fibre " << f.index;
        EXPECT_NEAR(fiber.Z, f.z, 0.01) << what << " fibre " << f.index;
        EXPECT_NEAR(fiber.A, f.area, 0.01) << what << " fibre " << f.index;
        EXPECT_EQ(fiber.MAT, f.material) << what << " fibre " << f.index;
    }
}

TEST(FiberLayout, RectangleColumnAndBeamLayouts) {
    Model column = modelWith(section(RECTANGLE, 2, {600, 400}));
    const TSECTION& c = computed(column);
    EXPECT_EQ(c.NFIB, 45);
    expectFibers(c,
                 {{1, -160, -240, 9600, 1},
                  {25, 160, 240, 9600, 1},
                  {26, -165, -265, 200, 7},
                  {30, 165, -265, 200, 7},
                  {31, -165, 265, 200, 7},
                  {36, -165, -176.667, 200, 7},
                  {41, 165, -176.667, 200, 7},
                  {45, 165, 176.667, 200, 7}},
                 "column layout");

    TSECTION beamSection = section(RECTANGLE, 3, {600, 400});
    // The beam layout has two rows only, the top first with ASX, then the bottom with ASY: 1000 /
    // 5 = 200 and 500 / 5 = 100 a bar.
    beamSection.FIBTY = 1;
    beamSection.ASY = 500;
    Model beam = modelWith(beamSection);
    const TSECTION& b = computed(beam);
    EXPECT_EQ(b.NFIB, 35);
    expectFibers(b,
                 {{26, -165, 265, 200, 7},
                  {30, 165, 265, 200, 7},
                  {31, -165, -265, 100, 7},
                  {35, 165, -265, 100, 7}},
                 "beam layout");

    TSECTION sidesOnly = section(RECTANGLE, 2, {600, 400});
    // A count of 0 drops both the bottom and the top row; the side bars keep their places and move
    // up to index 26.
    sidesOnly.NX = 0;
    Model sides = modelWith(sidesOnly);
    EXPECT_EQ(computed(sides).NFIB, 25 + 2 * 5);
    expectFibers(sides.SECTIONS[1], {{26, -165, -176.667, 200, 7}, {35, 165, 176.667, 200, 7}},
                 "side rows only");
}

// A row from corner to corner has one gap fewer than bars, so a single bar has no spacing to
// divide by. It is expected at Y = 0 with the whole row's area.
TEST(FiberLayout, SingleBarOfACornerToCornerRowStandsInTheMiddle) {
    TSECTION beamSection = section(RECTANGLE, 2, {600, 400});
    beamSection.FIBTY = 1;
    beamSection.NX = 1;
    beamSection.NY = 1;
    Model beam = modelWith(beamSection);
    EXPECT_EQ(computed(beam).NFIB, 27);
    expectFibers(beam.SECTIONS[1], {{26, 0, 265, 1000, 7}, {27, 0, -265, 1000, 7}}, "beam layout");

    TSECTION columnSection = section(RECTANGLE, 2, {600, 400});
    columnSection.NX = 1;
    columnSection.NY = 0;
    Model column = modelWith(columnSection);
    EXPECT_EQ(computed(column).NFIB, 27);
    expectFibers(column.SECTIONS[1], {{26, 0, -265, 1000, 7}, {27, 0, 265, 1000, 7}},
                 "column layout");
}

TEST(FiberLayout, TablesGrowBeyondFiveHundredFibres) {
    TSECTION big = section(RECTANGLE, 2, {600, 400});
    big.FX = 40;
    big.FY = 30;
    Model model = modelWith(big);
    const TSECTION& s = computed(model);
    EXPECT_EQ(s.NFIB, 1200 + 20);
    // One more than the fibres, because slot 0 is unused.
    EXPECT_EQ(s.FIBER.size(), 1221u);
    expectFibers(s, {{1200, 195, 290, 200, 1}, {1220, 165, 176.667, 200, 7}}, "1220 fibres");
}

TEST(FiberLayout, CountsWhoseFibresCouldNotBeHeldAreRefusedNamingTheSection) {
    // 20000 x 20000 grid fibres would take about 13 GB.
    TSECTION huge = section(RECTANGLE, 2, {600, 400});
    // The grid gives 20000 x 20000 = 400000000 and the default bars add 20, the total the message
    // must state.
    huge.NAME = "NCOL600";
    huge.FX = huge.FY = 20000;
    Model model = modelWith(huge);
    try {
        computed(model);
        ADD_FAILURE() << "laid out";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(),
                     "section NCOL600 asks for 400000020 fibres, more than the 10000000 a section "
                     "can hold in memory: lower FX, FY, NX or NY");
    }
    EXPECT_EQ(model.SECTIONS[1].NFIB, 0);  // nothing was laid out

    // Just at the bound, and the same counts on an elastic section (no fibres): accepted.
    TSECTION most = section(PIPE, 2, {600, 20});
    // A pipe has one fibre for each FX, so this count lands exactly on the bound. The check is
    // called directly, without laying out ten million fibres.
    most.FX = int(kMostFibers);
    EXPECT_NO_THROW(checkFiberCount(most, FiberMaterials{}));
    huge.TY = 1;
    Model elastic = modelWith(huge);
    EXPECT_NO_THROW(computed(elastic));
}

TEST(FiberLayout, IShapePipeAndCircle) {
    // The web is two columns, one each side of the axis across the flanges.
    TSECTION iShape = section(I_SHAPE, 2, {500, 200, 16, 10, 200, 16});
    // Even counts put no cell across an axis, so none is split: 2 x 4 flange cells and 6 rows of 2
    // in the web give 20. A web cell is 5 wide and 468 / 6 = 78 deep, area 390.
    iShape.FX = 4;
    iShape.FY = 6;
    Model i = modelWith(iShape);
    EXPECT_EQ(computed(i).NFIB, 20);
    expectFibers(i.SECTIONS[1],
                 {{1, -75, -242, 800, 1},
                  {4, 75, -242, 800, 1},
                  {5, -75, 242, 800, 1},
                  {9, -2.5, -195, 390, 1},
                  {10, 2.5, -195, 390, 1},
                  {20, 2.5, 195, 390, 1}},
                 "I-shape");

    // Half a step off the axes.
    TSECTION pipeSection = section(PIPE, 5, {300, 10});
    pipeSection.FX = 4;
    Model pipe = modelWith(pipeSection);
    const double ring = std::acos(-1.0) / 4 * (300.0 * 300 - 280.0 * 280) / 4;
    // Fibres stand on the middle radius of the wall, (300 - 10) / 2 = 145, the first at 45
    // degrees.
    const double diagonal = 145 / std::sqrt(2.0);
    EXPECT_EQ(computed(pipe).NFIB, 4);
    expectFibers(pipe.SECTIONS[1],
                 {{1, diagonal, diagonal, ring, 1},
                  {2, -diagonal, diagonal, ring, 1},
                  {3, -diagonal, -diagonal, ring, 1}},
                 "pipe");

    // FX counts the fibres around, FY the rings. The rings are 100 thick with centres at radius 50
    // and 150; the 3 bars stand at radius 200 - 50 = 150, at 0, 120 and 240 degrees. Unlike the
    // pipe, the first fibre is at angle 0.
    TSECTION circleSection = section(CIRCLE, 3, {400, 400});
    circleSection.FX = 4;
    circleSection.FY = 2;
    circleSection.NX = 3;
    circleSection.AS1 = 50;
    circleSection.ASX = 900;
    Model circle = modelWith(circleSection);
    EXPECT_EQ(computed(circle).NFIB, 11);
    const double inner = 3.14 * 200 * 200 / 4 / 4,
                 outer = (3.14 * 400 * 400 / 4 - 3.14 * 200 * 200 / 4) / 4;
    expectFibers(circle.SECTIONS[1],
                 {{1, 50, 0, inner, 1},
                  {6, 0, 150, outer, 1},
                  {9, 150, 0, 300, 7},
                  {10, -75, 129.904, 300, 7}},
                 "circle");
    // A fibre at 90 degrees keeps the rounding residue of the cosine.
    EXPECT_EQ(formatE(circle.SECTIONS[1].FIBER[2].Y, 4), "3.062E-015");
    // The cosine of 90 degrees comes out as about 6.123E-17 in double precision; times the radius
    // 150 that is 9.185E-15.
    EXPECT_EQ(formatE(circle.SECTIONS[1].FIBER[6].Y, 4), "9.185E-015");
}

TEST(FiberLayout, OnlyFibreElementTypesAndKnownShapesAreLaidOut) {
    for (int type : {1, 7, 8}) {
        TSECTION s = section(RECTANGLE, type, {600, 400});
        // A marker table of two fibres plus the unused slot 0. Types that take no fibres must
        // leave it alone, while a fibre type of unknown shape must reset the count to 0.
        s.FIBER.assign(3, TFIBER{1, 2, 3, 4});
        s.NFIB = 2;
        Model model = modelWith(s);
        EXPECT_EQ(computed(model).NFIB, 2) << "type " << type;
        EXPECT_EQ(model.SECTIONS[1].FIBER[2].A, 3) << "type " << type;
    }
    TSECTION unknownShape = section(0, 2, {});
    unknownShape.FIBER.assign(3, TFIBER{1, 2, 3, 4});
    unknownShape.NFIB = 2;
    Model unknown = modelWith(unknownShape);
    EXPECT_EQ(computed(unknown).NFIB, 0);  // the script gives it an elastic section

    TSECTION negative = section(RECTANGLE, 2, {600, 400});
    // Negative counts act as 0, so they neither lay out cells nor lower the total.
    negative.FX = -2;
    negative.NX = -1;
    Model model = modelWith(negative);
    EXPECT_EQ(computed(model).NFIB, 10);  // only the side rows
}

}  // namespace
}  // namespace kavrin

namespace kavrin {
namespace {

TEST(Reinforcement, OnlyConcreteSectionsGetBarsOfTheirBarMaterial) {
    struct Case {
        const char* what;
        DesignType design;
        int TY;
        int sectionBars, settingBars;
        long long fibres;
        int barMaterial;
    };
    const Case cases[] = {
        {"concrete by design type, its own bar material", DesignType::Concrete, ELASTIC, 2, 7, 45,
         2},
        {"concrete by design type, the model-wide setting", DesignType::Concrete, ELASTIC, 0, 7,
         45, 7},
        {"of a concrete model", DesignType::Unknown, CONCRETE02, 2, 7, 45, 2},
        {"steel: its area is the rectangle's alone", DesignType::Steel, ELASTIC, 2, 7, 25, 0},
        {"steel that yields", DesignType::Unknown, STEEL01, 2, 7, 25, 0},
        {"of unknown use", DesignType::Unknown, ELASTIC, 2, 7, 25, 0},
    };
    // The section's own REBAR_MAT wins over the setting, and 0 falls back to it. With an unknown
    // use, the material's model type decides.
    for (const Case& c : cases) {
        TSECTION s = section(RECTANGLE, 2, {600, 400});
        s.REBAR_MAT = c.sectionBars;
        Model model = modelWith(s);
        model.MATS[1].DESIGN = c.design;
        model.MATS[1].TY = c.TY;
        const TSECTION& laid = computed(model, c.settingBars);
        EXPECT_EQ(laid.NFIB, c.fibres) << c.what;
        double area = 0;
        for (int k = 1; k <= laid.NFIB; ++k)
            area += laid.FIBER[size_t(k)].A;
        // Four rows of 1000 are added on top of the full 240000: the grid cells are not reduced
        // where bars stand.
        EXPECT_DOUBLE_EQ(area, 240000 + (c.fibres > 25 ? 2 * 2 * 1000 : 0)) << c.what;
        // Sections without bars end at fibre 25, so entry 26 is looked at only where bars are
        // expected.
        if (c.barMaterial != 0) {
            EXPECT_EQ(laid.FIBER[26].MAT, c.barMaterial) << c.what;
        }
    }
}

TEST(Reinforcement, ACoreApartInsideTheHoopsAndTheCoverAroundIt) {
    TSECTION s = section(RECTANGLE, 2, {600, 400});
    s.FX = 2, s.FY = 3;
    s.AS1 = 50;
    s.ASX = s.ASY = 5 * 314.16;  // bars of 20 mm
    s.HOOP_AREA = 78.54;         // hoops of 10 mm: their centre line 35 inside the faces
    s.CORE_MAT = 2;
    Model model = modelWith(s);
    // modelWith() provides one material, but the core needs its own, so the table is rebuilt for
    // two and material 1 is set again.
    model.MATS.rebuild(2);
    model.MATS[1] = TMAT{"C30", 1, 30000, 0.2, 12500};
    model.MATS[1].DESIGN = DesignType::Concrete;
    model.MATS[2] = model.MATS[1];
    model.MATS[2].NAME = "C30 core";
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1] = s;
    const TSECTION& c = computed(model);
    const double offset = 50 - 10 - 5.000;
    // The hoop's centre line lies outside the bars: 50 to the bar centre, less half a bar (10) and
    // half a hoop (5), is 35. The tolerance allows for the rounded bar and hoop areas.
    ASSERT_NEAR(hoopCentreOffset(c), offset, 1e-3);
    // 2 x 3 core cells, 2 + 2 cells of the bottom and top cover, 3 + 3 of the sides, 20 bars.
    EXPECT_EQ(c.NFIB, 6 + 4 + 6 + 20);
    // The core is 330 by 530. The bottom and top cover strips run the full width of 400, and the
    // side strips only the core's depth, so the corners belong to the former.
    const double w = 400 - 2 * offset, d = 600 - 2 * offset;
    expectFibers(c,
                 {{1, -w / 4, -d / 3, w / 2 * d / 3, 2},
                  {6, w / 4, d / 3, w / 2 * d / 3, 2},
                  {7, -100, -300 + offset / 2, 200 * offset, 1},
                  {11, -200 + offset / 2, -d / 3, offset * d / 3, 1},
                  {16, 200 - offset / 2, d / 3, offset * d / 3, 1},
                  {17, -150, -250, 314.16, 7}},
                 "core apart");
    // Fibres 1 to 16 are the concrete; the bars start at 17 and would add to the sum.
    double area = 0;
    for (int k = 1; k <= 16; ++k)
        area += c.FIBER[size_t(k)].A;
    EXPECT_NEAR(area, 240000, 1e-6);  // cover and core fill the rectangle

    // The same core material as the section's: one grid, as without a core.
    model.SECTIONS[1].CORE_MAT = 1;
    EXPECT_EQ(computed(model).NFIB, 6 + 20);
    // A steel section has no core apart and no bars, whatever it asks for.
    model.SECTIONS[1].CORE_MAT = 2;
    model.MATS[1].DESIGN = DesignType::Steel;
    EXPECT_EQ(computed(model).NFIB, 6);
}

TEST(Reinforcement, AConfinedCoreIsLaidOutOnlyWhereTheHoopsCanConfineIt) {
    TSECTION s = section(CIRCLE, 2, {500, 500});
    s.FX = 4, s.FY = 2, s.NX = 4;
    s.AS1 = 50, s.ASX = 4 * 314.16;
    s.HOOP_AREA = 78.54, s.HOOP_S = 100, s.HOOP_FY = 400;
    // This value asks for the section's own concrete as confined by the hoops. The core fibres
    // carry the value itself as their material.
    s.CORE_MAT = kConfinedCore;
    Model model = modelWith(s);
    // A reference, so the change of type further down reaches the model before the second
    // computed() call.
    TMAT& concrete = model.MATS[1];
    concrete.TY = CONCRETE01;
    concrete.fpc = -30, concrete.epsc0 = -0.002, concrete.fpcu = -6, concrete.epsU = -0.006;
    const TSECTION& c = computed(model);
    // 2 rings of 4 inside the hoops, a cover ring of 4, 4 bars.
    EXPECT_EQ(c.NFIB, 8 + 4 + 4);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(c.FIBER[size_t(k)].MAT, kConfinedCore) << k;
    for (int k = 9; k <= 12; ++k)
        EXPECT_EQ(c.FIBER[size_t(k)].MAT, 1) << k;
    const double core = 500 - 2 * 35.0;
    // The cover ring lies between diameters 430 and 500, so its middle radius is 930 / 4 = 232.5.
    // Its first fibre is at angle 0, where Y is the whole radius.
    EXPECT_NEAR(c.FIBER[9].Y, (core + 500) / 4, 1e-3);

    concrete.TY = ELASTIC;  // an elastic cover confines nothing: one set of rings
    EXPECT_EQ(computed(model).NFIB, 8 + 4);
}

}  // namespace
}  // namespace kavrin
