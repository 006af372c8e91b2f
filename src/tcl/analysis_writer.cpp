// Load patterns and the analysis sequence of each analysis type. The fixed templates keep their
// leading, trailing and doubled blanks in Tcl: they are part of the lines.
#include "model/recorder_groups.h"
#include "tcl/frame_loads.h"
#include "tcl/rayleigh_stiffness.h"
#include "tcl/script_writer.h"

#include <algorithm>

namespace kavrin {

namespace {

// After "set period", which names the file the curves read: the eigenvalues on one line, after a
// blank.
const char* const MODAL_TAIL[] = {
    "set Periods [open $period \"w\"]",
    "puts $Periods \" $lambda\"",
    "close $Periods",
};
const char* const MODAL_TAIL_PY[] = {
    "with open(period, 'w') as Periods:",
    "    Periods.write(' ' + ' '.join(str(value) for value in eigenvalues) + '\\n')",
};

// Rayleigh damping between the lines that compute modes I and J and the ones that fit the
// stiffness part.
const char* const RAYLEIGH_FACTORS[] = {
    "set lambdaI [lindex $lambdaN [expr $nEigenI-1]];",
    "set lambdaJ [lindex $lambdaN [expr $nEigenJ-1]];",
    "set omegaI [expr pow($lambdaI,0.5)]; ",
    "set omegaJ [expr pow($lambdaJ,0.5)];",
    "set alphaM [expr $xDamp*(2*$omegaI*$omegaJ)/($omegaI+$omegaJ)]; ",
};
const char* const RAYLEIGH_FACTORS_PY[] = {
    "lambdaI = lambdaN[nEigenI - 1]",
    "lambdaJ = lambdaN[nEigenJ - 1]",
    "omegaI = lambdaI ** 0.5",
    "omegaJ = lambdaJ ** 0.5",
    "alphaM = xDamp * (2 * omegaI * omegaJ) / (omegaI + omegaJ)",
};

// After the lines that name the record, its direction, factor and time step (lists of one).
const char* const GROUND_ACCELERATION_LOOP[] = {
    "foreach GMdirection $iGMdirection GMfile $iGMfile GMfact $iGMfact { ",
    "incr IDloadTag; ",
    "set GMfatt [expr 1*$iGMfact];  ",
    "timeSeries Path $IDloadTag -dt $dt -filePath $iGMfile -factor $GMfatt;",
    "pattern UniformExcitation  $IDloadTag  $GMdirection -accel  $IDloadTag; ",
    "}  ",
    "  ",
};
const char* const GROUND_ACCELERATION_LOOP_PY[] = {
    "for GMdirection, GMfile, GMfact in zip(iGMdirection, iGMfile, iGMfact):",
    "    IDloadTag += 1",
    "    GMfatt = 1 * GMfact",
    "    ops.timeSeries('Path', IDloadTag, '-dt', dt, '-filePath', GMfile, '-factor', GMfatt)",
    "    ops.pattern('UniformExcitation', IDloadTag, GMdirection, '-accel', IDloadTag)",
    "",
};

// Before the line that runs the record's steps.
const char* const TRANSIENT[] = {
    "constraints Transformation; ", "numberer Plain;  ", "system UmfPack; ",
    "test EnergyIncr 1.0e-4 200; ", "algorithm Newton ", "integrator Newmark 0.5 0.25 ",
    "analysis Transient",
};

// The two support displacement records of the multiple-support template.
const char* const MULTIPLE_SUPPORT_RECORDS[] = {
    "set iGMfile \"DM1X.txt\"; ",
    "set iGMfact \"1\";",
    "set dt 0.02;",
    "timeSeries Path 1 -dt $dt -filePath $iGMfile -factor $iGMfact;",
    "  ",
    "set iGMfile \"DM1X.txt\";",
    "set iGMfact \"1\";",
    "set dt 0.02; ",
    "timeSeries Path 2 -dt $dt -filePath $iGMfile -factor $iGMfact;",
    "  ",
};
const char* const MULTIPLE_SUPPORT_RECORDS_PY[] = {
    "iGMfile = 'DM1X.txt'",
    "iGMfact = 1",
    "dt = 0.02",
    "ops.timeSeries('Path', 1, '-dt', dt, '-filePath', iGMfile, '-factor', iGMfact)",
    "",
    "iGMfile = 'DM1X.txt'",
    "iGMfact = 1",
    "dt = 0.02",
    "ops.timeSeries('Path', 2, '-dt', dt, '-filePath', iGMfile, '-factor', iGMfact)",
    "",
};

// Its patterns and analysis: nodes 1 and 3 follow record 1, nodes 2 and 4 record 2, along X.
const char* const MULTIPLE_SUPPORT_LINES[] = {
    "pattern MultiSupport  1   { ",
    "    groundMotion 1 Plain -disp 1",
    "    imposedMotion 1 1 1  ",
    "    imposedMotion 3 1 1  ",
    " }",
    "pattern MultiSupport  2   {",
    "    groundMotion 2 Plain -disp 2",
    "    imposedMotion 2 1 2 ",
    "    imposedMotion 4 1 2 ",
    " }",
    "  ",
    "constraints Transformation;",
    "numberer Plain; ",
    "system UmfPack;  ",
    "test EnergyIncr 1.0e-4 200; ",
    "algorithm Newton ",
    "integrator Newmark 0.5 0.25",
    "analysis Transient",
    "analyze 1000 0.02 ",
};

template <size_t N>
void addAll(ScriptWriter& w, const char* const (&lines)[N]) {
    for (const char* line : lines)
        w.add(line);
}

// A case name shown in a comment line. Tcl continues a comment whose line ends in an odd run of
// backslashes onto the next line, which would swallow the pattern line: one is dropped.
std::string commentSafe(std::string name) {
    size_t run = 0;
    while (run < name.size() && name[name.size() - 1 - run] == '\\')
        ++run;
    if (run % 2 == 1) name.pop_back();
    return name;
}

// A load along a global axis, split along the element's local axes (a component that vanishes is
// an exact 0, so that a horizontal beam loaded along Z keeps the line of a local 2 load).
void writeGlobalBeamLoad(const ScriptWriter& w, LineBlock& out, const TLOAD& load) {
    const std::optional<BeamUniformLoad> split = eleLoadOf(w.model, load);
    if (!split) return;
    const BeamUniformLoad& u = *split;
    std::string line = "eleLoad -ele ";
    appendInt(line, load.NUM);
    line += " -type -beamUniform";
    for (double component : {u.Wy, u.Wz, u.Wx}) {
        line += ' ';
        if (component == 0)
            line += '0';
        else
            appendE(line, component, w.digits);
    }
    out.add(line);
}

void writeLoad(const ScriptWriter& w, LineBlock& out, const TLOAD& load) {
    if (load.TY == 1) {
        if (!w.isSolidNode(load.NUM)) {
            out.add("load %D %E %E %E %E %E %E",
                    {load.NUM, load.F1, load.F2, load.F3, load.F4, load.F5, load.F6});
            return;
        }
        out.add("load %D %E %E %E", {load.NUM, load.F1, load.F2, load.F3});
        if (load.F4 != 0 || load.F5 != 0 || load.F6 != 0)
            out.warn("node " + std::to_string(load.NUM) +
                     " belongs to solids only and has no rotations: its load moments are left out");
    } else if (load.TY == 2 && load.GDIR != 0) {
        writeGlobalBeamLoad(w, out, load);
    } else if (load.TY == 2) {
        if (load.DIR == 1)
            out.add("eleLoad -ele %D -type -beamUniform 0 0 %E", {load.NUM, load.F1});
        if (load.DIR == 2)
            out.add("eleLoad -ele %D -type -beamUniform 0 %E 0", {load.NUM, load.F1});
        if (load.DIR == 3)
            out.add("eleLoad -ele %D -type -beamUniform %E 0 0", {load.NUM, -load.F1});
    }
}

void loadPattern(ScriptWriter& w, int c) {
    const Model& model = w.model;
    // A number that names no case matches no load, not even those read before the first case.
    const bool named = c >= 1 && c <= model.NLOADCASE();
    const std::string& name = model.loadCaseName(c);
    w.add("## Load Case = %s", {commentSafe(name)});
    openPlainPattern(w, c, "Linear");
    if (named)
        w.addInParts(1, model.NLOAD(), [&](LineBlock& out, int l) {
            if (model.LOADS[l].LCASE == name) writeLoad(w, out, model.LOADS[l]);
        });
    closePattern(w);
}

// OpenSeesPy keeps the constraint handler of an analysis it has made, and says so when another is
// given: a later analysis of a Python script starts anew, as the Tcl one gets its handler anew.
void beginAnalysis(ScriptWriter& w) {
    if (w.python() && w.analysisDefined) w.add("wipeAnalysis");
    w.analysisDefined = true;
}

void staticSolution(ScriptWriter& w) {
    w.add("puts \"analysis\"");
    beginAnalysis(w);
    // The plain handler ignores rigid diaphragms; the transformation handler enforces them.
    w.add(w.wroteRigidDiaphragm ? "constraints Transformation" : "constraints Plain");
    w.add("numberer Plain");
    w.add("system BandGeneral");
    w.add("test EnergyIncr 1.0e-6 200");
    w.add("algorithm Newton");
}

// A gravity phase that another analysis follows keeps its step count: the result readers take
// its steps for the gravity steps (ANA_NSTEP), so a failing step is not divided.
void loadControl(ScriptWriter& w, bool divisible) {
    const double increment = w.settings.ANA_LFACTOR / w.settings.ANA_NSTEP;
    staticSolution(w);
    w.add("integrator LoadControl %E", {increment});
    w.add("analysis Static");
    if (!w.stepLoop) {
        w.add("analyze %d", {w.settings.ANA_NSTEP});
        return;
    }
    StepDivision division;
    if (divisible) division = {std::nullopt, "integrator LoadControl", increment};
    addSteps(w, w.settings.ANA_NSTEP, division);
}

void displacementControl(ScriptWriter& w) {
    const Settings& s = w.settings;
    staticSolution(w);
    w.add("integrator DisplacementControl %d %d %E", {s.CTRL_NODE, s.CTRL_DOF, s.CTRL_DISP});
    w.add("analysis Static");
    if (!w.stepLoop) {
        w.add("analyze %d", {s.DISP_NSTEP});
        return;
    }
    addSteps(w, s.DISP_NSTEP,
             {std::nullopt,
              formatPattern("integrator DisplacementControl %d %d", {s.CTRL_NODE, s.CTRL_DOF}),
              s.CTRL_DISP});
}

// The last line of a transient analysis: all steps at once, or through the step loop.
void transientSteps(ScriptWriter& w, long long steps, double dt) {
    if (w.stepLoop)
        addSteps(w, steps, {dt, {}, 0});
    else
        w.add("analyze %D %G", {steps, dt});
}

void modal(ScriptWriter& w) {
    const int modes = w.modes;
    w.addCode({"set numModes %d", "numModes = %d"}, {modes});
    w.addCode(usesDenseEigenSolver(w, modes)
                  ? Code{"set lambda [eigen -fullGenLapack $numModes]",
                         "eigenvalues = ops.eigen('-fullGenLapack', numModes)"}
                  : Code{"set lambda [eigen  $numModes]", "eigenvalues = ops.eigen(numModes)"});
    w.addCode({"set period \"%s\"", "period = '%s'"}, {kPeriodsFileName});
    w.addCode({MODAL_TAIL, MODAL_TAIL_PY});
    // Periods, participation factors and effective masses per direction, for the Curves window.
    w.add("modalProperties -file \"%s\"", {kModalPropertiesFileName});
    w.add("record");
}

// The stiffness part K (kRayleighStiffness), and the rayleigh line that gives it to its
// stiffness: its factor K + 1, the others 0.
void rayleighStiffness(ScriptWriter& w, int k) {
    const std::string variable = kRayleighStiffness[k].variable;
    w.addCode({"set %s [expr 2.*$xDamp/($omegaI+$omegaJ)];   ",
               "%s = 2. * xDamp / (omegaI + omegaJ)"},
              {variable});
    std::string factors[3] = {"0", "0", "0"};
    factors[k] = w.python() ? variable : "$" + variable;
    w.addCode({"rayleigh $alphaM %s %s %s  ", "ops.rayleigh(alphaM, %s, %s, %s)"},
              {factors[0], factors[1], factors[2]});
}

// The damping of the time histories, from the DAMP_* settings (checked against the modes the
// masses give before anything was written).
void damping(ScriptWriter& w) {
    const Settings& s = w.settings;
    w.addCode({" ", ""});
    w.addCode({"set xDamp %G;", "xDamp = %G"}, {s.DAMP_RATIO});
    switch (s.DAMP_TYPE) {
        case 1: {
            w.addCode({"set nEigenI %d;", "nEigenI = %d"}, {s.DAMP_MODE_I});
            w.addCode({"set nEigenJ %d;", "nEigenJ = %d"}, {s.DAMP_MODE_J});
            w.addCode(usesDenseEigenSolver(w, s.DAMP_MODE_J)
                          ? Code{"set lambdaN [eigen -fullGenLapack [expr $nEigenJ]];",
                                 "lambdaN = ops.eigen('-fullGenLapack', nEigenJ)"}
                          : Code{"set lambdaN [eigen [expr $nEigenJ]];",
                                 "lambdaN = ops.eigen(nEigenJ)"});
            w.addCode({RAYLEIGH_FACTORS, RAYLEIGH_FACTORS_PY});
            if (s.DAMP_STIFFNESS < 1 || s.DAMP_STIFFNESS > 3)
                unknownSettingCode("DAMP_STIFFNESS", s.DAMP_STIFFNESS);
            rayleighStiffness(w, s.DAMP_STIFFNESS - 1);
            break;
        }
        case 2:
            // modalDamping damps the modes of the eigen call before it.
            w.addCode({"set nModes %d;", "nModes = %d"}, {s.DAMP_MODES});
            w.addCode(usesDenseEigenSolver(w, s.DAMP_MODES)
                          ? Code{"set lambdaN [eigen -fullGenLapack $nModes];",
                                 "lambdaN = ops.eigen('-fullGenLapack', nModes)"}
                          : Code{"set lambdaN [eigen $nModes];", "lambdaN = ops.eigen(nModes)"});
            w.addCode({"modalDamping $xDamp", "ops.modalDamping(xDamp)"});
            break;
        default:
            unknownSettingCode("DAMP_TYPE", s.DAMP_TYPE);
    }
    w.addCode({"  ", ""});
}

// The record's values go beside the script unless the script names a file the user provides.
void timeHistory(ScriptWriter& w) {
    const RecordPlan& record = w.record;
    for (const std::string& note : record.notes)
        w.warn(note);
    if (record.copied)
        w.addBesideFile({record.scriptName, std::move(w.record.copy), record.source});
    damping(w);
    // The record's name stands in Tcl's quotes as it is (record_plan.cpp); a record named where
    // it is may hold an apostrophe, which Python's string escapes.
    w.addCode({"set IDloadTag 1001;", "IDloadTag = 1001"});
    w.addCode({"set iGMfile \"%s\";", "iGMfile = [%s]"},
              {w.python() ? pythonString(record.scriptName) : record.scriptName});
    w.addCode({"set iGMdirection \"%D\"; ", "iGMdirection = [%D]"}, {record.direction});
    w.addCode({"set iGMfact \"%G\";  ", "iGMfact = [%G]"}, {record.factor});
    w.addCode({"set dt %G;   ", "dt = %G"}, {record.dt});
    w.addCode({GROUND_ACCELERATION_LOOP, GROUND_ACCELERATION_LOOP_PY});
    beginAnalysis(w);
    addAll(w, TRANSIENT);
    transientSteps(w, record.steps, record.dt);
}

void multipleSupport(ScriptWriter& w) {
    damping(w);
    w.addCode({MULTIPLE_SUPPORT_RECORDS, MULTIPLE_SUPPORT_RECORDS_PY});
    if (!w.stepLoop) {
        addAll(w, MULTIPLE_SUPPORT_LINES);
        return;
    }
    // The template's last line runs its 1000 steps of 0.02 at once.
    for (size_t k = 0; k + 1 < std::size(MULTIPLE_SUPPORT_LINES); ++k)
        w.add(MULTIPLE_SUPPORT_LINES[k]);
    transientSteps(w, 1000, 0.02);
}

}  // namespace

void openPlainPattern(ScriptWriter& w, long long tag, const char* series) {
    if (w.python()) {
        w.add("timeSeries %s %D", {series, tag});
        w.add("pattern Plain %D %D", {tag, tag});
    } else {
        w.add("pattern Plain %D %s {", {tag, series});
    }
}

void closePattern(ScriptWriter& w) {
    w.add("}");
}

void GEN_ANALYSIS(ScriptWriter& w) {
    const Settings& s = w.settings;
    if (w.stepLoop && s.ANA_TYPE != MODAL_ANALYSIS) addStepProcedures(w);
    switch (s.ANA_TYPE) {
        case SINGLE_LOAD_CONTROL:
            w.add("puts \"loading\"");
            loadPattern(w, s.ANA_LCASE);
            loadControl(w, true);
            break;
        case SINGLE_DISPLACEMENT_CONTROL:
            w.add("puts \"loading\"");
            loadPattern(w, s.ANA_LVEC);
            displacementControl(w);
            break;
        case GRAVITY_PUSHOVER:
            w.add("puts \"gravity\"");
            loadPattern(w, s.ANA_LCASE);
            loadControl(w, false);
            // Gravity stays at its full value while the pushover drives the load factor.
            w.add("loadConst -time 0.0");
            w.add("puts \"pushover\"");
            loadPattern(w, s.ANA_LVEC);
            displacementControl(w);
            break;
        case MODAL_ANALYSIS:
            modal(w);
            break;
        case TIME_HISTORY:
            timeHistory(w);
            break;
        case GRAVITY_TIME_HISTORY:
            w.add("puts \"gravity\"");
            loadPattern(w, s.ANA_LCASE);
            loadControl(w, false);
            w.add("loadConst -time 0.0");
            timeHistory(w);
            break;
        case MULTIPLE_SUPPORT:
            multipleSupport(w);
            break;
        default:
            unknownSettingCode("ANA_TYPE", s.ANA_TYPE);
    }
}

}  // namespace kavrin
