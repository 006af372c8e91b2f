// Recorders: node displacements, element forces, section deformations and mode shapes, in files
// of at most 100 nodes or elements each.
#include "model/recorder_groups.h"
#include "tcl/script_writer.h"

namespace kavrin {

namespace {

// Analyses that record a step before any eigen call (the static ones, and the gravity part
// before a time history): a mode-shape recorder then finds no modes and stops the run.
bool recordsBeforeModes(int type) {
    return type == SINGLE_LOAD_CONTROL || type == SINGLE_DISPLACEMENT_CONTROL ||
           type == GRAVITY_PUSHOVER || type == GRAVITY_TIME_HISTORY;
}

}  // namespace

void GEN_RECORDER(ScriptWriter& w) {
    const Model& model = w.model;
    const Settings& settings = w.settings;
    w.add("puts \"recorder\"");
    const std::vector<RecorderGroup> nodeGroups = recorderGroups(model.NNODE(), 0);
    const std::vector<RecorderGroup> elementGroups = recorderGroups(model.NFRAME(), 1);

    if (settings.REC_NODE_DISP != 0) {
        if (settings.REC_FILE_MODE == 0)
            for (const RecorderGroup& g : nodeGroups)
                w.add("recorder Node -file node%d.out -time -nodeRange %D %D -dof 1 2 3 disp",
                      {g.number, g.first, g.last});
        if (settings.REC_FILE_MODE == 1)
            w.add("recorder Node -file node_all.out -time -nodeRange %D %D -dof 1 2 3 disp",
                  {1, model.NNODE()});
    }
    if (settings.REC_ELE_FORCE != 0)
        for (const RecorderGroup& g : elementGroups)
            w.add("recorder Element -file ele%d.out -time -eleRange %D %D localForce",
                  {g.number, g.first, g.last});
    if (settings.REC_SEC_DEFORM != 0) {
        for (const RecorderGroup& g : elementGroups)
            w.add(
                "recorder Element -file ele%d_secs.out -time -eleRange %D %D section 1 deformation",
                {g.number, g.first, g.last});
        for (const RecorderGroup& g : elementGroups)
            w.add(
                "recorder Element -file ele%d_secn.out -time -eleRange %D %D section %d "
                "deformation",
                {g.number, g.first, g.last, settings.NUM_INTGR_PTS});
        // A beam with hinges has six sections whatever NUM_INTGR_PTS says: its hinge at end J is
        // section 6, recorded on its own for the beams with hinges of each group.
        for (const RecorderGroup& g : elementGroups) {
            std::string hinged;
            for (int f = g.first; f <= g.last; ++f)
                if (model.SECTIONS.atOrZero(model.FRAMES[f].SECNUM).TY == BEAM_WITH_HINGE)
                    hinged += (hinged.empty() ? "" : " ") + std::to_string(f);
            if (!hinged.empty())
                w.add("recorder Element -file ele%d_sech.out -time -ele %s section 6 deformation",
                      {g.number, hinged});
        }
    }
    if (settings.REC_MODAL != 0 && settings.NUM_MODES >= 1 && !nodeGroups.empty()) {
        if (recordsBeforeModes(settings.ANA_TYPE)) {
            w.warn("mode shape recorders left out: this analysis computes no modes");
            return;
        }
        for (int m = 1; m <= settings.NUM_MODES; ++m)
            for (const RecorderGroup& g : nodeGroups)
                w.add(
                    "recorder Node -file eigen%d_node%d.out -time -nodeRange %D %D -dof 1 2 3 "
                    "\"eigen %D\"",
                    {m, g.number, g.first, g.last, m});
    }
}

}  // namespace kavrin
