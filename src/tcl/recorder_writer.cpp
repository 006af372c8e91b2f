// Recorders: node displacements, element forces, section deformations and mode shapes, in files
// of at most 100 nodes or elements each (named in model/recorder_groups.h).
#include "model/recorder_groups.h"
#include "model/type_rules.h"
#include "tcl/script_writer.h"

namespace kavrin {

namespace {

// Analyses that record a step before any eigen call (the static ones, and the gravity part
// before a time history): a mode-shape recorder then finds no modes and stops the run.
bool recordsBeforeModes(int type) {
    return usesLoadControl(type) || usesDisplacementControl(type);
}

void nodeDisplacements(ScriptWriter& w, const std::vector<RecorderGroup>& groups) {
    switch (w.settings.REC_FILE_MODE) {
        case 0:
            for (const RecorderGroup& g : groups)
                w.add("recorder Node -file %s -time -nodeRange %D %D -dof 1 2 3 disp",
                      {nodeFileName(g.number), g.first, g.last});
            break;
        case 1:
            w.add("recorder Node -file %s -time -nodeRange %D %D -dof 1 2 3 disp",
                  {kAllNodesFileName, 1, w.model.NNODE()});
            break;
        default:
            unknownSettingCode("REC_FILE_MODE", w.settings.REC_FILE_MODE);
    }
}

}  // namespace

void GEN_RECORDER(ScriptWriter& w) {
    const Model& model = w.model;
    const Settings& settings = w.settings;
    w.add("puts \"recorder\"");
    const std::vector<RecorderGroup> nodes = nodeGroups(model.NNODE());
    const std::vector<RecorderGroup> elements = elementGroups(model.NFRAME());

    if (settings.REC_NODE_DISP != 0) nodeDisplacements(w, nodes);
    if (settings.REC_ELE_FORCE != 0)
        for (const RecorderGroup& g : elements)
            w.add("recorder Element -file %s -time -eleRange %D %D localForce",
                  {elementForceFileName(g.number), g.first, g.last});
    if (settings.REC_SEC_DEFORM != 0) {
        for (const RecorderGroup& g : elements)
            w.add("recorder Element -file %s -time -eleRange %D %D section 1 deformation",
                  {firstSectionFileName(g.number), g.first, g.last});
        for (const RecorderGroup& g : elements)
            w.add("recorder Element -file %s -time -eleRange %D %D section %d deformation",
                  {lastSectionFileName(g.number), g.first, g.last, settings.NUM_INTGR_PTS});
        // A beam with hinges has six sections whatever NUM_INTGR_PTS says: its hinge at end J is
        // section 6, recorded on its own for the beams with hinges of each group.
        for (const RecorderGroup& g : elements) {
            std::string hinged;
            for (int f = g.first; f <= g.last; ++f)
                if (model.SECTIONS.atOrZero(model.FRAMES[f].SECNUM).TY == BEAM_WITH_HINGE)
                    hinged += (hinged.empty() ? "" : " ") + std::to_string(f);
            if (!hinged.empty())
                w.add("recorder Element -file %s -time -ele %s section 6 deformation",
                      {hingeSectionFileName(g.number), hinged});
        }
    }
    if (settings.REC_MODAL != 0 && w.modes >= 1 && !nodes.empty()) {
        if (recordsBeforeModes(settings.ANA_TYPE)) {
            w.warn("mode shape recorders left out: this analysis computes no modes");
            return;
        }
        for (int m = 1; m <= w.modes; ++m)
            for (const RecorderGroup& g : nodes)
                w.add("recorder Node -file %s -time -nodeRange %D %D -dof 1 2 3 \"eigen %D\"",
                      {modeShapeFileName(m, g.number), g.first, g.last, m});
    }
}

}  // namespace kavrin
