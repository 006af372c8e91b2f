// The steel shapes in fibres: every shape's fibres give its area and its plastic moduli about
// both axes (against the exact shape, computed here from its own outline), stand about its
// centroid and never on an axis of symmetry; dimensions that do not make a shape are refused.
#include "model/section_properties.h"
#include "model/section_shapes.h"

#include "model/errors.h"
#include "support/steel_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kavrin {
namespace {

using test::Rect;
using test::plasticModulus;
using test::shapeOutline;

// The same from the fibres of a section: the fibres' own balance line, then their first moments.
double fibrePlasticModulus(const TSECTION& s, int axis) {
    std::vector<std::pair<double, double>> at;  // coordinate, area
    double total = 0;
    for (int k = 1; k <= s.NFIB; ++k) {
        const TFIBER& f = s.FIBER[size_t(k)];
        at.push_back({axis == 0 ? f.Z : f.Y, f.A});
        total += f.A;
    }
    std::sort(at.begin(), at.end());
    double below = 0, line = 0;
    for (const auto& [c, a] : at) {
        if (below + a > total / 2) {
            line = c;
            break;
        }
        below += a;
    }
    double z = 0;
    for (const auto& [c, a] : at)
        z += a * std::abs(c - line);
    // A fibre on the balance line itself would be split between the halves: none may be.
    return z;
}

TSECTION steelShape(int shape, std::initializer_list<double> dims) {
    TSECTION s;
    s.NAME = "S";
    s.SHAPE = shape;
    s.TY = NONLINEAR_BEAM_COLUMN;
    double* fields[] = {&s.T1, &s.T2, &s.T3, &s.T4, &s.T5};
    int k = 0;
    for (double d : dims)
        *fields[k++] = d;
    s.MAT = 1;
    s.FX = s.FY = 5;  // the import's starting counts
    return s;
}

TSECTION computedShape(const TSECTION& section) {
    Model model;
    model.MATS.rebuild(1);
    model.MATS[1] = TMAT{"S355", ELASTIC, 200000, 0.3, 76923};
    model.MATS[1].DESIGN = DesignType::Steel;
    model.SECTIONS.rebuild(1);
    model.SECTIONS[1] = section;
    computeSections(model, Settings{});
    return model.SECTIONS[1];
}

struct ShapeCase {
    const char* what;
    int shape;
    double t3, t2, tf, tw, dis;
};

// Shapes of real proportions: rolled and welded sections, one of each kind.
const ShapeCase kShapes[] = {
    {"I-shape 500 x 200", I_SHAPE, 500, 200, 16, 10, 0},
    {"box 400 x 300", BOX, 400, 300, 20, 16, 0},
    {"channel 254 x 69 (its web holds the axis across)", CHANNEL, 254, 69, 11.1, 9.6, 0},
    {"channel 150 x 90 (the axis in its flanges)", CHANNEL, 150, 90, 12, 6, 0},
    {"tee 150 x 300 (the axis in its flange)", TEE, 150, 300, 15, 10, 0},
    {"tee 300 x 150 (the axis in its stem)", TEE, 300, 150, 12, 10, 0},
    {"angle 150 x 90 x 12 x 10", ANGLE, 150, 90, 12, 10, 0},
    {"equal angle 100 x 100 x 10", ANGLE, 100, 100, 10, 10, 0},
    {"double angle 100 x 100 back to back, 10 apart", DOUBLE_ANGLE, 100, 210, 10, 10, 10},
    {"double channel 200 x 150, 20 apart", DOUBLE_CHANNEL, 200, 150, 11, 8, 20},
};

TEST(SteelShapes, FibresGiveTheAreaAndThePlasticModuliOfTheExactShape) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.what);
        const TSECTION s = computedShape(steelShape(c.shape, {c.t3, c.t2, c.tf, c.tw, c.dis}));
        const std::vector<Rect> exact = shapeOutline(c.shape, c.t3, c.t2, c.tf, c.tw, c.dis);
        double area = 0, fibres = 0;
        for (const Rect& r : exact)
            area += r.area();
        for (int k = 1; k <= s.NFIB; ++k)
            fibres += s.FIBER[size_t(k)].A;
        ASSERT_GT(s.NFIB, 0);
        EXPECT_NEAR(fibres, area, 1e-9 * area);
        for (int axis : {0, 1}) {
            const double Z = plasticModulus(exact, axis);
            EXPECT_NEAR(fibrePlasticModulus(s, axis), Z, 1e-6 * Z) << "axis " << axis;
        }
    }
}

TEST(SteelShapes, FibresStandAboutTheCentroidAndOffTheAxesOfSymmetry) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.what);
        const TSECTION s = computedShape(steelShape(c.shape, {c.t3, c.t2, c.tf, c.tw, c.dis}));
        double ay = 0, az = 0, area = 0;
        for (int k = 1; k <= s.NFIB; ++k) {
            const TFIBER& f = s.FIBER[size_t(k)];
            ay += f.A * f.Y, az += f.A * f.Z, area += f.A;
            EXPECT_EQ(f.MAT, 1);
        }
        // Axial load does not bend the section: its first moments vanish.
        EXPECT_NEAR(ay / area, 0, 1e-9 * c.t2);
        EXPECT_NEAR(az / area, 0, 1e-9 * c.t3);
        const bool symmetricAcross = c.shape != CHANNEL && c.shape != ANGLE;  // about y = 0
        const bool symmetricAlong = c.shape == I_SHAPE || c.shape == BOX || c.shape == CHANNEL ||
                                    c.shape == DOUBLE_CHANNEL;  // about z = 0
        for (int k = 1; k <= s.NFIB; ++k) {
            const TFIBER& f = s.FIBER[size_t(k)];
            if (symmetricAcross) {
                EXPECT_GT(std::abs(f.Y), 1e-9) << "fibre " << k;
            }
            if (symmetricAlong) {
                EXPECT_GT(std::abs(f.Z), 1e-9) << "fibre " << k;
            }
        }
    }
}

TEST(SteelShapes, ElasticPropertiesComeFromTheExactShape) {
    // A tee 300 deep, flange 150 x 12, stem 10: its centroid lies 79.6... below the top.
    TSECTION tee = computedShape(steelShape(TEE, {300, 150, 12, 10}));
    const double flange = 150 * 12, stem = 288 * 10, area = flange + stem;
    const double zc = (flange * 294 + stem * 144) / area;  // from the bottom
    const double I33 = 150 * std::pow(12.0, 3) / 12 + flange * std::pow(294 - zc, 2) +
                       10 * std::pow(288.0, 3) / 12 + stem * std::pow(144 - zc, 2);
    EXPECT_DOUBLE_EQ(tee.A, area);
    EXPECT_NEAR(tee.B3, I33, 1e-9 * I33);
    EXPECT_NEAR(tee.B2, 12 * std::pow(150.0, 3) / 12 + 288 * 1000.0 / 12, 1e-6);
    EXPECT_DOUBLE_EQ(tee.S2, 5.0 / 6.0 * 300 * 10);
    EXPECT_DOUBLE_EQ(tee.S3, 5.0 / 6.0 * 150 * 12);
    EXPECT_DOUBLE_EQ(tee.T, (300 * 1000.0 + 150 * 1728.0) / 3);
    EXPECT_EQ(tee.G, 76923);

    // The two parts of a double angle: twice one angle of half the width less the gap.
    TSECTION pair = computedShape(steelShape(DOUBLE_ANGLE, {100, 210, 10, 10, 10}));
    EXPECT_DOUBLE_EQ(pair.A, 2 * (100 * 10 + 90 * 10));
    EXPECT_DOUBLE_EQ(pair.S2, 5.0 / 6.0 * 2 * 100 * 10);
    EXPECT_DOUBLE_EQ(pair.S3, 5.0 / 6.0 * 2 * 100 * 10);
}

TEST(SteelShapes, DimensionsThatDoNotMakeTheShapeAreRefusedNamingTheSection) {
    struct Case {
        int shape;
        std::initializer_list<double> dims;
        const char* message;
    };
    const Case cases[] = {
        {TEE, {200, 150, 250, 10},
         "section S: the flange thickness tf (250) must be less than the depth t3 (200)"},
        {I_SHAPE, {200, 150, 100, 10},
         "section S: the flange thickness tf (100) must be less than half the depth t3 (100)"},
        {BOX, {200, 150, 10, 80},
         "section S: the web thickness tw (80) must be less than half the width t2 (75)"},
        {ANGLE, {100, 100, 10, 0}, "section S: the web thickness tw must be above 0, not 0"},
        {DOUBLE_ANGLE, {100, 100, 10, 10, 120},
         "section S: the gap dis (120) must be less than the width t2 (100)"},
        {DOUBLE_CHANNEL, {100, 100, 10, 10, -1},
         "section S: the gap dis must be 0 or more, not -1"},
        {PIPE, {100, 60}, "section S: the wall thickness tw (60) must be less than half the "
                          "diameter t3 (50)"},
    };
    for (const Case& c : cases) {
        try {
            computedShape(steelShape(c.shape, c.dims));
            ADD_FAILURE() << c.message;
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // An elastic element type takes the properties alone: nothing is laid out.
    TSECTION elastic = steelShape(TEE, {200, 150, 250, 10});
    elastic.TY = ELASTIC_BEAM_COLUMN;
    EXPECT_NO_THROW(computedShape(elastic));
}

TEST(SteelShapes, CountsOfTheCellsAndOfTheSplits) {
    // FX cells across each flange, one more where the axis splits the middle one; FY along the
    // web, with the same rule, in two columns about the axis.
    struct Case {
        int FX, FY;
        long long fibres;
    };
    for (const Case& c : {Case{5, 5, 2 * 6 + 2 * 6}, Case{4, 6, 2 * 4 + 2 * 6}, Case{1, 1, 2 * 2 + 2 * 2},
                          Case{0, 5, 2 * 6}}) {
        TSECTION s = steelShape(I_SHAPE, {500, 200, 16, 10});
        s.FX = c.FX, s.FY = c.FY;
        EXPECT_EQ(computedShape(s).NFIB, c.fibres) << c.FX << " x " << c.FY;
        EXPECT_EQ(fiberCount(s, FiberMaterials{}), c.fibres) << c.FX << " x " << c.FY;
    }
}

}  // namespace
}  // namespace kavrin
