// The force diagram layer: one force component drawn along the frames of the model view, offset
// from each member toward a direction of its own (in model space, so that the diagram turns with
// the model), positive values filled, negative ones hatched; with "Frame Labels" on, the values
// are written at the ends and at a moment's peak between them.
#pragma once

#include "model/model.h"
#include "view/canvas.h"
#include "view/view_state.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kavrin {

// The diagram of one frame: the value at end I, at end J, and the parabola between them.
struct MemberDiagram {
    int frame = 0;
    double atI = 0, atJ = 0;
    // The value at midspan less the mean of the end values: 0 for a straight line.
    double bulge = 0;
    // Unit vector (global X, Y, Z) toward which positive values are drawn.
    std::array<double, 3> toward{};
};

struct ForceDiagram {
    std::vector<MemberDiagram> members;
    double lengthPerUnit = 0;  // model length of the offset per unit of the component
    // The values are written times LABEL_FACTOR, followed by LABEL_UNIT ("kN·m") unless it is
    // empty.
    double labelFactor = 1;
    std::string labelUnit;
};

// The value of MEMBER at T (0 at end I, 1 at end J).
double diagramValue(const MemberDiagram& member, double t);

// Where between the ends the parabola of MEMBER peaks (0 < t < 1); nothing for a straight line
// or a peak beyond the ends.
std::optional<double> diagramPeak(const MemberDiagram& member);

// The largest magnitude of MEMBER between its ends.
double largestMagnitude(const MemberDiagram& member);

// Colours of the diagram: positive values filled, negative ones hatched.
constexpr Colour kPositiveForceColour = rgb(255, 140, 0);
constexpr Colour kNegativeForceColour = rgb(0, 0, 255);

// Pen width 1, solid; per sign pen and brush colour and brush style (solid for positive values,
// diagonal cross-hatch for negative ones); for the values font black 8 on a solid white brush.
// For every member of DIAGRAM whose nodes are in the table: the area between the member as drawn
// (node screen points) and the offset curve, split where the value changes sign; when
// SHOW_FRAME_LABEL is on, the values at both ends, and at the peak of a parabola, beside the offset
// curve, with the diagram's unit. A value below a ten-thousandth of the diagram's largest is
// written 0 (what is left of a zero after OpenSees's arithmetic), and a label that would cover
// one of a larger value is left out (frames in line put theirs on one spot).
void DRAW_FORCE_DIAGRAM(Canvas& canvas, const Model& model, const ViewState& view,
                        const ForceDiagram& diagram);

}  // namespace kavrin
