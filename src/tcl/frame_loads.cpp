#include "tcl/frame_loads.h"

namespace kavrin {

std::optional<BeamUniformLoad> eleLoadOf(const Model&, const TLOAD& load) {
    if (load.TY != 2) return std::nullopt;
    // Local 1 is the element's x axis, local 2 its z axis (the orientation vector) and local 3
    // its -y axis (y = z x x).
    switch (load.DIR) {
        case 1:
            return BeamUniformLoad{0, 0, load.F1};
        case 2:
            return BeamUniformLoad{0, load.F1, 0};
        case 3:
            return BeamUniformLoad{-load.F1, 0, 0};
        default:
            return std::nullopt;
    }
}

}  // namespace kavrin
