// The cases of the analyses as engineers set them up: a floor's own diaphragm master, exact
// numbers, modes where the masses are few, their mass ratios, and damping measured in free
// vibration. The numbers of the models are repeated here so that each formula reads as in a
// textbook.
#include "verification.h"

#include "support/test_support.h"

#include <cmath>

namespace kavrin::test {

namespace {

const double kPi = std::acos(-1.0);

// Square concrete columns of 400 x 400 (E = 30000), storeys of 3000.
constexpr double E = 30000, h = 3000, I = 400.0 * 400 * 400 * 400 / 12, A = 400.0 * 400;

// --- Four columns whose diaphragm lists only their tops (diaphragm_tops.s2k): the floor gets
// its own master, node 9, and every top is free to shorten and to turn.
void addDiaphragmCases(std::vector<VerificationCase>& cases) {
    const std::string group = "A floor that lists only its column tops (a master of its own)";
    constexpr double P = 100000, H = 100000;
    const auto gravity = settingOptions({"ANA_LCASE=1", "ANA_NSTEP=1", "NUM_DIGITS=17"});
    for (int top = 5; top <= 8; ++top)
        cases.push_back({group, "gravity of P on each top: top " + std::to_string(top) + " uZ",
                         "diaphragm_tops.s2k", gravity, "nodeDisp " + std::to_string(top) + " 3",
                         "−PL/(EA)", -P * h / (E * A), 1e-9, {}});
    // Four cantilevers side by side: the tops turn freely under the floor.
    const auto lateral = settingOptions({"ANA_LCASE=2", "ANA_NSTEP=1", "NUM_DIGITS=17"});
    for (const auto& [node, what] : {std::pair{9, "the floor's master"}, std::pair{5, "top 5"}})
        cases.push_back({group, "H/4 along X on each top: " + std::string(what) + " uX",
                         "diaphragm_tops.s2k", lateral,
                         "nodeDisp " + std::to_string(node) + " 1", "H·h³/(4·3EI)",
                         H * h * h * h / (4 * 3 * E * I), 1e-9, {}});
}

// --- An axial load of 2729.373 on a steel cantilever (axial_cantilever.s2k): four digits
// write 2729.
void addExactNumberCases(std::vector<VerificationCase>& cases) {
    const std::string group = "An axial load four significant digits would round (NUM_DIGITS)";
    constexpr double P = 2729.373, L = 2000, Es = 200000, As = 100.0 * 100;
    for (const auto& [digits, tolerance] : {std::pair{"17", 1e-9}, std::pair{"4", 1e-3}})
        cases.push_back({group, std::string(digits) + " significant digits: tip uZ",
                         "axial_cantilever.s2k",
                         settingOptions({"ANA_NSTEP=1", std::string("NUM_DIGITS=") + digits}),
                         "nodeDisp 2 3", "−PL/(EA), P = 2729.373", -P * L / (Es * As),
                         tolerance, {}});
}

// The periods of a shear building of N equal storeys of stiffness K and mass M, fixed at its
// base: ω_j = 2·√(K/M)·sin((2j − 1)π / (2(2N + 1))).
double shearPeriod(int storeys, int mode, double k, double m) {
    const double omega =
        2 * std::sqrt(k / m) * std::sin((2 * mode - 1) * kPi / (2 * (2 * storeys + 1)));
    return 2 * kPi / omega;
}

// --- Shear buildings whose floors carry a mass along the sway only: fewer masses than the
// default eigen solver needs for all their modes. Storeys of columns fixed at both ends.
void addShearBuildingCases(std::vector<VerificationCase>& cases) {
    const double column = 12 * E * I / (h * h * h);
    const std::string form = "T_j = 2π / (2√(k/m)·sin((2j−1)π/(2(2n+1)))), k = 12EI/h³ per column";
    struct Building {
        const char* model;
        const char* group;
        int storeys;
        double k, m;
    };
    const Building buildings[] = {
        {"shear3.s2k", "A 3-storey shear building with masses along Y only (U1 = 0)", 3, column,
         20},
        {"shear7.s2k", "A 7-storey 2-bay plane frame held against joint rotation", 7, 3 * column,
         30},
    };
    for (const Building& b : buildings)
        for (int mode = 1; mode <= b.storeys; ++mode) {
            const std::string index = std::to_string(mode - 1);
            cases.push_back({b.group, "period of mode " + std::to_string(mode), b.model,
                             settingOptions({"ANA_TYPE=4"}),
                             "expr {2 * acos(-1) / sqrt([lindex $lambda " + index + "])}", form,
                             shearPeriod(b.storeys, mode, b.k, b.m), 1e-3, {}});
            cases.back().python = "2 * math.acos(-1) / math.sqrt(eigenvalues[" + index + "])";
        }
}

// The mass ratio (%) of a mode in a direction ("MX") as ModalProperties.txt gives it, from the
// section of the ratios or of their sums.
const std::vector<std::string> kMassRatioReader = {
    "proc kavrinMassRatio {section mode column} {",
    "    set f [open ModalProperties.txt]",
    "    set lines [split [read $f] \"\\n\"]",
    "    close $f",
    "    set names {}",
    "    set in 0",
    "    foreach line $lines {",
    "        if {[string match \"\\\\* $section. *\" $line]} {set in 1; continue}",
    "        if {!$in} continue",
    "        if {[string match \"*MODE*\" $line]} {set names [lrange $line 1 end]; continue}",
    "        if {[string match \"#*\" $line] || [llength $line] == 0} continue",
    "        if {[string match \"\\\\**\" $line]} break",
    "        if {[lindex $line 0] == $mode} {return [lindex $line [lsearch $names $column]]}",
    "    }",
    "}",
};

const std::vector<std::string> kPythonMassRatioReader = {
    "def kavrinMassRatio(section, mode, column):",
    "    names = []",
    "    inside = False",
    "    for line in open('ModalProperties.txt'):",
    "        words = line.split()",
    "        if line.startswith('* %d. ' % section):",
    "            inside = True",
    "            continue",
    "        if not inside:",
    "            continue",
    "        if 'MODE' in line:",
    "            names = words[1:]",
    "            continue",
    "        if line.startswith('#') or not words:",
    "            continue",
    "        if line.startswith('*'):",
    "            break",
    "        if words[0] == str(mode):",
    "            return float(words[names.index(column)])",
};

// --- A 2-storey shear frame (shear2.s2k), equal storeys: the modes' effective masses.
void addModalMassCases(std::vector<VerificationCase>& cases) {
    const std::string group = "Modal mass ratios of a 2-storey shear frame";
    // Mode shapes (1, (1 ± √5)/2); effective mass (φᵀM1)² / (φᵀMφ) of the total 2m.
    auto ratio = [](double top) { return 100 * (1 + top) * (1 + top) / (1 + top * top) / 2; };
    const double first = ratio((1 + std::sqrt(5.0)) / 2), second = ratio((1 - std::sqrt(5.0)) / 2);
    const auto options = settingOptions({"ANA_TYPE=4"});
    const std::string form = "(φᵀM1)²/(φᵀMφ·2m), φ = (1, (1 ± √5)/2)";
    // The ratio of MODE along X in section SECTION of ModalProperties.txt (9 the modes', 10 their
    // sums), read in either language.
    auto add = [&](const char* what, int section, int mode, const std::string& closedForm,
                   double expected) {
        const std::string s = std::to_string(section), m = std::to_string(mode);
        cases.push_back({group, what, "shear2.s2k", options, "kavrinMassRatio " + s + " " + m + " MX",
                         closedForm, expected, 1e-5, {}, kMassRatioReader});
        cases.back().python = "kavrinMassRatio(" + s + ", " + m + ", 'MX')";
        cases.back().pythonExtra = kPythonMassRatioReader;
    };
    add("mode 1, along X (%)", 9, 1, form, first);
    add("mode 2, along X (%)", 9, 2, form, second);
    add("modes 1 and 2 together, along X (%)", 10, 2, "100 %", 100);
}

// The displacement along X of the floor's master (node 9) after every step.
const std::vector<std::string> kSwayKeeper = {
    "rename analyze kavrinOpenSeesAnalyze",
    "proc analyze {steps args} {",
    "    for {set k 0} {$k < $steps} {incr k} {",
    "        set ok [kavrinOpenSeesAnalyze 1 {*}$args]",
    "        if {$ok != 0} {return $ok}",
    "        lappend ::kavrinSway [nodeDisp 9 1]",
    "    }",
    "    return 0",
    "}",
};

// The damping ratio of the free vibration kept by kSwayKeeper, from the logarithmic decrement
// over four cycles: δ = ln(u_1 / u_5) / 4, ξ = δ / √(4π² + δ²).
const char* const kDecrement =
    "set peaks {}; set u $::kavrinSway; "
    "for {set k 1} {$k < [llength $u] - 1} {incr k} {"
    "if {[lindex $u $k] > 0 && [lindex $u $k] > [lindex $u [expr {$k - 1}]] && "
    "[lindex $u $k] >= [lindex $u [expr {$k + 1}]]} {lappend peaks [lindex $u $k]}}; "
    "set d [expr {log([lindex $peaks 0] / [lindex $peaks 4]) / 4}]; "
    "expr {$d / sqrt(4 * acos(-1) ** 2 + $d * $d)}";

// The same in Python: the sway after every step, and the damping ratio it gives.
const std::vector<std::string> kPythonSwayKeeper = {
    "import math",
    "kavrinSway = []",
    "kavrinOpenSeesAnalyze = ops.analyze",
    "def kavrinSteppedAnalyze(steps, *args):",
    "    for k in range(steps):",
    "        ok = kavrinOpenSeesAnalyze(1, *args)",
    "        if ok != 0:",
    "            return ok",
    "        kavrinSway.append(ops.nodeDisp(9, 1))",
    "    return 0",
    "ops.analyze = kavrinSteppedAnalyze",
    "def kavrinDampingRatio():",
    "    u = kavrinSway",
    "    peaks = [u[k] for k in range(1, len(u) - 1) if u[k] > 0 and u[k] > u[k - 1] and "
    "u[k] >= u[k + 1]]",
    "    d = math.log(peaks[0] / peaks[4]) / 4",
    "    return d / math.sqrt(4 * math.acos(-1) ** 2 + d * d)",
};

// --- A single-storey frame (damped_frame.s2k) swinging freely along X after a short pulse of
// ground acceleration: the decay of its sway gives the damping ratio of its first mode.
void addDampingCases(std::vector<VerificationCase>& cases) {
    const std::string group = "Damping of a single-storey frame in free vibration";
    const std::vector<std::string> pulse = {
        "ANA_TYPE=5", "GM_FILE=" + fixturePath("opensees/pulse.txt"), "GM_DT=0.001",
        "GM_NSTEP=1000", "GM_FACTOR=100000"};
    struct Damping {
        const char* what;
        std::vector<std::string> settings;
        double ratio;
    };
    const Damping dampings[] = {
        {"Rayleigh, 5 % at modes 1 and 2 (the default), current stiffness", {}, 0.05},
        {"Rayleigh, 3 % at modes 1 and 3, initial stiffness",
         {"DAMP_RATIO=0.03", "DAMP_MODE_J=3", "DAMP_STIFFNESS=2"}, 0.03},
        {"Rayleigh, 3 % at modes 1 and 3, last committed stiffness",
         {"DAMP_RATIO=0.03", "DAMP_MODE_J=3", "DAMP_STIFFNESS=3"}, 0.03},
        {"modal damping, 2 % in each of the 3 modes",
         {"DAMP_TYPE=2", "DAMP_RATIO=0.02", "DAMP_MODES=3"}, 0.02},
    };
    for (const Damping& d : dampings) {
        std::vector<std::string> settings = pulse;
        settings.insert(settings.end(), d.settings.begin(), d.settings.end());
        std::vector<std::string> options;
        for (const std::string& setting : settings)
            options.insert(options.end(), {"--set", setting});
        cases.push_back({group, std::string(d.what) + ": ξ of the sway along X",
                         "damped_frame.s2k", options, kDecrement,
                         "ξ = δ/√(4π² + δ²), δ the logarithmic decrement", d.ratio, 2e-2, {},
                         kSwayKeeper});
        cases.back().python = "kavrinDampingRatio()";
        cases.back().pythonExtra = kPythonSwayKeeper;
    }
}

}  // namespace

void addAnalysisCases(std::vector<VerificationCase>& cases) {
    addDiaphragmCases(cases);
    addExactNumberCases(cases);
    addShearBuildingCases(cases);
    addModalMassCases(cases);
    addDampingCases(cases);
}

}  // namespace kavrin::test
