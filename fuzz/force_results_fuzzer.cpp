// libFuzzer target: element force files read back and drawn as a force diagram.
// Parameters: the frame count (1..256), the load step (0 for the last), the component (0..5),
// the analysis type, and the element type of each of the first eight frames' sections; then
// ele1.out, ele2.out, ele3.out. The load must either succeed, giving a diagram that draws, or
// raise the documented errors.
#include "model/errors.h"
#include "result_files_fuzz.h"
#include "results/force_diagram.h"
#include "results/force_results.h"
#include "view/recording_canvas.h"

#include <cmath>
#include <cstdlib>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ResultFolder folder;
    folder.fill(data, size, 12, [](int k) { return "ele" + std::to_string(1 + k) + ".out"; });
    Model model;
    const int frames = 1 + folder.parameter(0);
    model.NODES.rebuild(frames + 1);
    for (int n = 1; n <= frames + 1; ++n) {
        model.NODES[n].X = 1000.0 * (n % 7);
        model.NODES[n].Z = 500.0 * (n % 3);
    }
    model.SECTIONS.rebuild(8);
    for (int s = 1; s <= 8; ++s)
        model.SECTIONS[s].TY = folder.parameter(3 + size_t(s)) % 10;
    model.FRAMES.rebuild(frames);
    for (int f = 1; f <= frames; ++f) {
        TFRAME& frame = model.FRAMES[f];
        frame.SECNUM = f <= 8 ? f : 1 + f % 8;
        frame.I = f, frame.J = f + 1, frame.TZ = 1;
    }
    model.LOADCASES = {"", "DEAD"};
    model.LOADS.rebuild(1);
    TLOAD& load = model.LOADS[1];
    load.NUM = 1, load.TY = 2, load.LCASE = "DEAD", load.DIR = 2, load.F1 = -30;
    Settings settings;
    settings.ANA_TYPE = folder.parameter(3) % 8;
    settings.ANA_NSTEP = 2;
    const int stepByte = folder.parameter(1);
    try {
        const ElementForces forces = LOAD_ELEMENT_FORCES(
            model, folder.file(""), stepByte == 0 ? std::nullopt : std::optional<int>(stepByte));
        ForceChoices choices;
        choices.component = folder.parameter(2) % 6;
        const ForceDiagram diagram = makeForceDiagram(model, settings, forces, choices, 100);
        if (!std::isfinite(diagram.lengthPerUnit)) std::abort();
        ViewState view;
        view.VIEW_TILT = -90;
        RecordingCanvas canvas(400, 300);
        for (int n = 1; n <= model.NNODE(); ++n)
            model.NODES[n].DX = n, model.NODES[n].DY = 150;
        DRAW_FORCE_DIAGRAM(canvas, model, view, diagram);
    } catch (const InputError&) {
    } catch (const FileError&) {
    }
    return 0;
}
