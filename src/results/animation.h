// The animation of the displacement history (Post > Animation): the steps read into the
// animation's own history and the step sequence the main window's 10 ms timer plays.
#pragma once

#include "model/animation_history.h"
#include "model/model.h"
#include "results/recorder_file.h"
#include "view/view_state.h"

#include <optional>
#include <string>

namespace kavrin {

// What the animation plays; all zero and empty at start.
struct AnimationState {
    int ANIM_NSTEP = 0;     // steps read by the last load
    int ANIM_STEP = 0;      // step on show
    double ANIM_SCALE = 0;  // magnification while animating
    AnimationHistory history;  // the displacements of the steps (DKX, DKY, DKZ of every node)
};

// Post > Animation, "LOAD DISP DATA", once the file is picked.
// Reads steps 1..NSTEP of the node displacement files (the layout and the files of
// LOAD_NODE_DISP, node_results.h) into HISTORY, which is replaced by steps 0..NSTEP of every node,
// all 0, once the first file is known to hold NSTEP steps; every step the first file holds when
// NSTEP is empty. Each file is read once, its steps parsed on all processors. NSTEP 0 only
// replaces the history. Returns the number of steps read.
// Throws CommandError for a negative NSTEP; FileError, InputError (file, line) and LoadCancelled
// as the node loaders do (files that end at different steps are refused): the files and the
// steps read before the failing one keep their values, the failing step and those after it are 0.
int LOAD_ANIMATION_STEPS(const Model& model, AnimationHistory& history, const std::string& chosen,
                         ResultFileLayout layout, std::optional<int> nstep,
                         const LoadProgress& progress = {});

// The tick of the animation timer (animationTick): the next step, 2, 3, ..., ANIM_NSTEP - 1, then
// 1 and on again (with ANIM_NSTEP of 2 or less always 1). Returns the step to draw
// (DRAW_ANIMATION, at ANIM_SCALE: the view's DEFORM_SCALE stays the Deformation window's, which
// projects keep).
int advanceAnimation(AnimationState& animation);

}  // namespace kavrin
