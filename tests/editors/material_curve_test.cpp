/*
 * Checks the stress-strain curves of the material models, from the stress at a single strain
 * through the sampled curve to its chart, and the form that edits their parameters. steel() and
 * concrete() return records typed ELASTIC that carry the parameters of the nonlinear models; the
 * model to try is passed separately, so one record serves several of them. Charts are drawn on a
 * recording canvas, whose operations are then searched for the polyline and the texts. Compression
 * is negative in both strain and stress.
 */
#include "editors/material_curve.h"
#include "editors/material_form.h"

#include "model/errors.h"
#include "view/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavrin {
namespace {

// Yields at a strain of 400 / 200000 = 0.002 and then hardens with a slope of 0.01 x 200000 =
// 2000. E equals E0, so the elastic and Steel01 models agree below yield.
TMAT steel() {
    TMAT m{"S", ELASTIC, 200000, 0.3, 0};
    m.Fy = 400, m.E0 = 200000, m.b = 0.01, m.R0 = 18, m.cR1 = 0.925, m.cR2 = 0.15;
    return m;
}

// Tension peaks at a strain of 3 / 30000 = 0.0001 and then falls with the slope Ets, reaching zero
// 3 / 1500 = 0.002 later.
TMAT concrete() {
    TMAT m{"C", ELASTIC, 30000, 0.2, 0};
    m.fpc = -30, m.epsc0 = -0.002, m.fpcu = -6, m.epsU = -0.006, m.lambda = 0.1, m.ft = 3;
    m.Ets = 1500;
    return m;
}

TEST(MaterialCurve, MonotonicStressOfEachModel) {
    struct Case {
        const char* what;
        TMAT material;
        int TY;
        double strain, stress;
    };
    // Some expected values worked out: Steel01 at -0.004 is 0.002 past yield, so 400 + 2000 x
    // 0.002 = 404 in compression. Steel02 at 0.02 is 10 yield strains out, with R0 = 18 as the
    // exponent. Concrete01 at -0.004 is halfway from epsc0 to epsU, so it gives the mean of -30
    // and -6, which is -18. Concrete02 at 0.001 past its peak has lost 1500 x 0.001 of its 3,
    // leaving 1.5.
    const Case cases[] = {
        {"elastic", steel(), ELASTIC, -0.001, -200},
        {"Steel01 elastic", steel(), STEEL01, 0.001, 200},
        {"Steel01 hardening", steel(), STEEL01, -0.004, -(400 + 0.01 * 200000 * 0.002)},
        {"Steel02 far beyond yield: b E0 more", steel(), STEEL02, 0.02,
         400 * (0.01 * 10 + 0.99 * 10 / std::pow(1 + std::pow(10.0, 18), 1.0 / 18))},
        {"Steel02 small strain: nearly E0", steel(), STEEL02, 0.0002, 40},
        {"Concrete01 parabola", concrete(), CONCRETE01, -0.001, -30 * (1 - 0.25)},
        {"Concrete01 peak", concrete(), CONCRETE01, -0.002, -30},
        {"Concrete01 softening", concrete(), CONCRETE01, -0.004, -18},
        {"Concrete01 crushed", concrete(), CONCRETE01, -0.01, -6},
        {"Concrete01 carries no tension", concrete(), CONCRETE01, 0.001, 0},
        {"Concrete02 tension peak", concrete(), CONCRETE02, 3.0 / 30000, 3},
        {"Concrete02 tension softening", concrete(), CONCRETE02, 1e-4 + 1e-3, 1.5},
        {"Concrete02 cracked", concrete(), CONCRETE02, 0.01, 0},
        {"Concrete02 compression as Concrete01", concrete(), CONCRETE02, -0.004, -18},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(monotonicStress(c.material, c.TY, c.strain), c.stress, 1e-9) << c.what;
}

TEST(MaterialCurve, ChartDrawsTheCurveThroughTheOriginBothWays) {
    for (int TY : {ELASTIC, STEEL01, CONCRETE01, STEEL02, CONCRETE02}) {
        const TMAT m = TY == CONCRETE01 || TY == CONCRETE02 ? concrete() : steel();
        const std::vector<StressStrain> curve = materialCurve(m, TY);
        ASSERT_EQ(curve.size(), 121u);
        EXPECT_LT(curve.front().strain, 0) << TY;
        EXPECT_GT(curve.back().strain, 0) << TY;
        // Strains must rise strictly: two samples at the same strain would fail too.
        for (size_t k = 1; k < curve.size(); ++k)
            EXPECT_LT(curve[k - 1].strain, curve[k].strain);
        if (TY == CONCRETE01 || TY == CONCRETE02) {
            EXPECT_LT(curve.front().strain, m.epsU);  // past crushing
        }

        RecordingCanvas canvas(180, 150);
        drawMaterialCurve(canvas, m, TY, "N/mm2");
        std::vector<DrawOp> polylines;
        for (const DrawOp& op : canvas.ops())
            if (op.kind == DrawOp::Kind::Polyline) polylines.push_back(op);
        // The curve has to be the only polyline, so axes must be drawn with other operations.
        ASSERT_EQ(polylines.size(), 1u) << TY;
        const auto& points = polylines[0].points;
        ASSERT_EQ(points.size(), 121u);
        // Compression left and down, tension right: the top and bottom of the chart are the
        // largest stresses of each sign, inside the margins.
        int top = 150, bottom = 0;
        for (const ScreenPoint& p : points) {
            EXPECT_GE(p.x, 14);
            EXPECT_LE(p.x, 166);
            // Screen y grows downwards, so the smallest y is the largest tension. The limits come
            // from margins of 14 pixels: 180 - 14 = 166 and 150 - 14 = 136.
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        EXPECT_EQ(bottom, 136) << TY;  // every model has compression
        EXPECT_EQ(top, 14) << TY;      // Concrete01's largest stress is the zero of tension
    }
}

TEST(MaterialCurve, TheAxesCarryTheirExtremesAndTheStressUnit) {
    RecordingCanvas canvas(180, 150);
    drawMaterialCurve(canvas, steel(), STEEL01, "N/mm2");
    // Compared in drawing order. The stress is 400 + 2000 x (0.01 - 0.002) = 416.
    std::vector<std::string> texts;
    for (const DrawOp& op : canvas.ops())
        if (op.kind == DrawOp::Kind::Text) texts.push_back(op.text);
    // Five times the yield strain (400 / 200000) each way, and the hardened stress there.
    EXPECT_EQ(texts, (std::vector<std::string>{"416 N/mm2", "-416 N/mm2", "-0.01", "0.01"}));
    // The background takes the whole surface: no pixel is left from before.
    const DrawOp& background = canvas.ops().front();
    // It has to come first, as a later fill would cover the curve.
    EXPECT_EQ(background.kind, DrawOp::Kind::Rectangle);
    EXPECT_EQ(background.points, (std::vector<ScreenPoint>{{0, 0}, {180, 150}}));
}

TEST(MaterialForm, FieldsWithUnitsAndAllOrNothingStore) {
    Model model;
    model.forceUnit = "KN";
    model.lengthUnit = "m";
    const std::vector<MaterialParameterField> fields =
        materialParameterFields(model, concrete(), CONCRETE01);
    // The fourth field is epsU. Strains carry no unit, and an elastic material has no fields.
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].label, "fpc (KN/m2)");
    EXPECT_EQ(fields[0].value, "-30");
    EXPECT_EQ(fields[1].label, "epsc0");
    EXPECT_EQ(fields[3].value, "-0.006");
    EXPECT_TRUE(materialParameterFields(model, concrete(), ELASTIC).empty());

    struct Case {
        NonlinearMaterialForm form;
        const char* error;
    };
    // A form may name only some parameters; the rest come from the material, so epsU -0.001 is
    // judged against the stored epsc0 of -0.002. In the first case fpc is valid but must not be
    // stored, because epsc0 fails.
    const Case cases[] = {
        {{CONCRETE01, {{"fpc", "-25"}, {"epsc0", "x"}}},
         "epsc0: 'x' is not a valid floating point value"},
        {{CONCRETE01, {{"fpc", "25"}}},
         "material C: fpc must be below 0 (compression is negative), not 25"},
        {{CONCRETE01, {{"epsU", "-0.001"}}},
         "material C: epsU must lie beyond epsc0 (-0.002), not at -0.001"},
    };
    for (const Case& c : cases) {
        TMAT m = concrete();
        try {
            storeNonlinearMaterialForm(c.form, m);
            ADD_FAILURE() << c.error;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), std::string(c.error));
        }
        // The type belongs to the same all-or-nothing store as the parameters.
        EXPECT_EQ(m.TY, ELASTIC);
        EXPECT_EQ(m.fpc, -30);
    }
    TMAT m = concrete();
    storeNonlinearMaterialForm({CONCRETE02, {{"fpc", "-25"}, {"ft", "2.5"}}}, m);
    EXPECT_EQ(m.TY, CONCRETE02);
    EXPECT_EQ(m.fpc, -25);
    EXPECT_EQ(m.ft, 2.5);
}

}  // namespace
}  // namespace kavrin
