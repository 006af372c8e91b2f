// The verification cases of the sections: the plastic moment of every steel shape from its
// moment-curvature against Fy·Z of the exact shape, a box cantilever's pushover plateau, a steel
// bar's area, the bars of a concrete column, Mander's confined concrete, and a reinforced concrete
// beam's yield and ultimate moments. Models: steel_shapes.s2k, rc_sections.s2k, bar.s2k.
#include "verification.h"

#include "model/model.h"
#include "model/number_format.h"
#include "support/steel_shapes.h"

#include <cmath>
#include <numbers>

namespace kavrin::test {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double Fy = 355, Es = 200000, eY = Fy / Es;

std::vector<std::string> options(std::initializer_list<std::string> words) {
    return std::vector<std::string>(words);
}

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Steel01 with a hardening of a hundred-thousandth: the moment levels off at the plastic moment
// (it adds 0.1 % to the stress at a strain a hundred times the yield strain) and the section
// keeps a stiffness once all its fibres have yielded.
const std::vector<std::string> kPlasticSteel =
    options({"--material", "S355:TY=2", "--material", "S355:b=0.00001"});

struct ShapeRun {
    const char* section;
    const char* what;
    int shape;
    double t3, t2, tf, tw, dis;
};

const ShapeRun kShapes[] = {
    {"NI", "I-shape 500 x 200 x 16 x 10", I_SHAPE, 500, 200, 16, 10, 0},
    {"NBOX", "box 400 x 300 x 20 x 16", BOX, 400, 300, 20, 16, 0},
    {"NCHAN", "channel 254 x 69 x 11.1 x 9.6", CHANNEL, 254, 69, 11.1, 9.6, 0},
    {"NTEE", "tee 300 x 150 x 12 x 10", TEE, 300, 150, 12, 10, 0},
    {"NANGLE", "angle 150 x 90 x 12 x 10", ANGLE, 150, 90, 12, 10, 0},
    {"N2L", "double angle 100 x 210 x 10 x 10, 10 apart", DOUBLE_ANGLE, 100, 210, 10, 10, 10},
};

// A hundred times the curvature at which a fibre half the depth away from the axis yields: the
// fibres next to the axis, in the thinnest plate, yield too (a web of 10 mm bent about its
// thickness needs some forty times).
std::string maxCurvature(double depth) {
    return formatE(100 * eY / (depth / 2), 4);
}

void addSteelShapeCases(std::vector<VerificationCase>& cases) {
    const std::string group =
        "Steel shapes in fibres (starting counts, Steel01 without hardening): plastic moment "
        "from moment-curvature";
    for (const ShapeRun& s : kShapes) {
        const auto outline = shapeOutline(s.shape, s.t3, s.t2, s.tf, s.tw, s.dis);
        const struct {
            int axis;
            int modulusAxis;
            double depth;
        } axes[] = {{3, 0, s.t3}, {2, 1, s.t2}};
        for (const auto& a : axes) {
            const double Z = plasticModulus(outline, a.modulusAxis);
            cases.push_back({group,
                             std::string(s.what) + ", about " + std::to_string(a.axis),
                             "steel_shapes.s2k",
                             plus(kPlasticSteel, options({"--axis", std::to_string(a.axis),
                                                          "--max-curvature",
                                                          maxCurvature(a.depth), "--steps", "100"})),
                             "peak", "Fy·Z, Z = " + formatSignificant(Z, 6) + " mm³ of the exact shape",
                             Fy * Z, 1e-2, {}, {}, s.section});
        }
    }
    // A pipe bends alike about both axes.
    const double D = 300, d = 280;
    cases.push_back({group, "pipe 300 x 10", "steel_shapes.s2k",
                     plus(kPlasticSteel, options({"--max-curvature", maxCurvature(D), "--steps",
                                                  "100"})),
                     "peak", "Fy·Z, Z = (D³ − d³)/6", Fy * (D * D * D - d * d * d) / 6, 1e-2, {},
                     {}, "PIPE"});
}

void addSteelMemberCases(std::vector<VerificationCase>& cases) {
    const std::string group = "Steel members: a box cantilever's plateau and a bar's area";
    {
        // NBOX (400 deep) along X, pushed at its tip along Z to some 2.5 times its yield
        // displacement εy/(h/2)·L²/3 = 11.8 mm, Steel01 without hardening. Much further, every
        // fibre of the base section has yielded and its stiffness is singular.
        const double L = 2000;
        const double Z = plasticModulus(shapeOutline(BOX, 400, 300, 20, 16), 0);
        cases.push_back({group, "box 400 x 300 cantilever pushed to 30 mm: tip load",
                         "steel_shapes.s2k",
                         options({"--material", "S355:TY=2", "--material", "S355:b=0", "--set",
                                  "ANA_TYPE=2", "--set", "ANA_LVEC=1", "--set", "CTRL_NODE=2",
                                  "--set", "CTRL_DOF=3", "--set", "CTRL_DISP=2.5", "--set",
                                  "DISP_NSTEP=12", "--set", "NUM_INTGR_PTS=5"}),
                         "getTime", "Fy·Z/L", Fy * Z / L, 2e-2, {}});
    }
    {
        // bar.s2k: a steel truss of 100 x 100 with the starting counts, pulled by 10 kN. Bars
        // would add 4000 mm² to its 10000.
        const double A = 100 * 100, L = 2000, P = 10000;
        cases.push_back({group, "steel truss with the starting fibre counts: end uX", "bar.s2k",
                         options({"--section", "TBAR:TY=5", "--set", "ANA_NSTEP=1"}),
                         "nodeDisp 2 1", "PL/(EA), A the rectangle's alone", P * L / (Es * A),
                         1e-3, {}});
    }
    {
        // rc_sections.s2k: NCOL 400 x 400 of C30 with the starting bars (5 + 5 a face, 1000 mm²
        // a row), of B500 as the first steel of the model, under 1 N.
        const double Ec = 30000, Ag = 400.0 * 400, As = 4 * 1000, L = 1000;
        cases.push_back({group, "concrete column with bars of its steel: top uZ",
                         "rc_sections.s2k", options({"--set", "ANA_NSTEP=1"}), "nodeDisp 2 3",
                         "−PL/(Ec·Ag + Es·As), the bars of B500",
                         -L / (Ec * Ag + Es * As), 1e-3, {}});
    }
}

// Concrete01 of the C30 of rc_sections.s2k.
const std::vector<std::string> kConcrete01 =
    options({"--material", "C30:TY=3", "--material", "C30:fpc=-30", "--material",
             "C30:epsc0=-0.002", "--material", "C30:fpcu=-6", "--material", "C30:epsU=-0.004"});

// The closed form of the paper for equal lateral stresses.
double confinedRatio(double fl, double fco) {
    const double l = fl / fco;
    return -1.254 + 2.254 * std::sqrt(1 + 7.94 * l) - 2 * l;
}

void addConfinementCases(std::vector<VerificationCase>& cases) {
    const std::string group = "Confined concrete (Mander, Priestley and Park, 1988), as written";
    const double fco = 30, eco = 0.002, fyh = 420, hoop = 78.54, dh = 10;
    // NCONF: 400 x 400, 12 bars of 20 mm (4 a face), cover to the bars' centres 60, hoops of
    // 10 mm at 75 with 4 legs each way: core 310 x 310 to the hoops' centre line.
    const double bar = 314.159, bc = 400 - 2 * (60 - 10 - dh / 2), sClear = 75 - dh;
    // Bars 93.3 apart centre to centre around the core: twelve clear spacings of 73.3.
    const double clear = (400 - 2 * 60) / 3.0 - 20;
    const double Ae = (bc * bc - 12 * clear * clear / 6) * std::pow(1 - sClear / (2 * bc), 2);
    const double ke = Ae / (bc * bc * (1 - 12 * bar / (bc * bc)));
    const double fl = ke * 4 * hoop / (75 * bc) * fyh;
    const double fcc = fco * confinedRatio(fl, fco), ecc = eco * (1 + 5 * (fcc / fco - 1));
    // DCIRC: 500 across, 10 bars of 20 mm, cover 60 to their centres, a spiral of 10 mm at 60:
    // its centre line 410 across.
    const double ds = 410, sClearC = 60 - dh;
    const double keC = (1 - sClearC / (2 * ds)) / (1 - 10 * bar / (kPi * ds * ds / 4));
    const double flC = 0.5 * keC * 4 * hoop / (ds * 60) * fyh;
    const double fccC = fco * confinedRatio(flC, fco), eccC = eco * (1 + 5 * (fccC / fco - 1));

    const auto run = plus(
        kConcrete01,
        options({"--section", "NCONF:CORE_MAT=-1", "--section", "NCONF:NX=4", "--section",
                 "NCONF:NY=2", "--section", "NCONF:ASX=1256.636", "--section", "NCONF:ASY=628.318",
                 "--section", "NCONF:AS1=60", "--section", "NCONF:HOOP_AREA=78.54", "--section",
                 "NCONF:HOOP_S=75", "--section", "NCONF:HOOP_FY=420", "--section",
                 "NCONF:HOOP_LEGS_2=4", "--section", "NCONF:HOOP_LEGS_3=4", "--section",
                 "DCIRC:CORE_MAT=-1", "--section", "DCIRC:NX=10", "--section", "DCIRC:ASX=3141.59",
                 "--section", "DCIRC:AS1=60", "--section", "DCIRC:HOOP_AREA=78.54", "--section",
                 "DCIRC:HOOP_S=60", "--section", "DCIRC:HOOP_FY=420", "--section",
                 "DCIRC:HOOP_SPIRAL=1", "--set", "ANA_NSTEP=1"}));
    // The cores are materials 1203 (NCONF, section 3) and 1204 (DCIRC, section 4). Concrete01
    // peaks at its epsc0 with its fpc, and passes 0.75 fpc at half that strain. The material
    // line the script holds is taken into a model of its own after the analysis: a zero-length
    // element of it, shortened in twenty steps to the strain; the load factor is the stress.
    auto stressAt = [](int tag, double strain) {
        const std::string t = std::to_string(tag);
        return "set f [open script.tcl]; set text [read $f]; close $f; "
               "regexp {uniaxialMaterial Concrete01 " + t + " [^\r\n]*} $text line; "
               "wipe; model basic -ndm 1 -ndf 1; eval $line; node 1 0; node 2 0; fix 1 1; "
               "element zeroLength 1 1 2 -mat " + t + " -dir 1; timeSeries Linear 1; "
               "pattern Plain 1 1 {load 2 1}; constraints Plain; numberer Plain; "
               "system BandGeneral; test NormDispIncr 1e-12 50; algorithm Newton; "
               "integrator DisplacementControl 2 1 " + formatE(strain / 20, 10) + "; "
               "analysis Static; analyze 20; getTime";
    };
    // The same in Python: the line of the material in script.py, run in a model of its own.
    const std::vector<std::string> pythonStress = {
        "def kavrinStressAt(tag, step):",
        "    start = \"ops.uniaxialMaterial('Concrete01', %d,\" % tag",
        "    line = next(l for l in open('script.py') if l.startswith(start))",
        "    ops.wipe()",
        "    ops.model('basic', '-ndm', 1, '-ndf', 1)",
        "    exec(line)",
        "    ops.node(1, 0.0)",
        "    ops.node(2, 0.0)",
        "    ops.fix(1, 1)",
        "    ops.element('zeroLength', 1, 1, 2, '-mat', tag, '-dir', 1)",
        "    ops.timeSeries('Linear', 1)",
        "    ops.pattern('Plain', 1, 1)",
        "    ops.load(2, 1.0)",
        "    ops.constraints('Plain')",
        "    ops.numberer('Plain')",
        "    ops.system('BandGeneral')",
        "    ops.test('NormDispIncr', 1e-12, 50)",
        "    ops.algorithm('Newton')",
        "    ops.integrator('DisplacementControl', 2, 1, step)",
        "    ops.analysis('Static')",
        "    ops.analyze(20)",
        "    return ops.getTime()",
    };
    auto add = [&](const std::string& what, int tag, double strain, const std::string& closedForm,
                   double expected) {
        cases.push_back({group, what, "rc_sections.s2k", run, stressAt(tag, strain), closedForm,
                         expected, 5e-3, {}});
        cases.back().python = "kavrinStressAt(" + std::to_string(tag) + ", " +
                              formatE(strain / 20, 10) + ")";
        cases.back().pythonExtra = pythonStress;
    };
    add("rectangle 400 x 400, 4 legs each way: stress at εcc", 1203, -ecc,
        "−f'cc = −f'co(−1.254 + 2.254√(1 + 7.94 f'l/f'co) − 2 f'l/f'co), εcc = "
        "εco(1 + 5(f'cc/f'co − 1))",
        -fcc);
    add("rectangle: stress at εcc/2", 1203, -ecc / 2, "−0.75 f'cc", -0.75 * fcc);
    add("circle 500 with a spiral: stress at εcc", 1204, -eccC,
        "−f'cc, ke = (1 − s'/2ds)/(1 − ρcc)", -fccC);
    add("circle: stress at εcc/2", 1204, -eccC / 2, "−0.75 f'cc", -0.75 * fccC);

    // The same column bent under 0.3 f'c Ag: with the core confined the moment holds on past
    // the crushing of the cover; with the core of the cover's concrete it falls away.
    const auto column = [&](const char* core) {
        return plus(plus(kConcrete01, options({"--material", "B500:TY=2", "--material",
                                               "B500:Fy=500", "--material", "B500:b=0.01"})),
                    options({"--section", std::string("NCONF:CORE_MAT=") + core, "--section",
                             "NCONF:FX=10", "--section", "NCONF:FY=10", "--section", "NCONF:NX=4",
                             "--section", "NCONF:NY=2", "--section", "NCONF:ASX=1256.636",
                             "--section", "NCONF:ASY=628.318", "--section", "NCONF:AS1=60",
                             "--section", "NCONF:HOOP_AREA=78.54", "--section", "NCONF:HOOP_S=75",
                             "--section", "NCONF:HOOP_FY=420", "--section", "NCONF:HOOP_LEGS_2=4",
                             "--section", "NCONF:HOOP_LEGS_3=4", "--axial", "-1.44E6",
                             "--max-curvature", "2E-4", "--steps", "100"}));
    };
    const std::string bent = "Concrete columns bent under 0.3 f'c·Ag to a curvature of 2E-4/mm";
    cases.push_back({bent, "confined core: the last moment over the peak", "rc_sections.s2k",
                     column("-1"), "last/peak", "held: 0.9 and more", 0.9, 0, 1.0, {}, "NCONF"});
    cases.push_back({bent, "unconfined core: the last moment over the peak", "rc_sections.s2k",
                     column("0"), "last/peak", "falls away: below 0.75", 0, 0, 0.75, {},
                     "NCONF"});
}

void addReinforcedBeamCases(std::vector<VerificationCase>& cases) {
    // NBEAM 300 wide, 500 deep, three bars of 20 mm at 50 from the bottom face and none on top;
    // B500 elastic-plastic, C30 of Concrete01 (Ec = 2 f'c / εc0 = 30000). The cracked section
    // takes the concrete as linear, which at the bars' yield it nearly is (a strain of 0.0009).
    const double b = 300, d = 450, As = 3 * 314.159, fy = 500, fc = 30;
    const double n = Es / 30000, rho = As / (b * d);
    const double k = std::sqrt(2 * rho * n + (rho * n) * (rho * n)) - rho * n;
    const double My = As * fy * (1 - k / 3) * d;
    const double a = As * fy / (0.85 * fc * b), Mn = As * fy * (d - a / 2);
    const auto run = plus(
        plus(kConcrete01, options({"--material", "B500:TY=2", "--material", "B500:Fy=500",
                                   "--material", "B500:b=0"})),
        options({"--section", "NBEAM:FIBTY=1", "--section", "NBEAM:NX=0", "--section",
                 "NBEAM:NY=3", "--section", "NBEAM:ASY=942.478", "--section", "NBEAM:AS1=50",
                 "--section", "NBEAM:FX=2", "--section", "NBEAM:FY=50", "--max-curvature",
                 "6E-5", "--steps", "120"}));
    const std::string group = "Reinforced concrete beam 300 x 500, three bars of 20 mm";
    cases.push_back({group, "yield moment", "rc_sections.s2k", run, "yield",
                     "As·fy·j·d of the cracked section, k = √(2ρn + (ρn)²) − ρn, j = 1 − k/3", My,
                     5e-2, {}, {}, "NBEAM"});
    cases.push_back({group, "largest moment", "rc_sections.s2k", run, "peak",
                     "As·fy·(d − a/2), a = As·fy/(0.85 f'c b)", Mn, 5e-2, {}, {}, "NBEAM"});
}

}  // namespace

void addSectionCases(std::vector<VerificationCase>& cases) {
    addSteelShapeCases(cases);
    addSteelMemberCases(cases);
    addConfinementCases(cases);
    addReinforcedBeamCases(cases);
}

}  // namespace kavrin::test
