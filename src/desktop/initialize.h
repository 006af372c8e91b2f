// Start-up defaults of everything the user can change in a run.
#pragma once

#include "model/settings.h"
#include "results/animation.h"
#include "view/view_state.h"

namespace kavrin {

// Gives the view state (scale, colour tables, display flags, load display, mouse mode, the
// section deformation colour range), the analysis and recorder settings and the animation state
// their start-up defaults. Runs once, while the main window is created, before any dialog exists.
void INITIALIZE(Settings& settings, ViewState& view, AnimationState& animation);

}  // namespace kavrin
