#include "app/initialize.h"

namespace kavrin {

void INITIALIZE(Settings& settings, ViewState& view, SectionDeformationRange& range) {
    // The member initialisers of each struct are the defaults.
    view = ViewState{};
    FORM_COLOR(view);
    settings = Settings{};
    range = SectionDeformationRange{};
}

}  // namespace kavrin
