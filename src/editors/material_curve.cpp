/*
 * Computes first-loading stress-strain curves for steel, concrete and elastic materials and paints
 * them as a small chart. monotonicStress() picks the formula by model type and guards its
 * divisors; materialCurve() samples it over the range spanOf() chooses; drawMaterialCurve() scales
 * the samples to the canvas. Compression is negative throughout, except in Span, which holds the
 * distance from zero on each side.
 */
#include "editors/material_curve.h"

#include "model/material_models.h"
#include "model/number_format.h"

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

// A curve has 2 * 60 + 1 = 121 points, the extra one being the origin.
constexpr int kSamples = 60;  // per direction

// With Fy 400, E0 200000 and b 0.01 yield is at 0.002, and a strain of 0.012 gives 400 + 0.01 *
// 200000 * 0.01 = 420. The caller makes sure that E0 is above zero.
double steel01(const TMAT& m, double e) {
    const double ey = m.Fy / m.E0;
    if (std::abs(e) <= ey) return m.E0 * e;
    return std::copysign(m.Fy + m.b * m.E0 * (std::abs(e) - ey), e);
}

double steel02(const TMAT& m, double e) {
    const double ey = m.Fy / m.E0, x = std::abs(e) / ey, R = m.R0;
    // Here x is the strain in yield strains and s the stress in Fy. The curve rounds the corner
    // instead of reaching it: with b 0.01 and R 20, s is about 0.966 at x = 1.
    const double s = m.b * x + (1 - m.b) * x / std::pow(1 + std::pow(x, R), 1 / R);
    return std::copysign(s * m.Fy, e);
}

double concreteCompression(const TMAT& m, double e) {
    // Strains are negative here, so "greater" means less compressed. With fpc -30 and epsc0
    // -0.002, a strain of -0.001 gives eta 0.5 and a stress of -22.5.
    if (e >= m.epsc0) {
        const double eta = e / m.epsc0;
        return m.fpc * (2 * eta - eta * eta);
    }
    // With epsU -0.004 and fpcu -6 added to that example, a strain of -0.003 is halfway down and
    // gives -18. If epsU equals epsc0 this test fails for every strain that gets here, so the
    // division never meets zero.
    if (e >= m.epsU) return m.fpc + (m.fpcu - m.fpc) * (e - m.epsc0) / (m.epsU - m.epsc0);
    return m.fpcu;
}

double concrete02Tension(const TMAT& m, double e) {
    // This is the slope of the compression parabola at zero, so the curve passes through the
    // origin without a kink: -30 and -0.002 give 30000.
    const double Ec = 2 * m.fpc / m.epsc0;
    const double et = m.ft / Ec;
    if (e <= et) return Ec * e;
    // Without the floor at zero the softening line would run on into compression. An Ets of 0
    // keeps the stress at ft.
    return std::max(0.0, m.ft - m.Ets * (e - et));
}

// The strains to show on each side of zero.
struct Span {
    double compression, tension;
};
Span spanOf(const TMAT& m, int TY) {
    switch (TY) {
        case STEEL01:
        case STEEL02: {
            // Without a usable E0 there is no yield strain; 0.002 still gives the chart a width.
            const double ey = m.E0 > 0 ? m.Fy / m.E0 : 0.002;
            return {5 * ey, 5 * ey};
        }
        case CONCRETE01:
        case CONCRETE02: {
            const double c = 1.25 * std::abs(m.epsU);
            double t = 0.1 * c;
            if (TY == CONCRETE02 && m.fpc != 0 && m.epsc0 != 0) {
                // Cracking strain as in concrete02Tension(); the two must agree for the range to
                // fit the curve.
                const double et = m.ft / (2 * m.fpc / m.epsc0);
                // Where the tension stress is back at zero: ft 3, slope 30000 and Ets 1500 give
                // 0.0001 + 0.002 = 0.0021, and the chart runs a quarter further. Without softening
                // there is no such point, so twice the cracking strain is shown.
                const double zero = m.Ets > 0 ? et + m.ft / m.Ets : 2 * et;
                t = std::max(t, 1.25 * zero);
            }
            return {c, t};
        }
        default:
            return {0.002, 0.002};
    }
}

}  // namespace

double monotonicStress(const TMAT& m, int TY, double e) {
    switch (TY) {
        case STEEL01:
            return m.E0 > 0 ? steel01(m, e) : 0;
        case STEEL02:
            return m.E0 > 0 && m.Fy > 0 ? steel02(m, e) : 0;
        case CONCRETE01:
            // Both the parabola and the tension slope divide by epsc0, so concrete with an epsc0
            // of zero or more carries no stress here.
            return e < 0 && m.epsc0 < 0 ? concreteCompression(m, e) : 0;
        case CONCRETE02:
            if (m.epsc0 >= 0) return 0;
            return e < 0 ? concreteCompression(m, e) : concrete02Tension(m, e);
        default:
            return m.E * e;
    }
}

std::vector<StressStrain> materialCurve(const TMAT& material, int TY) {
    const Span span = spanOf(material, TY);
    std::vector<StressStrain> curve;
    curve.reserve(2 * kSamples + 1);
    // Counting down from the far end keeps the strains in rising order, as the polyline needs.
    for (int k = kSamples; k >= 1; --k) {
        const double e = -span.compression * k / kSamples;
        curve.push_back({e, monotonicStress(material, TY, e)});
    }
    curve.push_back({0, 0});
    for (int k = 1; k <= kSamples; ++k) {
        const double e = span.tension * k / kSamples;
        curve.push_back({e, monotonicStress(material, TY, e)});
    }
    return curve;
}

void drawNoMaterialCurve(Canvas& canvas) {
    // The box's corner is past the last pixel: the whole surface is painted, its last column
    // and row too.
    canvas.setPenStyle(PenStyle::None);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColour(rgb(255, 255, 255));
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
}

void drawMaterialCurve(Canvas& canvas, const TMAT& material, int TY,
                       const std::string& stressUnit) {
    const int w = canvas.width(), h = canvas.height();
    // The background goes first, so an early return below leaves a blank chart, not an old one.
    drawNoMaterialCurve(canvas);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);

    const std::vector<StressStrain> curve = materialCurve(material, TY);
    // Starting from 0 keeps the origin inside the range, so both axes fall on the chart.
    double eMin = 0, eMax = 0, sMin = 0, sMax = 0;
    for (const StressStrain& p : curve) {
        if (!std::isfinite(p.stress) || !std::isfinite(p.strain)) return;  // nothing sane to draw
        eMin = std::min(eMin, p.strain), eMax = std::max(eMax, p.strain);
        sMin = std::min(sMin, p.stress), sMax = std::max(sMax, p.stress);
    }
    if (eMax - eMin <= 0) return;
    // Both extremes are 0 here; any positive height avoids dividing by zero in sy.
    if (sMax - sMin <= 0) sMax = 1;  // a flat line along the strain axis
    const int margin = 14;
    // At a width of 180 the curve has 180 - 28 = 152 pixels; strains from -0.01 to 0.01 put X(0)
    // at 14 + 76 = 90.
    const double sx = (w - 2 * margin) / (eMax - eMin), sy = (h - 2 * margin) / (sMax - sMin);
    auto X = [&](double e) { return margin + int(std::lround((e - eMin) * sx)); };
    // Pixel rows grow downwards, so stress is measured up from the bottom margin.
    auto Y = [&](double s) { return h - margin - int(std::lround((s - sMin) * sy)); };

    canvas.setPenColour(rgb(160, 160, 160));
    canvas.line(margin, Y(0), w - margin, Y(0));
    canvas.line(X(0), margin, X(0), h - margin);

    std::vector<ScreenPoint> points;
    points.reserve(curve.size());
    for (const StressStrain& p : curve)
        points.push_back({X(p.strain), Y(p.stress)});
    canvas.setPenColour(rgb(0, 0, 255));
    canvas.setPenWidth(2);
    canvas.polyline(points);

    canvas.setPenWidth(1);
    canvas.setBrushStyle(BrushStyle::None);
    canvas.setFontName("Arial");
    canvas.setFontSize(7);
    canvas.setFontColour(rgb(0, 0, 0));
    // The stress axis: its extremes with the unit; the strain axis: its extremes, below it at
    // its ends.
    auto stress = [&](double s) {
        return formatGeneral(std::round(s * 100) / 100) + " " + stressUnit;
    };
    if (sMax > 0) canvas.text(X(0) + 3, 1, stress(sMax));
    if (sMin < 0) canvas.text(X(0) + 3, h - margin + 1, stress(sMin));
    auto strain = [](double e) {
        // Keeps three significant digits: 0.01234 has a factor of 10^4, becomes 123 and then
        // 0.0123. A strain of 0 has no logarithm, which is why the callers test the sign first.
        const double digits = std::pow(10.0, 3 - std::ceil(std::log10(std::fabs(e))));
        return formatGeneral(std::round(e * digits) / digits);
    };
    // At a height of 150 with no compression the axis is at 136; the limit of 127 lifts the labels
    // above it instead of letting them run off the bottom.
    const int below = std::min(Y(0) + 2, h - margin - 9);
    if (eMin < 0) canvas.text(1, below, strain(eMin));
    if (eMax > 0) {
        const std::string text = strain(eMax);
        // Takes about 5 pixels a character to end the text at the right edge, but never starts it
        // left of the stress axis.
        canvas.text(std::max(X(0) + 3, w - 1 - 5 * int(text.size())), below, text);
    }
}

}  // namespace kavrin
