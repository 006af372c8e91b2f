// What the targets of both importers do with a model that imported: scripts and charts with every
// material model, and the model view with every label shown.
#pragma once

#include "editors/material_curve.h"
#include "model/errors.h"
#include "model/material_models.h"
#include "model/model.h"
#include "tcl/generator.h"
#include "view/drawing.h"
#include "view/projection.h"
#include "view/recording_canvas.h"

namespace kavrin::fuzz {

// The script of MODEL with its materials as each nonlinear model in turn (or a CommandError),
// and the stress-strain chart of each material as that model.
inline void generateWithEveryMaterialModel(const Model& model, const Settings& settings) {
    for (int TY = STEEL01; TY <= CONCRETE02; ++TY) {
        Model nonlinear = model;
        for (int m = 1; m <= nonlinear.NMAT(); ++m)
            nonlinear.MATS[m].TY = TY;
        try {
            GENOPENSEES(nonlinear, settings);
        } catch (const CommandError&) {
        }
        RecordingCanvas chart(180, 150);
        for (int m = 1; m <= model.NMAT(); ++m)
            drawMaterialCurve(chart, model.MATS[m], TY, "N/mm2");
    }
}

// The whole model view with every label and the loads of LOAD_TYPE of the first load case.
inline void drawWithEveryLabel(Model& model, int loadType) {
    ViewState view;
    for (int* flag : {&view.SHOW_NODE_LABEL, &view.SHOW_FRAME_LABEL, &view.SHOW_FRAME_AXIS,
                      &view.SHOW_DIAPH, &view.SHOW_SHELL_LABEL, &view.SHOW_SOLID_LABEL})
        *flag = -1;
    view.SHOW_LOAD_CASE = 1;
    view.SHOW_LOAD_TYPE = loadType;
    RecordingCanvas canvas(320, 200);
    ZOOM_ALL(model, view, 320, 200);
    DRAW_STRU(canvas, model, view);
}

}  // namespace kavrin::fuzz
