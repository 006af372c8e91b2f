// The animation of the displacement history (Post > Animation): the steps read into the nodes'
// DKX, DKY, DKZ arrays and the step sequence the main window's 10 ms timer plays.
#pragma once

#include "model/model.h"
#include "results/recorder_file.h"
#include "view/view_state.h"

#include <string>

namespace kavrin {

// What the animation plays; all zero at start.
struct AnimationState {
    int ANIM_NSTEP = 0;     // steps read by the last load
    int ANIM_STEP = 0;      // step on show
    double ANIM_SCALE = 0;  // magnification while animating
};

// Post > Animation, "LOAD DISP DATA" (Button2), once the file is picked.
// Reads steps 1..NSTEP of the node displacement files (the layout and the files of
// LOAD_NODE_DISP, node_results.h) into entries 1..NSTEP of DKX, DKY, DKZ of every node. The
// arrays get NSTEP + 1 entries once the first file is known to hold NSTEP steps: entries that
// remain keep their values, added ones are 0. Each file is read once. NSTEP 0 only resizes.
// Throws CommandError for a negative NSTEP; FileError, InputError (file, line) and LoadCancelled
// as the node loaders do (files that end at different steps are refused): steps and files read
// before keep their values.
void LOAD_ANIMATION_STEPS(Model& model, const std::string& chosen, ResultFileLayout layout,
                          int nstep, const LoadProgress& progress = {});

// The tick of the animation timer (Timer1Timer): the next step, 2, 3, ..., ANIM_NSTEP - 1, then
// 1 and on again (with ANIM_NSTEP of 2 or less always 1), and DEFORM_SCALE = ANIM_SCALE.
// Returns the step to draw (DRAW_ANIMATION).
int advanceAnimation(AnimationState& animation, ViewState& view);

}  // namespace kavrin
