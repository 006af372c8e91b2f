// libFuzzer target: any bytes as an S2K model file. The import must either succeed or raise an
// InputError; an imported model must then generate a script in Tcl and in Python (or a
// CommandError) whose time histories say their damping, draw, and draw the preview of every frame
// section; so must its materials as each nonlinear model.
#include "editors/section_drawing.h"
#include "imported_model_fuzz.h"
#include "model/errors.h"
#include "model/text_file.h"
#include "s2k/importer.h"
#include "tcl/generator.h"
#include "tcl/script_damping.h"
#include "view/recording_canvas.h"

#include <cstdint>
#include <cstdlib>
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
    for (int language = 1; language <= 2; ++language)
        for (int type = 1; type <= 7; ++type) {
            settings.SCRIPT_LANGUAGE = language;
            settings.ANA_TYPE = type;
            settings.SEC_AGGREGATOR = type % 2 ? -1 : 0;
            try {
                const Script script = GENOPENSEES(model, settings);
                ScriptDamping damping;
                for (const std::string& line : script.lines)
                    damping.see(line);
                if (type >= 5 && !damping.describe()) std::abort();
            } catch (const CommandError&) {
            }
        }
    settings.SCRIPT_LANGUAGE = 1;
    fuzz::generateWithEveryMaterialModel(model, settings);
    fuzz::drawWithEveryLabel(model, 1);
    RecordingCanvas preview(kSectionPreviewSize, kSectionPreviewSize);
    for (int k = 1; k <= model.NSECTION(); ++k) {
        preview.clear();
        DRAWSECTION(preview, model.SECTIONS[k], sectionLook(model, settings, model.SECTIONS[k]));
    }
    return 0;
}
