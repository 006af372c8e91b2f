// DRAW_PLASTIC_HINGE: the section state circles of the deformed-shape display. They show the
// section deformations read back from OpenSees (FI, FJ of every frame) on the colour scale
// HINGE_COLORS[1..6], spanned from SECDEF_MIN (red) to SECDEF_MAX (magenta), for the frames
// whose values were read.
#include "view/drawing.h"

#include <cmath>

namespace kavrin {

int hingeColourClass(double value, double min, double max) {
    // One value for the whole range leaves nothing to tell apart: the middle of the scale.
    if (max == min) return 3;
    const double sixths = (value - min) / (max - min) * 6;
    // Round to the nearest class, halves to the even one; NaN (from an infinite range) counts
    // as below the scale.
    if (!(sixths >= 1.5)) return 1;
    if (sixths >= 5.5) return 6;
    return int(std::nearbyint(sixths));
}

void DRAW_PLASTIC_HINGE(Canvas& canvas, const Model& model, const ViewState& view) {
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setPenColour(rgb(0, 0, 0));
    canvas.setPenWidth(1);
    for (int f = 1; f <= model.NFRAME(); ++f) {
        const TFRAME& frame = model.FRAMES[f];
        if (!model.NODES.contains(frame.I) || !model.NODES.contains(frame.J)) continue;
        // A frame without section results (an elastic beam, or nothing loaded) has no state to
        // show: its 0 is no value of the scale.
        if (!frame.sectionRead) continue;
        canvas.setBrushColour(view.HINGE_COLORS[size_t(
            hingeColourClass(frame.FI, view.SECDEF_MIN, view.SECDEF_MAX))]);
        canvas.ellipse(frame.CX - 5, frame.CY - 5, frame.CX + 5, frame.CY + 5);
        canvas.setBrushColour(view.HINGE_COLORS[size_t(
            hingeColourClass(frame.FJ, view.SECDEF_MIN, view.SECDEF_MAX))]);
        canvas.ellipse(frame.DX - 5, frame.DY - 5, frame.DX + 5, frame.DY + 5);
    }
}

}  // namespace kavrin
