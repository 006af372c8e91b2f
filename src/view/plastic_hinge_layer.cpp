// DRAW_PLASTIC_HINGE: the section state circles of the deformed-shape display. They show the
// section deformations read back from OpenSees (FI, FJ of every frame, coloured over the range
// chosen in the Deformation Shape window); until that reader exists the layer draws nothing.
#include "view/drawing.h"

namespace kavrin {

void DRAW_PLASTIC_HINGE(Canvas&, const Model&, const ViewState&) {}

}  // namespace kavrin
