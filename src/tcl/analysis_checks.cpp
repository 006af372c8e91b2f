// Checks of the analysis settings against the model, made before the script is written: what
// would make OpenSees stop or do nothing useful, said while it can still be changed.
#include "tcl/analysis_checks.h"

#include "model/diaphragm_ties.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/type_rules.h"
#include "tcl/frame_loads.h"
#include "tcl/script_writer.h"

#include <cmath>

namespace kavrin {

namespace {

// Whether load L pushes along freedom DOF (1..6: along X, Y, Z, about X, Y, Z): with a force
// along that axis, or for a rotation with a moment about it or a force across it.
bool pushesAlong(const Model& model, const TLOAD& load, int dof) {
    std::array<double, 6> f{};
    if (load.TY == 1) {
        f = {load.F1, load.F2, load.F3, load.F4, load.F5, load.F6};
    } else if (load.TY == 2) {
        const auto w = globalLoadOf(model, load);
        if (!w) return false;
        f = {(*w)[0], (*w)[1], (*w)[2], 0, 0, 0};
    }
    if (dof <= 3) return f[size_t(dof - 1)] != 0;
    const size_t axis = size_t(dof - 4);
    if (f[3 + axis] != 0) return true;
    for (size_t k = 0; k < 3; ++k)
        if (k != axis && f[k] != 0) return true;
    return false;
}

}  // namespace

std::optional<SettingProblem> analysisProblem(const Model& model, const Settings& s) {
    if (!usesDisplacementControl(s.ANA_TYPE)) return std::nullopt;
    const std::string vector = "ANA_LVEC = " + std::to_string(s.ANA_LVEC);
    if (s.ANA_LVEC < 1 || s.ANA_LVEC > model.NLOADCASE())
        return SettingProblem{
            "ANA_LVEC", "load vector " + vector + " names no load case of the model " +
                            (model.NLOADCASE() == 0
                                 ? std::string("(it has none)")
                                 : "(it has " + std::to_string(model.NLOADCASE()) + ")")};
    if (!model.NODES.contains(s.CTRL_NODE))
        return SettingProblem{"CTRL_NODE", "control node " + std::to_string(s.CTRL_NODE) +
                                                " is not a node of the model (it has " +
                                                std::to_string(model.NNODE()) + " nodes)"};
    // OpenSees's integrator finds no equation of its own for a freedom a diaphragm ties.
    const int master = diaphragmMasterOf(model)[size_t(s.CTRL_NODE)];
    if (master != 0 && tiedByDiaphragm(s.CTRL_DOF))
        return SettingProblem{"CTRL_NODE", "control node " + std::to_string(s.CTRL_NODE) +
                                               " follows the master of its rigid diaphragm in "
                                               "direction " + std::to_string(s.CTRL_DOF) +
                                               ", which displacement control cannot drive: "
                                               "control its master, node " +
                                               std::to_string(master)};
    const std::string& name = model.loadCaseName(s.ANA_LVEC);
    // Both patterns would take the case's number as their tag.
    if (s.ANA_TYPE == GRAVITY_PUSHOVER && s.ANA_LCASE == s.ANA_LVEC)
        return SettingProblem{"ANA_LVEC", "gravity (ANA_LCASE) and pushover (ANA_LVEC) both use "
                                           "load case " + name + ": OpenSees rejects the second "
                                           "pattern of the same tag"};
    for (int l = 1; l <= model.NLOAD(); ++l)
        if (model.LOADS[l].LCASE == name && pushesAlong(model, model.LOADS[l], s.CTRL_DOF))
            return std::nullopt;
    return SettingProblem{"ANA_LVEC", "load case " + name + " (" + vector +
                                           ") has no load along direction " +
                                           std::to_string(s.CTRL_DOF) +
                                           " (CTRL_DOF) to push control node " +
                                           std::to_string(s.CTRL_NODE) + " with"};
}

namespace {

void checkControlNode(ScriptWriter& w) {
    const Model& model = w.model;
    const Settings& s = w.settings;
    const std::string node = std::to_string(s.CTRL_NODE);
    if (model.NODES[s.CTRL_NODE].FIX[size_t(s.CTRL_DOF)] != 0)
        w.warn("control node " + node + " is restrained in direction " +
               std::to_string(s.CTRL_DOF) + ": displacement control cannot move it");
}

void checkLoadCase(ScriptWriter& w, const char* setting, int c) {
    const Model& model = w.model;
    const std::string named = std::string(setting) + " = " + std::to_string(c);
    if (c < 1 || c > model.NLOADCASE()) {
        w.warn("load case " + named + " names no load case of the model (it has " +
               std::to_string(model.NLOADCASE()) + ")");
        return;
    }
    const std::string& name = model.loadCaseName(c);
    for (int l = 1; l <= model.NLOAD(); ++l) {
        const TLOAD& load = model.LOADS[l];
        if ((load.TY == 1 || load.TY == 2) && load.LCASE == name) return;
    }
    w.warn("load case " + named + " (" + name + ") has no loads");
}

// The multiple-support template moves nodes 1 and 3 with one record and 2 and 4 with the other,
// in direction 1.
void checkMultipleSupportNodes(ScriptWriter& w) {
    for (int n = 1; n <= 4; ++n) {
        const std::string node = std::to_string(n);
        if (!w.model.NODES.contains(n))
            w.warn("the multiple-support template drives node " + node +
                   ", which the model does not have");
        else if (w.model.NODES[n].FIX[1] == 0)
            w.warn("the multiple-support template drives node " + node + " in U1, but node " +
                   node + " is not restrained in U1");
    }
}

// More modes than the masses give: the default eigen solver fails on them, the dense one returns
// infinite eigenvalues (and OpenSees crashes writing the modal properties). A modal analysis
// computes every mode there is instead; the damping's modes are the engineer's choice.
void checkModes(ScriptWriter& w) {
    const Settings& s = w.settings;
    w.modes = s.NUM_MODES;
    if (isModalAnalysis(s.ANA_TYPE)) {
        auto problem = modesBeyondMasses(w, "NUM_MODES", s.NUM_MODES);
        if (problem && w.massFreedoms == 0) throw CommandError(*problem);
        if (problem) {
            w.modes = w.massFreedoms;
            w.warn(*problem + ": the script computes those " + std::to_string(w.modes));
        }
    }
    if (usesDamping(s.ANA_TYPE)) {
        const auto problem = s.DAMP_TYPE == 2
                                 ? modesBeyondMasses(w, "DAMP_MODES", s.DAMP_MODES)
                                 : modesBeyondMasses(w, "DAMP_MODE_J", s.DAMP_MODE_J);
        if (problem) throw CommandError(*problem);
    }
}

// The displacement the control node reaches at the last step, so that a default too small for
// the model is seen.
void noteTarget(ScriptWriter& w) {
    const Settings& s = w.settings;
    std::string target = "pushover target: node " + std::to_string(s.CTRL_NODE) + ", direction " +
                         std::to_string(s.CTRL_DOF) + ", " +
                         formatGeneral(s.CTRL_DISP * s.DISP_NSTEP);
    if (!w.model.lengthUnit.empty()) target += " " + w.model.lengthUnit;
    w.warn(target);
}

}  // namespace

void checkAnalysis(ScriptWriter& w) {
    const int type = w.settings.ANA_TYPE;
    checkModes(w);
    if (usesLoadControl(type)) checkLoadCase(w, "ANA_LCASE", w.settings.ANA_LCASE);
    if (usesDisplacementControl(type)) {
        if (auto problem = analysisProblem(w.model, w.settings))
            throw CommandError(problem->message);
        checkControlNode(w);
        noteTarget(w);
    }
    if (type == MULTIPLE_SUPPORT) checkMultipleSupportNodes(w);
}

}  // namespace kavrin
