#include "app/initialize.h"

namespace kavrin {

void INITIALIZE(Settings& settings, SectionDeformationRange& range) {
    // The member initialisers of each struct are the defaults.
    settings = Settings{};
    range = SectionDeformationRange{};
}

}  // namespace kavrin
