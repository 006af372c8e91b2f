// Checks of the analysis settings against the model, made before the script is written: what
// would make OpenSees stop or do nothing useful, said while it can still be changed.
#include "model/errors.h"
#include "model/number_format.h"
#include "model/type_rules.h"
#include "tcl/script_writer.h"

namespace kavrin {

namespace {

void checkControlNode(ScriptWriter& w) {
    const Model& model = w.model;
    const Settings& s = w.settings;
    const std::string node = std::to_string(s.CTRL_NODE);
    if (!model.NODES.contains(s.CTRL_NODE)) {
        w.warn("control node " + node + " is not a node of the model (it has " +
               std::to_string(model.NNODE()) + " nodes)");
        return;
    }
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
        checkLoadCase(w, "ANA_LVEC", w.settings.ANA_LVEC);
        checkControlNode(w);
        noteTarget(w);
    }
    if (type == MULTIPLE_SUPPORT) checkMultipleSupportNodes(w);
}

}  // namespace kavrin
