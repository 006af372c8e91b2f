// Start-up defaults of everything the user can change in a run.
#pragma once

#include "model/settings.h"
#include "view/view_state.h"

namespace kavrin {

// Colour range of the section deformation display and the load step read last.
struct SectionDeformationRange {
    double SECDEF_MAX = 0.0001;
    double SECDEF_MIN = -0.0001;
    int RESULT_STEP = 0;
};

// Gives the view state (scale, colour tables, display flags, load display, mouse mode), the
// analysis and recorder settings and the section deformation range their start-up defaults.
// Runs once, while the main window is created, before any dialog exists.
void INITIALIZE(Settings& settings, ViewState& view, SectionDeformationRange& range);

}  // namespace kavrin
