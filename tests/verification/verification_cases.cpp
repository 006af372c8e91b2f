// The cases of the verification suite, with their closed forms. The numbers of the models are
// repeated here (material, section, length, load) so that each formula reads as in a textbook.
#include "verification.h"

#include "model/number_format.h"

#include <array>
#include <cmath>
#include <functional>

namespace kavrin::test {

namespace {

// Where the theory is exact, the script's numbers are not: by default (NUM_DIGITS 4) it writes
// section properties and moduli with four significant digits (up to 0.05 % off each).
constexpr double kExact = 1e-3;

using Vec = std::array<double, 3>;
const double kPi = std::acos(-1.0);

std::vector<std::string> sectionOptions(const std::string& section,
                                        std::initializer_list<std::string> fields) {
    std::vector<std::string> options;
    for (const std::string& field : fields) {
        options.push_back("--section");
        options.push_back(section + ":" + field);
    }
    return options;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Local axes of a member along +X turned by ANG degrees (the convention of the model files):
// local 2 = (0, -sin, cos), local 3 = (0, -cos, -sin).
struct Axes {
    Vec x, l2, l3;
};
Axes turnedAboutX(double angleDegrees) {
    const double a = angleDegrees * kPi / 180, s = std::sin(a), c = std::cos(a);
    return {{1, 0, 0}, {0, -s, c}, {0, -c, -s}};
}
double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The tip displacement along global axis AXIS (0..2) of a cantilever with axes AXES under a load
// of size MAGNITUDE along DIRECTION, as a formula in the flexibilities f1, f2, f3 along the local
// axes ("P·(0.75·f2 + 0.25·f3)").
std::string tipFormula(const Axes& axes, const Vec& direction, int axis, const char* magnitude) {
    std::string terms;
    const Vec* locals[] = {&axes.x, &axes.l2, &axes.l3};
    for (int k = 0; k < 3; ++k) {
        const double a = dot(direction, *locals[k]) * (*locals[k])[size_t(axis)];
        if (std::abs(a) < 1e-9) continue;
        const double rounded = std::round(a * 1e4) / 1e4;
        std::string term = std::abs(rounded) == 1 ? "" : formatGeneral(std::abs(rounded)) + "·";
        term += "f" + std::to_string(k + 1);
        terms += terms.empty() ? (a < 0 ? "−" : "") + term : (a < 0 ? " − " : " + ") + term;
    }
    return std::string(magnitude) + "·(" + terms + ")";
}

// Tip displacement of a cantilever with axes AXES under the load LOAD (a force, or a uniform
// load per length) whose components along local 2 and 3 the member resists with the
// flexibilities F2 and F3 (and along its axis with F1).
Vec tipDisplacement(const Axes& axes, const Vec& load, double f1, double f2, double f3) {
    const double d1 = dot(load, axes.x) * f1, d2 = dot(load, axes.l2) * f2,
                 d3 = dot(load, axes.l3) * f3;
    Vec u{};
    for (int k = 0; k < 3; ++k)
        u[size_t(k)] = d1 * axes.x[size_t(k)] + d2 * axes.l2[size_t(k)] + d3 * axes.l3[size_t(k)];
    return u;
}

// --- Four cantilevers (cantilevers.s2k): steel, 400 deep and 200 wide, 2000 long, P = 10 kN.
namespace cantilever {
constexpr double E = 200000, G = E / 2 / 1.3, D = 400, W = 200, L = 2000, P = 10000;
constexpr double A = D * W, I33 = W * D * D * D / 12, I22 = D * W * W * W / 12, As = 5.0 / 6 * A;
}  // namespace cantilever

struct ElementType {
    int ty;
    const char* name;
    bool shear;        // the element deforms in shear
    double tolerance;  // fibres discretise the section
};

void addCantileverCases(std::vector<VerificationCase>& cases) {
    using namespace cantilever;
    const ElementType types[] = {
        {1, "elastic beam-column", false, kExact},
        {2, "force-based fibre beam-column", false, 5e-3},
        {3, "displacement-based fibre beam-column", false, 5e-3},
        {4, "beam with hinges", false, 5e-3},
        {8, "Timoshenko beam", true, kExact},
    };
    // Tips of the members along X turned by ANG 0, 30 and 90, and of the column.
    struct Member {
        const char* what;
        int tip;
        Axes axes;
    };
    const Member members[] = {
        {"along X, ANG 0", 2, turnedAboutX(0)},
        {"along X, ANG 30", 4, turnedAboutX(30)},
        {"along X, ANG 90", 6, turnedAboutX(90)},
        {"vertical column", 8, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
    };
    for (const ElementType& type : types) {
        const double shear = type.shear ? L / (G * As) : 0;
        const double f2 = L * L * L / (3 * E * I33) + shear, f3 = L * L * L / (3 * E * I22) + shear;
        const std::string flexibility =
            type.shear ? "with f2 = L³/(3EI33) + L/(G·As2), f3 = L³/(3EI22) + L/(G·As3)"
                       : "with f2 = L³/(3EI33), f3 = L³/(3EI22)";
        std::vector<std::string> options = sectionOptions("ERECT", {"TY=" + std::to_string(type.ty)});
        if (type.ty >= 2 && type.ty <= 4)
            options = joined(options, sectionOptions("ERECT", {"FX=20", "FY=20", "NX=0", "NY=0"}));
        for (int loadCase : {1, 2}) {
            const auto run = joined(options, settingOptions({"ANA_LCASE=" + std::to_string(loadCase),
                                                             "ANA_NSTEP=1"}));
            for (const Member& m : members) {
                const bool column = m.tip == 8;
                const Vec load = loadCase == 1 ? (column ? Vec{P, 0, 0} : Vec{0, 0, -P})
                                               : Vec{0, P, 0};
                const Vec u = tipDisplacement(m.axes, load, 0, f2, f3);
                for (int dof = 1; dof <= 3; ++dof) {
                    if (std::abs(u[size_t(dof - 1)]) < 1e-9) continue;
                    const char* axis = dof == 1 ? "X" : dof == 2 ? "Y" : "Z";
                    Vec direction = load;
                    for (double& c : direction)
                        c /= P;
                    cases.push_back(
                        {std::string("Cantilevers: ") + type.name,
                         std::string(m.what) + ", tip load along " +
                             (loadCase == 1 ? (column ? "X" : "-Z") : "Y") + ": tip u" + axis,
                         "cantilevers.s2k", run,
                         "nodeDisp " + std::to_string(m.tip) + " " + std::to_string(dof),
                         tipFormula(m.axes, direction, dof - 1, "P") + " " + flexibility,
                         u[size_t(dof - 1)], type.tolerance, {}});
                }
            }
        }
    }
}

// --- The Timoshenko beam of an I-shape (timoshenko_i.s2k): 500/200/16/10, 1000 long, 10 kN.
void addTimoshenkoCases(std::vector<VerificationCase>& cases) {
    constexpr double E = 200000, G = E / 2 / 1.3, L = 1000, P = 10000;
    constexpr double D = 500, BF = 200, TF = 16, TW = 10;
    const double I33 = 2 * BF * TF * std::pow(D / 2 - TF / 2, 2) + TW * D * D * D / 12;
    const double I22 = D * TW * TW * TW / 12 + TF * BF * BF * BF / 6;
    const double As2 = 5.0 / 6 * D * TW, As3 = 5.0 / 3 * BF * TF;
    const std::string group = "Timoshenko beam of an I-shape (two shear areas)";
    cases.push_back({group, "tip load along the depth (local 2): tip uZ", "timoshenko_i.s2k",
                     joined(sectionOptions("EIPE", {"TY=8"}), settingOptions({"ANA_LCASE=1", "ANA_NSTEP=1"})),
                     "nodeDisp 2 3", "-(PL³/(3EI33) + PL/(G·As2)), As2 = 5/6·D·tw (web)",
                     -(P * L * L * L / (3 * E * I33) + P * L / (G * As2)), kExact, {}});
    cases.push_back({group, "tip load across the flanges (local 3): tip uY", "timoshenko_i.s2k",
                     joined(sectionOptions("EIPE", {"TY=8"}), settingOptions({"ANA_LCASE=2", "ANA_NSTEP=1"})),
                     "nodeDisp 2 2", "PL³/(3EI22) + PL/(G·As3), As3 = 5/3·bf·tf (flanges)",
                     P * L * L * L / (3 * E * I22) + P * L / (G * As3), kExact, {}});
}

// --- A cantilever twisted at its tip (torsion.s2k): the rectangle of the cantilevers, a torque
// of 1 kN·m. With the aggregator the shear springs join the section, the torsion stays its own.
void addTorsionCases(std::vector<VerificationCase>& cases) {
    using namespace cantilever;
    constexpr double M = 1e6;
    // Roark's torsion constant of a rectangle with half sides a >= b.
    constexpr double a = D / 2, b = W / 2;
    const double J = a * b * b * b * (16.0 / 3 - 3.36 * b / a * (1 - std::pow(b / a, 4) / 12));
    const std::string group = "Torsion of a cantilever, with and without the aggregator";
    for (const auto& [ty, name] : {std::pair{2, "force-based fibre beam-column"},
                                   std::pair{3, "displacement-based fibre beam-column"},
                                   std::pair{4, "beam with hinges"}})
        for (const bool aggregator : {false, true})
            cases.push_back(
                {group, std::string(name) + (aggregator ? ", aggregated" : "") + ": tip rotation about X",
                 "torsion.s2k",
                 joined(sectionOptions("ERECT", {"TY=" + std::to_string(ty), "FX=4", "FY=4", "NX=0", "NY=0"}),
                        settingOptions({"ANA_NSTEP=1", aggregator ? "SEC_AGGREGATOR=-1" : "SEC_AGGREGATOR=0"})),
                 "nodeDisp 2 4", "ML/(GJ), J = ab³(16/3 − 3.36·b/a·(1 − b⁴/(12a⁴)))",
                 M * L / (G * J), kExact, {}});
}

// --- A bar in tension (bar.s2k), a rigid link on a column (rigid_link.s2k).
void addAxialAndLinkCases(std::vector<VerificationCase>& cases) {
    {
        constexpr double E = 200000, A = 100 * 100, L = 2000, P = 10000;
        const std::string group = "Trusses in tension";
        for (const auto& [ty, name, tolerance] :
             {std::tuple{5, "truss", kExact}, std::tuple{6, "corotational truss", kExact}})
            cases.push_back({group, std::string(name) + ": end uX", "bar.s2k",
                             joined(sectionOptions("TBAR", {"TY=" + std::to_string(ty), "NX=0", "NY=0"}),
                                    settingOptions({"ANA_NSTEP=1"})),
                             "nodeDisp 2 1", "PL/(EA)", P * L / (E * A), tolerance, {}});
    }
    {
        constexpr double E = 200000, I = 400.0 * 400 * 400 * 400 / 12, h = 3000, P = 10000;
        const std::string group = "Rigid link";
        const auto options = settingOptions({"ANA_NSTEP=1"});
        cases.push_back({group, "the link's far node follows the column top: uX", "rigid_link.s2k",
                         options, "nodeDisp 3 1", "Ph³/(3EI)", P * h * h * h / (3 * E * I), kExact, {}});
        cases.push_back({group, "the link's far node turns with the column top: rotation about Y",
                         "rigid_link.s2k", options, "nodeDisp 3 5", "Ph²/(2EI)",
                         P * h * h / (2 * E * I), kExact, {}});
    }
}

// --- Uniform loads on cantilevers (uniform.s2k): concrete, 500 deep and 250 wide, 6000 long,
// 10 N/mm.
void addUniformLoadCases(std::vector<VerificationCase>& cases) {
    constexpr double E = 30000, D = 500, W = 250, L = 6000, w = 10;
    constexpr double A = D * W, I33 = W * D * D * D / 12, I22 = D * W * W * W / 12;
    const double f1 = L * L / (2 * E * A), f2 = std::pow(L, 4) / (8 * E * I33),
                 f3 = std::pow(L, 4) / (8 * E * I22);
    const std::string group = "Uniform loads";
    const std::string flex = "f1 = L²/(2EA), f2 = L⁴/(8EI33), f3 = L⁴/(8EI22)";
    struct Load {
        int loadCase;
        const char* what;
        int tip;
        Axes axes;
        Vec load;  // along the global axes
    };
    const Axes inclined = {{0.8, 0, 0.6}, {-0.6, 0, 0.8}, {0, -1, 0}};
    const Load loads[] = {
        {1, "along -Z on a beam along X", 2, turnedAboutX(0), {0, 0, -w}},
        {1, "along -Z on a beam along Y", 4, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 0, -w}},
        {1, "along -Z on a beam with ANG 30", 6, turnedAboutX(30), {0, 0, -w}},
        {1, "along -Z on a beam inclined 3:4 (partly axial)", 8, inclined, {0, 0, -w}},
        {2, "along X on a column", 10, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {w, 0, 0}},
    };
    for (const Load& l : loads) {
        const Vec u = tipDisplacement(l.axes, l.load, f1, f2, f3);
        for (int dof = 1; dof <= 3; ++dof) {
            if (std::abs(u[size_t(dof - 1)]) < 1e-9) continue;
            const char* axis = dof == 1 ? "X" : dof == 2 ? "Y" : "Z";
            Vec direction = l.load;
            for (double& c : direction)
                c /= w;
            cases.push_back({group, std::string(l.what) + ": tip u" + axis, "uniform.s2k",
                             settingOptions({"ANA_LCASE=" + std::to_string(l.loadCase), "ANA_NSTEP=1"}),
                             "nodeDisp " + std::to_string(l.tip) + " " + std::to_string(dof),
                             tipFormula(l.axes, direction, dof - 1, "w") + " with " + flex,
                             u[size_t(dof - 1)], kExact, {}});
        }
    }
    // Loads along the local 2 and 3 axes of the beam with ANG 30.
    const Axes turned = turnedAboutX(30);
    for (const auto& [loadCase, what, local] :
         {std::tuple{3, "along local 2 (-10) on the beam with ANG 30", 2},
          std::tuple{4, "along local 3 (+10) on the beam with ANG 30", 3}}) {
        Vec load{};
        for (int k = 0; k < 3; ++k)
            load[size_t(k)] = local == 2 ? -w * turned.l2[size_t(k)] : w * turned.l3[size_t(k)];
        const Vec u = tipDisplacement(turned, load, f1, f2, f3);
        Vec direction = load;
        for (double& c : direction)
            c /= w;
        for (int dof = 2; dof <= 3; ++dof)
            cases.push_back({group, std::string(what) + ": tip u" + (dof == 2 ? "Y" : "Z"),
                             "uniform.s2k",
                             settingOptions({"ANA_LCASE=" + std::to_string(loadCase), "ANA_NSTEP=1"}),
                             "nodeDisp 6 " + std::to_string(dof),
                             tipFormula(turned, direction, dof - 1, "w") + " with " + flex,
                             u[size_t(dof - 1)], kExact, {}});
    }
}

// --- The first period of a column with a tip mass (tip_mass.s2k), a shell strip
// (shell_strip.s2k).
void addDynamicAndShellCases(std::vector<VerificationCase>& cases) {
    {
        constexpr double E = 200000, I22 = 400.0 * 200 * 200 * 200 / 12, L = 2000, m = 1;
        cases.push_back({"Modal analysis", "first period of a column with a tip mass",
                         "tip_mass.s2k", settingOptions({"ANA_TYPE=4", "NUM_MODES=1"}),
                         "expr {2 * acos(-1) / sqrt([lindex $lambda 0])}",
                         "2π·√(m·L³/(3EI22)) (bending about the weak axis)",
                         2 * kPi * std::sqrt(m * L * L * L / (3 * E * I22)), kExact, {}});
        cases.back().python = "2 * math.acos(-1) / math.sqrt(eigenvalues[0])";
    }
    {
        constexpr double E = 200000, nu = 0.3, b = 100, t = 10, L = 1000, P = 10;
        const double beam = P * L * L * L / (3 * E * b * t * t * t / 12);
        for (const auto& [type, name] : {std::pair{0, "ShellMITC4"}, std::pair{1, "ShellNLDKGQ"}})
            cases.push_back({"Shell strip (20 x 2 elements) between plate and beam theory",
                             std::string(name) + ": tip uZ", "shell_strip.s2k",
                             settingOptions({"SHELL_ELEM_TYPE=" + std::to_string(type), "ANA_NSTEP=1"}),
                             "nodeDisp 62 3",
                             "between -PL³/(3EI) (beam) and -PL³(1-ν²)/(3EI) (plate)", -beam,
                             5e-3, -beam * (1 - nu * nu)});
    }
}

// --- A plane portal frame with a rigid diaphragm, in both layouts (portal_plane.s2k and its
// table twin). The sway follows from slope-deflection with the columns' axial stretch: the
// joints turn by θ, the column tops rise and fall by ±v, the roof sways by Δ.
double portalSway() {
    constexpr double E = 30000, h = 3500, L = 6000, H = 100000;
    constexpr double Ic = 400.0 * 400 * 400 * 400 / 12, Ac = 400.0 * 400;
    constexpr double Ib = 300.0 * 600 * 600 * 600 / 12;
    const double a = E * Ic / h, b = E * Ib / L, c = E * Ac / h;
    // Unknowns (θ, v, Δ): joint moments, joint vertical forces, storey shear.
    double m[3][4] = {
        {4 * a + 6 * b, -12 * b / L, -6 * a / h, 0},
        {12 * b / L, -24 * b / (L * L) - c, 0, 0},
        {-12 * a / h, 0, 24 * a / (h * h), H},
    };
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) {
            if (row == col) continue;
            const double factor = m[row][col] / m[col][col];
            for (int k = 0; k < 4; ++k)
                m[row][k] -= factor * m[col][k];
        }
    return m[2][3] / m[2][2];
}

void addPortalCases(std::vector<VerificationCase>& cases) {
    const std::string group = "Plane portal frame with a rigid diaphragm (ACTIVE UX, UZ, RY)";
    const std::string form = "Δ from slope-deflection (joint rotation, column stretch, sway)";
    cases.push_back({group, "version 6 layout, every joint restrained in UY, RX, RZ: roof uX",
                     "portal_plane.s2k", settingOptions({"ANA_NSTEP=1"}), "nodeDisp 3 1", form,
                     portalSway(), kExact, {}});
    cases.push_back({group, "table layout twin: roof uX", "portal_plane.$2k",
                     settingOptions({"ANA_NSTEP=1"}), "nodeDisp 3 1", form, portalSway(), kExact, {}});
}

// --- Materials that yield, crack and crush.

std::vector<std::string> materialOptions(const std::string& material,
                                         std::initializer_list<std::string> fields) {
    std::vector<std::string> options;
    for (const std::string& field : fields) {
        options.push_back("--material");
        options.push_back(material + ":" + field);
    }
    return options;
}

// Lines that keep the load factor and a displacement of every step the analysis commits.
std::vector<std::string> curveKeeper(const std::string& node, const std::string& dof) {
    return {"rename analyze kavrinOpenSeesAnalyze",
            "proc analyze {args} {",
            "    set ok [kavrinOpenSeesAnalyze {*}$args]",
            "    if {$ok == 0} {lappend ::kavrinCurve [list [getTime] [nodeDisp " + node + " " +
                dof + "]]}",
            "    return $ok",
            "}"};
}
std::vector<std::string> pythonCurveKeeper(const std::string& node, const std::string& dof) {
    return {"kavrinCurve = []",
            "kavrinOpenSeesAnalyze = ops.analyze",
            "def kavrinKeptAnalyze(*args):",
            "    ok = kavrinOpenSeesAnalyze(*args)",
            "    if ok == 0:",
            "        kavrinCurve.append((ops.getTime(), ops.nodeDisp(" + node + ", " + dof + ")))",
            "    return ok",
            "ops.analyze = kavrinKeptAnalyze"};
}

// A steel cantilever of rectangular section (steel_cantilever.s2k) pushed at its tip, and a
// concrete column (concrete_column.s2k) shortened, each a force-based fibre element.
void addMaterialCases(std::vector<VerificationCase>& cases) {
    {
        constexpr double Fy = 355, E = 200000, b = 100, d = 200, L = 2000;
        const std::string group = "Steel01 cantilever (b = 0) pushed at its tip";
        // 40 fibres along the depth: the plastic modulus is exact, I is 1/1600 short.
        auto options = [](const std::string& disp, const std::string& steps) {
            return joined(joined(materialOptions("S355", {"TY=2", "Fy=355", "b=0"}),
                                 sectionOptions("NRECT", {"FX=2", "FY=40", "NX=0", "NY=0"})),
                          settingOptions({"ANA_TYPE=2", "ANA_LVEC=1", "CTRL_NODE=2", "CTRL_DOF=3",
                                          "CTRL_DISP=" + disp, "DISP_NSTEP=" + steps,
                                          "NUM_INTGR_PTS=5"}));
        };
        cases.push_back({group, "first step (5 mm, elastic): tip load / tip uZ",
                         "steel_cantilever.s2k", options("5", "1"),
                         "expr {[getTime] / [nodeDisp 2 3]}", "3EI/L³",
                         3 * E * b * d * d * d / 12 / (L * L * L), kExact, {}});
        cases.back().python = "ops.getTime() / ops.nodeDisp(2, 3)";
        // At 4 times the yield displacement the base section's curvature is about 18 times its
        // yield curvature: M = Mp (1 - (κy/κ)²/3) is within 0.1 % of Mp. Much further (about
        // 170 mm) every fibre of the base section has yielded, its stiffness is singular with
        // b = 0, and OpenSees says it cannot invert it.
        cases.push_back({group, "at 4 times the yield displacement (100 mm): tip load",
                         "steel_cantilever.s2k", options("5", "20"), "getTime",
                         "Fy·Z/L, Z = b·d²/4", Fy * b * d * d / 4 / L, 1e-2, {}});
    }
    {
        constexpr double fc = 30, A = 300.0 * 300;
        const std::string group = "Concrete01 column under increasing axial shortening";
        auto options = [](const std::string& steps) {
            return joined(joined(materialOptions("C30", {"TY=3", "fpc=-30", "epsc0=-0.002",
                                                         "fpcu=-6", "epsU=-0.006"}),
                                 sectionOptions("NCOL", {"FX=2", "FY=2", "NX=0", "NY=0"})),
                          settingOptions({"ANA_TYPE=2", "ANA_LVEC=1", "CTRL_NODE=2", "CTRL_DOF=3",
                                          "CTRL_DISP=-0.1", "DISP_NSTEP=" + steps}));
        };
        cases.push_back({group, "peak axial force over 30 steps to 3 mm (ε 0.003)",
                         "concrete_column.s2k", options("30"),
                         "set peak 0; foreach s $::kavrinCurve "
                         "{set peak [expr {max($peak, [lindex $s 0])}]}; set peak",
                         "f'c·A", fc * A, 1e-2, {}, curveKeeper("2", "3")});
        cases.back().python = "max(step[0] for step in kavrinCurve)";
        cases.back().pythonExtra = pythonCurveKeeper("2", "3");
        cases.push_back({group, "at 3 mm, on the descending branch", "concrete_column.s2k",
                         options("30"), "getTime",
                         "A·(f'c − (f'c − f'cu)·(ε − εc0)/(εu − εc0))",
                         A * (fc - (fc - 6) * (0.003 - 0.002) / (0.006 - 0.002)), kExact, {},
                         curveKeeper("2", "3")});
        cases.back().pythonExtra = pythonCurveKeeper("2", "3");
    }
    {
        // tower.s2k with Concrete02 columns and beams and Steel02 bars: 5 gravity steps, then 20
        // pushover steps of 10 mm at the roof's master node.
        const std::string group = "Tower pushover with Concrete02 and Steel02";
        const auto options = joined(
            joined(materialOptions("C35", {"TY=5"}), materialOptions("B500", {"TY=4", "Fy=500"})),
            joined(sectionOptions("EBEAMX", {"TY=2"}),
                   joined(sectionOptions("EBEAMY", {"TY=2"}),
                          settingOptions({"ANA_TYPE=3", "ANA_LCASE=1", "ANA_LVEC=2",
                                          "ANA_NSTEP=5", "CTRL_NODE=142", "CTRL_DOF=1",
                                          "CTRL_DISP=10", "DISP_NSTEP=20", "REBAR_MAT=2"}))));
        cases.push_back(
            {group, "secant stiffness at the last step over that of the first pushover step",
             "../tower/tower.s2k", options,
             // Step 5 ends the gravity; the pushover's load factor starts from 0 after it.
             "lassign [lindex $::kavrinCurve 4] l0 d0; lassign [lindex $::kavrinCurve 5] l1 d1; "
             "lassign [lindex $::kavrinCurve end] ln dn; "
             "expr {($ln / ($dn - $d0)) / ($l1 / ($d1 - $d0))}",
             "clearly below 1: the curve bends over", 0.8, 0, 0, curveKeeper("142", "1")});
        cases.back().python =
            "(kavrinCurve[-1][0] / (kavrinCurve[-1][1] - kavrinCurve[4][1])) / "
            "(kavrinCurve[5][0] / (kavrinCurve[5][1] - kavrinCurve[4][1]))";
        cases.back().pythonExtra = pythonCurveKeeper("142", "1");
    }
}

}  // namespace

std::vector<std::string> settingOptions(std::initializer_list<std::string> settings) {
    std::vector<std::string> options;
    for (const std::string& setting : settings) {
        options.push_back("--set");
        options.push_back(setting);
    }
    return options;
}

const char* const kBaseReactionRecorder =
    "recorder Node -file reactions.out -time -node 1 2 3 4 -dof 3 reaction";

std::vector<AnalysisTypeRun> analysisTypeRuns() {
    const std::vector<std::string> common = {
        "ANA_LCASE=1",  "ANA_LVEC=2",    "CTRL_NODE=14", "CTRL_DOF=1",
        "CTRL_DISP=0.1", "DISP_NSTEP=20", "ANA_NSTEP=10", "NUM_MODES=2",
        "REC_MODAL=-1", "REC_SEC_DEFORM=-1", "REC_ELE_FORCE=-1"};
    // Gravity takes 10 steps, a pushover 20, a time history the template's 1000.
    const std::pair<int, int> steps[] = {{1, 10}, {2, 20},   {3, 30},   {4, 1},
                                         {5, 1000}, {6, 1010}, {7, 1000}};
    std::vector<AnalysisTypeRun> runs;
    for (const auto& [type, count] : steps) {
        AnalysisTypeRun run{type, count, {"ANA_TYPE=" + std::to_string(type)}};
        run.settings.insert(run.settings.end(), common.begin(), common.end());
        runs.push_back(run);
    }
    return runs;
}

const std::vector<VerificationCase>& verificationCases() {
    static const std::vector<VerificationCase> cases = [] {
        std::vector<VerificationCase> all;
        addCantileverCases(all);
        addTimoshenkoCases(all);
        addAxialAndLinkCases(all);
        addTorsionCases(all);
        addUniformLoadCases(all);
        addDynamicAndShellCases(all);
        addPortalCases(all);
        addMaterialCases(all);
        addSectionCases(all);
        addAnalysisCases(all);
        return all;
    }();
    return cases;
}

}  // namespace kavrin::test
