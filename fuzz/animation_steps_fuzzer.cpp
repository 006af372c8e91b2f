// libFuzzer target: the steps of node displacement files read into the animation's arrays, then
// a few ticks drawn. Parameters: the node count (1..256), the step count (0..255), the layout
// (bit 0: single file); then node0.out, node1.out, node2.out or one file. The load must either
// succeed or raise the documented errors, and the history always holds the steps asked for once
// it succeeded.
#include "model/errors.h"
#include "result_files_fuzz.h"
#include "results/animation.h"
#include "view/animation_frame.h"
#include "view/recording_canvas.h"

#include <cstdlib>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ResultFolder folder;
    folder.fill(data, size, 3, [](int k) { return "node" + std::to_string(k) + ".out"; });
    Model model;
    model.NODES.rebuild(1 + folder.parameter(0));
    const int nstep = folder.parameter(1);
    const auto layout =
        folder.parameter(2) & 1 ? ResultFileLayout::SingleFile : ResultFileLayout::SeveralFiles;
    AnimationState animation{nstep, 1, 10, {}};
    try {
        LOAD_ANIMATION_STEPS(model, animation.history, folder.file("node0.out"), layout, nstep);
        if (animation.history.steps() != nstep || animation.history.nodes() != model.NNODE())
            std::abort();
    } catch (const InputError&) {
    } catch (const FileError&) {
    }
    ViewState view;
    RecordingCanvas canvas(64, 48);
    for (int tick = 0; tick < 3; ++tick)
        DRAW_ANIMATION(canvas, model, animation.history, view, advanceAnimation(animation),
                       animation.ANIM_SCALE);
    return 0;
}
