// Post > Force: the force diagrams of the frames. Which component of the end forces of a step is
// drawn, on which frames and how large (the Force window's choices, kept in projects), the
// uniform span loads that bend the moments between the ends, and the drawing data of the view's
// force layer (view/force_layer.h) built from them.
//
// Components keep OpenSees's names in the element's local axes. The orientation vector of a frame
// is its local 2 axis and becomes OpenSees's local z; local y is then the model's -3 axis:
//
//   N   axial force                         (P, along 1)
//   Vy  shear along local y                 (along -3)
//   Vz  shear along local z                 (along 2)
//   T   torsion                             (about 1)
//   My  moment about local y                (about -3)
//   Mz  moment about local z                (about 2)
//
// The diagrams and the CSV show internal forces, signed as OpenSees signs its section forces: N
// positive in tension, the others positive on the face whose outward normal is local x. Positive
// values are drawn toward local z (N, Vz, T, My) or local y (Vy), and positive Mz toward -y, so
// that both moments lie on the side of the member in tension.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "model/value_range.h"
#include "results/force_results.h"
#include "tcl/frame_loads.h"
#include "view/force_layer.h"
#include "view/view_state.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

struct ForceComponentInfo {
    const char* name;     // as OpenSees names it: "N", "Vy", ...
    const char* caption;  // with the model's axis beside it: "My (about -3)"
};

// The six components in the order of ForceComponent.
const std::array<ForceComponentInfo, 6>& forceComponentTable();

// The component named NAME exactly ("My"), or nothing.
std::optional<int> findForceComponent(std::string_view name);

// Which frames a diagram is drawn on.
enum ForceFrames { FORCE_FRAMES_ALL = 0, FORCE_FRAMES_PICKED = 1, FORCE_FRAMES_SECTION = 2 };

// The choices of the Force window.
struct ForceChoices {
    std::string folder;        // the results folder; empty until one is chosen
    int step = 0;              // the load step, 0 for the last
    int component = FORCE_MY;  // ForceComponent
    double scale = 1;          // factor on the size the largest value is drawn at
    int frames = FORCE_FRAMES_ALL;
    int picked = 0;       // the frame of FORCE_FRAMES_PICKED
    std::string section;  // the frame section of FORCE_FRAMES_SECTION

    bool operator==(const ForceChoices&) const = default;
};

// The uniform span loads OpenSees applies to every frame (index 1..NFRAME) at the step of
// FORCES: the eleLoad values the script writes for the frame loads of the applied cases, times
// the load factor of each pattern at that step. Static analyses apply ANA_LCASE (Single Load
// Control), ANA_LVEC (Single Displacement Control) or both (Gravity+PushOver: the gravity case
// with the time of each gravity step as its factor, then held at the time of step ANA_NSTEP while
// the pushover case takes the time of each later step); Gravity+Time History holds its gravity
// case likewise; the other analyses apply none. Only beam-columns take span loads.
std::vector<BeamUniformLoad> spanLoadsAt(const Model& model, const Settings& settings,
                                         const ElementForces& forces);

// The factors ForceChoices::scale takes: a diagram from a thousandth to a thousand times its size.
inline constexpr ValueRange kForceScaleRange{1e-3, 1e3};

// Share of the smaller side of the view that the largest value of a diagram spans at scale 1.
constexpr double kForceDiagramShare = 1.0 / 16;

// The model length the largest value spans in VIEW on a W x H surface, times SCALE.
double diagramReach(const ViewState& view, int W, int H, double scale);

// The unit the values of a diagram of COMPONENT are written in: kN, or kN·m for a moment or a
// torsion, for a model in metric units (N, kN, MN, kgf or tonf, and mm, cm or m; a file that names
// none is taken in N and mm); the model's own units by their names otherwise ("Kip", "Kip·in").
// FACTOR turns the model's values into it.
struct LabelUnit {
    double factor = 1;
    std::string name;
};
LabelUnit forceLabelUnit(const Model& model, int component);

// Post > Force, "OK"; kavrin-cli render --forces.
// The diagram of component CHOICES.component on the frames CHOICES names that have end forces,
// its largest value spanning REACH model units, with the span loads of SETTINGS' analysis. Throws
// CommandError when the choices name a component, frame or section the model does not have. Its
// labels take forceLabelUnit().
ForceDiagram makeForceDiagram(const Model& model, const Settings& settings,
                              const ElementForces& forces, const ForceChoices& choices,
                              double reach);

// kavrin-cli forces: one header line, then one row per frame: its number, its element, and the
// six internal forces at end I, then at end J (empty for a frame without them). "." decimals.
std::string forceCsv(const Model& model, const ElementForces& forces);

}  // namespace kavrin
