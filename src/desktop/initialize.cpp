#include "desktop/initialize.h"

namespace kavrin {

void INITIALIZE(Settings& settings, ViewState& view, AnimationState& animation) {
    // The member initialisers of each struct are the defaults.
    view = ViewState{};
    FORM_COLOR(view);
    settings = Settings{};
    animation = AnimationState{};
}

}  // namespace kavrin
