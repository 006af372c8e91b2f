#include "model/confinement.h"

#include "model/material_models.h"
#include "model/number_format.h"
#include "model/section_bars.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrin {

namespace {

// The hoops' strain at their peak stress, for the crushing strain of the core.
constexpr double kHoopPeakStrain = 0.1;

// The bars of a group are alike: the thickest is that of the group with the largest bars.
double thickestBar(const TSECTION& s) {
    double area = 0;
    if (s.NX > 0) area = s.ASX / s.NX;
    if (s.NY > 0 && s.SHAPE == RECTANGLE) area = std::max(area, s.ASY / s.NY);
    return sectionBarCount(s) > 0 ? barDiameter(area) : 0;
}

// Above this many bars they stand closer than any hoop could tell apart.
constexpr long long kBarsLikeAWall = 100000;

// Where a bar lies along the perimeter of the rectangle through the bar centres (half sides A
// across and B along the depth), counted from its bottom-left corner anticlockwise.
double perimeterPosition(const Bar& bar, double a, double b) {
    const double tolerance = 1e-9 * (a + b);
    if (std::abs(bar.z + b) <= tolerance) return bar.y + a;
    if (std::abs(bar.y - a) <= tolerance) return 2 * a + bar.z + b;
    if (std::abs(bar.z - b) <= tolerance) return 2 * a + 2 * b + a - bar.y;
    return 4 * a + 2 * b + b - bar.z;
}

// The sum of the squared clear spacings of adjacent bars around a rectangle's core.
double clearSpacingSquares(const TSECTION& s, const Confinement& c) {
    if (sectionBarCount(s) > kBarsLikeAWall) return 0;
    const std::vector<Bar> bars = sectionBars(s);
    if (bars.size() < 2) return 2 * c.coreWidth * c.coreWidth + 2 * c.coreDepth * c.coreDepth;
    const double a = s.T2 / 2 - s.AS1, b = s.T1 / 2 - s.AS1;
    std::vector<double> along;
    for (const Bar& bar : bars)
        along.push_back(perimeterPosition(bar, a, b));
    std::sort(along.begin(), along.end());
    const double perimeter = 4 * a + 4 * b, diameter = thickestBar(s);
    double sum = 0;
    for (size_t k = 0; k < along.size(); ++k) {
        const double next = k + 1 < along.size() ? along[k + 1] : along.front() + perimeter;
        const double clear = std::max(next - along[k] - diameter, 0.0);
        sum += clear * clear;
    }
    return sum;
}

double barArea(const TSECTION& s) {
    if (s.SHAPE == CIRCLE) return s.NX > 0 ? s.ASX : 0;
    if (s.FIBTY == 1) return (s.NX > 0 ? s.ASX : 0) + (s.NY > 0 ? s.ASY : 0);
    if (s.FIBTY == 2) return (s.NX > 0 ? 2 * s.ASX : 0) + (s.NY > 0 ? 2 * s.ASY : 0);
    return 0;
}

// The paper's stress at strain E of concrete peaking at FCC, ECC with the tangent modulus EC.
double manderStress(double e, double fcc, double ecc, double Ec) {
    const double secant = fcc / ecc;
    const double r = Ec > secant ? Ec / (Ec - secant) : 1e6;
    const double x = e / ecc;
    return fcc * x * r / (r - 1 + std::pow(x, r));
}

std::string number(double v) {
    return formatSignificant(v, 4);
}

}  // namespace

double hoopCentreOffset(const TSECTION& s) {
    return std::max(s.AS1 - thickestBar(s) / 2 - barDiameter(s.HOOP_AREA) / 2, 0.0);
}

std::optional<Confinement> confinementOf(const TSECTION& s) {
    if (s.SHAPE != RECTANGLE && s.SHAPE != CIRCLE) return std::nullopt;
    if (!(s.HOOP_S > 0) || !(s.HOOP_AREA > 0)) return std::nullopt;
    const double offset = hoopCentreOffset(s);
    const double hoop = barDiameter(s.HOOP_AREA);
    const double clearSpacing = std::max(s.HOOP_S - hoop, 0.0);
    Confinement c;
    if (s.SHAPE == CIRCLE) {
        const double ds = s.T2 - 2 * offset;
        if (!(ds > 0)) return std::nullopt;
        c.coreDepth = c.coreWidth = ds;
        const double rhoCC = barArea(s) / (std::numbers::pi * ds * ds / 4);
        const double arching = 1 - clearSpacing / (2 * ds);
        c.ke = std::clamp((s.HOOP_SPIRAL != 0 ? arching : arching * arching) / (1 - rhoCC), 0.0, 1.0);
        c.rhoS = 4 * s.HOOP_AREA / (ds * s.HOOP_S);
        c.fl2 = c.fl3 = c.ke * c.rhoS * s.HOOP_FY / 2;
        return c;
    }
    const double bc = s.T2 - 2 * offset, dc = s.T1 - 2 * offset;
    if (!(bc > 0) || !(dc > 0)) return std::nullopt;
    c.coreWidth = bc, c.coreDepth = dc;
    const double rhoCC = barArea(s) / (bc * dc);
    const double effective = (bc * dc - clearSpacingSquares(s, c) / 6) *
                             (1 - clearSpacing / (2 * bc)) * (1 - clearSpacing / (2 * dc));
    c.ke = std::clamp(effective / (bc * dc * (1 - rhoCC)), 0.0, 1.0);
    // The legs along 2 hold the core across its width, those along 3 across its depth.
    const double rho2 = s.HOOP_LEGS_2 * s.HOOP_AREA / (s.HOOP_S * bc);
    const double rho3 = s.HOOP_LEGS_3 * s.HOOP_AREA / (s.HOOP_S * dc);
    c.rhoS = rho2 + rho3;
    c.fl2 = c.ke * rho2 * s.HOOP_FY;
    c.fl3 = c.ke * rho3 * s.HOOP_FY;
    return c;
}

double confinedStrengthRatioEqual(double l) {
    return -1.254 + 2.254 * std::sqrt(1 + 7.94 * l) - 2 * l;
}

double confinedStrengthRatio(double l1, double l2) {
    // Principal stresses in units of f'co, compression negative: the two lateral ones and the
    // axial strength sought. The surface's meridians (tension at 0°, compression at 60° of the
    // deviatoric plane) are quadratic in the octahedral normal stress.
    auto tension = [](double s) { return 0.069232 - 0.661091 * s - 0.049350 * s * s; };
    auto compression = [](double s) { return 0.122965 - 1.150502 * s - 0.315545 * s * s; };
    const double s1 = -std::min(l1, l2), s2 = -std::max(l1, l2);
    // Outside the surface (positive) or inside it (negative) with axial strength K.
    auto outside = [&](double k) {
        const double s3 = -k;
        const double oct = (s1 + s2 + s3) / 3;
        const double tau = std::sqrt((s1 - s2) * (s1 - s2) + (s2 - s3) * (s2 - s3) +
                                     (s3 - s1) * (s3 - s1)) / 3;
        const double cosTheta = (s1 - oct) / (std::sqrt(2.0) * tau);
        const double T = tension(oct), C = compression(oct);
        const double D = 4 * (C * C - T * T) * cosTheta * cosTheta;
        const double surface = C * (D / (2 * cosTheta) + (2 * T - C) * std::sqrt(D + 5 * T * T - 4 * T * C)) /
                               (D + (2 * T - C) * (2 * T - C));
        return tau - surface;
    };
    double low = 1, high = 1;
    while (outside(high) < 0 && high < 100)
        high *= 2;
    for (int k = 0; k < 100; ++k) {
        const double middle = (low + high) / 2;
        (outside(middle) < 0 ? low : high) = middle;
    }
    return std::max(low, 1.0);
}

ConfinedConcrete confinedConcrete(double fco, double eco, double Ec, double fyh,
                                  const Confinement& c) {
    ConfinedConcrete cc;
    cc.fcc = fco * confinedStrengthRatio(c.fl2 / fco, c.fl3 / fco);
    cc.ecc = eco * (1 + 5 * (cc.fcc / fco - 1));
    // Crushing comes well past the peak; hoops too few to say otherwise still leave the
    // descending branch its length.
    cc.ecu = std::max(0.004 + 1.4 * c.rhoS * fyh * kHoopPeakStrain / cc.fcc, 2 * cc.ecc);
    cc.fcu = manderStress(cc.ecu, cc.fcc, cc.ecc, Ec);
    return cc;
}

std::optional<ConfinedCoreProblem> confinedCoreProblem(const Model& model, const TSECTION& s) {
    if (s.SHAPE != RECTANGLE && s.SHAPE != CIRCLE) return ConfinedCoreProblem::NotRectangleOrCircle;
    const TMAT& cover = model.MATS.atOrZero(s.MAT);
    if (!model.MATS.contains(s.MAT) || !isConcreteModel(cover.TY))
        return ConfinedCoreProblem::NotConcrete01Or02;
    if (!confinementOf(s) || !(cover.fpc < 0) || !(cover.epsc0 < 0))
        return ConfinedCoreProblem::NoCore;
    return std::nullopt;
}

std::optional<TMAT> confinedCoreMaterial(const Model& model, const TSECTION& s) {
    if (confinedCoreProblem(model, s)) return std::nullopt;
    const TMAT& cover = model.MATS[s.MAT];
    const auto confinement = confinementOf(s);
    const double fco = -cover.fpc, eco = -cover.epsc0;
    const double Ec = cover.E > 0 ? cover.E : 2 * fco / eco;
    const ConfinedConcrete cc = confinedConcrete(fco, eco, Ec, s.HOOP_FY, *confinement);
    TMAT core = cover;
    core.NAME = cover.NAME + " confined in " + s.NAME;
    core.fpc = -cc.fcc;
    core.epsc0 = -cc.ecc;
    core.fpcu = -cc.fcu;
    core.epsU = -cc.ecu;
    return core;
}

std::optional<std::string> hoopProblem(const TSECTION& s) {
    if (s.SHAPE != RECTANGLE && s.SHAPE != CIRCLE) return std::nullopt;
    const double offset = hoopCentreOffset(s);
    if (s.SHAPE == CIRCLE) {
        const double ds = s.T2 - 2 * offset;
        if (!(ds > 0))
            return "the hoops' centre line leaves no core (diameter " + number(s.T2) +
                   ", hoops " + number(offset) + " inside the face)";
        if (s.HOOP_S > ds)
            return "the hoop spacing HOOP_S (" + number(s.HOOP_S) +
                   ") must not be larger than the core (" + number(ds) +
                   " across, to the hoops' centre line)";
        return std::nullopt;
    }
    const double bc = s.T2 - 2 * offset, dc = s.T1 - 2 * offset;
    if (!(bc > 0) || !(dc > 0))
        return "the hoops' centre line leaves no core (" + number(s.T2) + " by " + number(s.T1) +
               ", hoops " + number(offset) + " inside the faces)";
    if (s.HOOP_S > std::min(bc, dc))
        return "the hoop spacing HOOP_S (" + number(s.HOOP_S) +
               ") must not be larger than the core (" + number(bc) + " by " + number(dc) +
               ", to the hoops' centre line)";
    return std::nullopt;
}

}  // namespace kavrin
