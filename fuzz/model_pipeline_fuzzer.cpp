// libFuzzer target: any bytes as an S2K model file. The import must either succeed or raise an
// InputError; an imported model must then generate a script (or a CommandError), draw, and draw
// the preview of every frame section; so must its materials as each nonlinear model.
#include "editors/material_curve.h"
#include "editors/section_drawing.h"
#include "model/errors.h"
#include "model/material_models.h"
#include "model/text_file.h"
#include "s2k/importer.h"
#include "tcl/generator.h"
#include "view/drawing.h"
#include "view/projection.h"
#include "view/recording_canvas.h"

#include <cstdint>
#include <string>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TextLines lines =
        TextLines::fromFileBytes(std::string(reinterpret_cast<const char*>(data), size));
    Model model;
    ImportLog log;
    try {
        importModel(lines, model, nullptr, log);
    } catch (const InputError&) {
        return 0;
    }
    Settings settings;
    for (int type = 1; type <= 7; ++type) {
        settings.ANA_TYPE = type;
        settings.SEC_AGGREGATOR = type % 2 ? -1 : 0;
        try {
            GENOPENSEES(model, settings);
        } catch (const CommandError&) {
        }
    }
    // Every material model the parameters allow, and the chart of each.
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
            drawMaterialCurve(chart, model.MATS[m], TY);
    }
    ViewState view;
    for (int* flag : {&view.SHOW_NODE_LABEL, &view.SHOW_FRAME_LABEL, &view.SHOW_FRAME_AXIS,
                      &view.SHOW_DIAPH, &view.SHOW_SHELL_LABEL, &view.SHOW_SOLID_LABEL})
        *flag = -1;
    view.SHOW_LOAD_CASE = 1;
    view.SHOW_LOAD_TYPE = 1;
    RecordingCanvas canvas(320, 200);
    ZOOM_ALL(model, view, 320, 200);
    DRAW_STRU(canvas, model, view);
    RecordingCanvas preview(kSectionPreviewSize, kSectionPreviewSize);
    for (int k = 1; k <= model.NSECTION(); ++k) {
        preview.clear();
        DRAWSECTION(preview, model.SECTIONS[k]);
    }
    return 0;
}
