// Load patterns and the analysis sequence of each analysis type. The fixed templates keep their
// leading, trailing and doubled blanks: they are part of the lines.
#include "model/recorder_groups.h"
#include "tcl/frame_loads.h"
#include "tcl/script_writer.h"

#include <algorithm>

namespace kavrin {

namespace {

// After "set period", which names the file the curves read.
const char* const MODAL_TAIL[] = {
    "set Periods [open $period \"w\"]",
    "puts $Periods \" $lambda\"",
    "close $Periods",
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

// The stiffness part by DAMP_STIFFNESS, and the rayleigh line that gives it to the current, the
// initial or the last committed stiffness.
const char* const RAYLEIGH_STIFFNESS[][2] = {
    {"set betaKcurr [expr 2.*$xDamp/($omegaI+$omegaJ)];   ", "rayleigh $alphaM $betaKcurr 0 0  "},
    {"set betaKinit [expr 2.*$xDamp/($omegaI+$omegaJ)];   ", "rayleigh $alphaM 0 $betaKinit 0  "},
    {"set betaKcomm [expr 2.*$xDamp/($omegaI+$omegaJ)];   ", "rayleigh $alphaM 0 0 $betaKcomm  "},
};

// After the lines that name the record, its direction, factor and time step.
const char* const GROUND_ACCELERATION_LOOP[] = {
    "foreach GMdirection $iGMdirection GMfile $iGMfile GMfact $iGMfact { ",
    "incr IDloadTag; ",
    "set GMfatt [expr 1*$iGMfact];  ",
    "timeSeries Path $IDloadTag -dt $dt -filePath $iGMfile -factor $GMfatt;",
    "pattern UniformExcitation  $IDloadTag  $GMdirection -accel  $IDloadTag; ",
    "}  ",
    "  ",
};

// Before the line that runs the record's steps.
const char* const TRANSIENT[] = {
    "constraints Transformation; ", "numberer Plain;  ", "system UmfPack; ",
    "test EnergyIncr 1.0e-4 200; ", "algorithm Newton ", "integrator Newmark 0.5 0.25 ",
    "analysis Transient",
};

const char* const MULTIPLE_SUPPORT_LINES[] = {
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
    w.add("pattern Plain %D Linear {", {c});
    if (named)
        w.addInParts(1, model.NLOAD(), [&](LineBlock& out, int l) {
            if (model.LOADS[l].LCASE == name) writeLoad(w, out, model.LOADS[l]);
        });
    w.add("}");
}

void staticSolution(ScriptWriter& w) {
    w.add("puts \"analysis\"");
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
    w.add("set numModes %d", {modes});
    w.add(usesDenseEigenSolver(w, modes) ? "set lambda [eigen -fullGenLapack $numModes]"
                                         : "set lambda [eigen  $numModes]");
    w.add("set period \"%s\"", {kPeriodsFileName});
    addAll(w, MODAL_TAIL);
    // Periods, participation factors and effective masses per direction, for the Curves window.
    w.add("modalProperties -file \"%s\"", {kModalPropertiesFileName});
    w.add("record");
}

// The damping of the time histories, from the DAMP_* settings (checked against the modes the
// masses give before anything was written).
void damping(ScriptWriter& w) {
    const Settings& s = w.settings;
    w.add(" ");
    w.add("set xDamp %G;", {s.DAMP_RATIO});
    switch (s.DAMP_TYPE) {
        case 1: {
            w.add("set nEigenI %d;", {s.DAMP_MODE_I});
            w.add("set nEigenJ %d;", {s.DAMP_MODE_J});
            w.add(usesDenseEigenSolver(w, s.DAMP_MODE_J)
                      ? "set lambdaN [eigen -fullGenLapack [expr $nEigenJ]];"
                      : "set lambdaN [eigen [expr $nEigenJ]];");
            addAll(w, RAYLEIGH_FACTORS);
            if (s.DAMP_STIFFNESS < 1 || s.DAMP_STIFFNESS > 3)
                unknownSettingCode("DAMP_STIFFNESS", s.DAMP_STIFFNESS);
            for (const char* line : RAYLEIGH_STIFFNESS[s.DAMP_STIFFNESS - 1])
                w.add(line);
            break;
        }
        case 2:
            // modalDamping damps the modes of the eigen call before it.
            w.add("set nModes %d;", {s.DAMP_MODES});
            w.add(usesDenseEigenSolver(w, s.DAMP_MODES) ? "set lambdaN [eigen -fullGenLapack $nModes];"
                                                        : "set lambdaN [eigen $nModes];");
            w.add("modalDamping $xDamp");
            break;
        default:
            unknownSettingCode("DAMP_TYPE", s.DAMP_TYPE);
    }
    w.add("  ");
}

// The record's values go beside the script unless the script names a file the user provides.
void timeHistory(ScriptWriter& w) {
    const RecordPlan& record = w.record;
    for (const std::string& note : record.notes)
        w.warn(note);
    if (record.copied)
        w.addBesideFile({record.scriptName, std::move(w.record.copy), record.source});
    damping(w);
    w.add("set IDloadTag 1001;");
    w.add("set iGMfile \"%s\";", {record.scriptName});
    w.add("set iGMdirection \"%D\"; ", {record.direction});
    w.add("set iGMfact \"%G\";  ", {record.factor});
    w.add("set dt %G;   ", {record.dt});
    addAll(w, GROUND_ACCELERATION_LOOP);
    addAll(w, TRANSIENT);
    transientSteps(w, record.steps, record.dt);
}

void multipleSupport(ScriptWriter& w) {
    damping(w);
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
