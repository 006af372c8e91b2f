/*
 * Makes the force diagrams of a model's frames from the recorded end forces of one step, and
 * writes those forces as CSV. makeForceDiagram picks the frames, finds the span loads acting at
 * that step and gives each member its end values, its bulge at midspan and the side it is drawn
 * on. The largest value among the members sets one common scale, so that their sizes can be
 * compared. Frames without usable forces, nodes or axes are left out of the diagram, while
 * forceCsv gives every frame a row.
 */
#include "results/force_diagram.h"

#include "model/errors.h"
#include "model/length_unit.h"
#include "model/number_format.h"
#include "model/stress_unit.h"
#include "model/text_file.h"

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

using Vector = std::array<double, 3>;

Vector cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double norm(const Vector& a) {
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

Vector scaled(const Vector& a, double factor) {
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}

// Where the script puts node N: a rigid link's constrained node stands at its retained node.
Vector scriptPosition(const Model& model, int n) {
    const TNODE& node = model.NODES[n];
    // A MASTER that names no node of the model leaves the node at its own place.
    const TNODE& at = model.NODES.contains(node.MASTER) ? model.NODES[node.MASTER] : node;
    return {at.X, at.Y, at.Z};
}

// The local axes of a frame's element as OpenSees builds them from the orientation vector.
struct ElementAxes {
    double length = 0;
    Vector y{}, z{};
};

// Gives nothing when the ends coincide or the orientation vector lies along the member, as no axes
// can be built then. For a member along X with the orientation vector (0, 0, 1), y is (0, 1, 0)
// and z is (0, 0, 1).
std::optional<ElementAxes> elementAxes(const Model& model, const TFRAME& frame) {
    const Vector i = scriptPosition(model, frame.I), j = scriptPosition(model, frame.J);
    const Vector along = {j[0] - i[0], j[1] - i[1], j[2] - i[2]};
    ElementAxes axes;
    axes.length = norm(along);
    // Ends here before the length is divided by.
    if (axes.length == 0) return std::nullopt;
    const Vector x = scaled(along, 1 / axes.length);
    const Vector y = cross({frame.TX, frame.TY, frame.TZ}, x);
    const double ny = norm(y);
    // Written as a negated test so that a NaN, which fails every comparison, ends here too.
    if (!(ny > 1e-9)) return std::nullopt;  // an orientation vector along the member
    axes.y = scaled(y, 1 / ny);
    // x and y are unit vectors at right angles, so z has length 1 without scaling.
    axes.z = cross(x, axes.y);
    return axes;
}

// Toward which local axis positive values of COMPONENT are drawn.
Vector towardOf(int component, const ElementAxes& axes) {
    // Only Vy and Mz are drawn along y, on opposite sides. N and T, which have no side of their
    // own, share z with Vz and My.
    switch (component) {
        case FORCE_VY:
            return axes.y;
        case FORCE_MZ:
            return scaled(axes.y, -1);
        default:
            return axes.z;
    }
}

// The value at midspan less the mean of the end values, under the uniform load W: My'' = -Wz,
// Mz'' = Wy; the other components are straight lines.
double bulgeOf(int component, const BeamUniformLoad& w, double length) {
    // Integrating twice with zero end moments leaves a parabola whose middle is w L² / 8. A Wz of
    // -10 over a length of 6 gives -45 for My; Mz takes the opposite sign, as its equation does.
    if (component == FORCE_MY) return w.Wz * length * length / 8;
    if (component == FORCE_MZ) return -w.Wy * length * length / 8;
    return 0;
}

// Adds FACTOR times the span loads of load case C to LOADS.
void addCase(const Model& model, int c, double factor, std::vector<BeamUniformLoad>& loads) {
    // A case number outside the model's range adds nothing, and neither does a zero factor.
    if (c < 1 || c > model.NLOADCASE() || factor == 0) return;
    const std::string& name = model.loadCaseName(c);
    for (int l = 1; l <= model.NLOAD(); ++l) {
        const TLOAD& load = model.LOADS[l];
        // Loads refer to their case by name, so the number c is turned into a name first. A load
        // on a frame the model does not have is skipped, which also keeps the index into LOADS
        // valid.
        if (load.TY != 2 || load.LCASE != name || !model.FRAMES.contains(load.NUM)) continue;
        if (endForceLayout(model, load.NUM) != EndForceLayout::BeamColumn) continue;
        if (auto w = eleLoadOf(model, load)) {
            // Loads add up: two on one frame, or two cases acting together, are summed. LOADS is
            // indexed by frame number and needs NFRAME + 1 entries.
            BeamUniformLoad& sum = loads[size_t(load.NUM)];
            sum.Wy += factor * w->Wy;
            sum.Wz += factor * w->Wz;
            sum.Wx += factor * w->Wx;
        }
    }
}

// A type not listed gives an empty string, which leaves the element field of the CSV empty.
const char* elementName(int type) {
    switch (type) {
        case ELASTIC_BEAM_COLUMN:
            return "elasticBeamColumn";
        case NONLINEAR_BEAM_COLUMN:
            return "nonlinearBeamColumn";
        case DISP_BEAM_COLUMN:
            return "dispBeamColumn";
        case BEAM_WITH_HINGE:
            return "beamWithHinges";
        case TRUSS:
            return "trussSection";
        case COROT_TRUSS:
            return "corotTrussSection";
        case RIGID_BEAM:
            return "zeroLength";
        case ELASTIC_TIMOSHENKO_BEAM:
            return "ElasticTimoshenkoBeam";
        default:
            return "";
    }
}

// Whether frame F is one CHOICES draws; checks the frame or section it names.
std::vector<char> chosenFrames(const Model& model, const ForceChoices& choices) {
    // One flag per frame number, all set for the choice of all frames and all clear otherwise, so
    // the branches below only switch frames on.
    std::vector<char> chosen(size_t(model.NFRAME()) + 1, choices.frames == FORCE_FRAMES_ALL);
    // Frame numbers start at 1, so entry 0 belongs to no frame.
    chosen[0] = 0;
    if (choices.frames == FORCE_FRAMES_PICKED) {
        // Also guards the index below. A picked number of 0 gets its own message, because it means
        // that nothing was picked.
        if (!model.FRAMES.contains(choices.picked))
            throw CommandError(choices.picked == 0
                                   ? std::string("no frame is picked: pick one with Select "
                                                 "Element, or draw all frames")
                                   : "frame " + std::to_string(choices.picked) +
                                         " is not in the model");
        chosen[size_t(choices.picked)] = 1;
    } else if (choices.frames == FORCE_FRAMES_SECTION) {
        // An unknown name is an error rather than an empty diagram. A section that exists but that
        // no frame uses passes and chooses nothing.
        bool found = false;
        for (int s = 1; s <= model.NSECTION(); ++s)
            found = found || model.SECTIONS[s].NAME == choices.section;
        if (!found)
            throw CommandError("the model has no frame section " + quoteWord(choices.section));
        for (int f = 1; f <= model.NFRAME(); ++f)
            chosen[size_t(f)] =
                model.SECTIONS.atOrZero(model.FRAMES[f].SECNUM).NAME == choices.section;
    } else if (choices.frames != FORCE_FRAMES_ALL) {
        throw CommandError("unknown choice of frames " + std::to_string(choices.frames));
    }
    return chosen;
}

}  // namespace

// The order must follow the component constants from FORCE_N to FORCE_MZ: findForceComponent
// returns a position in this table as the component, and forceCsv takes its headings from here but
// its values from the constants.
const std::array<ForceComponentInfo, 6>& forceComponentTable() {
    static const std::array<ForceComponentInfo, 6> table = {{
        {"N", "N (axial, along 1)"},
        {"Vy", "Vy (shear along -3)"},
        {"Vz", "Vz (shear along 2)"},
        {"T", "T (torsion, about 1)"},
        {"My", "My (moment about -3)"},
        {"Mz", "Mz (moment about 2)"},
    }};
    return table;
}

// The name must match exactly, upper and lower case included.
std::optional<int> findForceComponent(std::string_view name) {
    const auto& table = forceComponentTable();
    for (size_t c = 0; c < table.size(); ++c)
        if (name == table[c].name) return int(c);
    return std::nullopt;
}

// The recorded time of a step serves as the factor of the load case being applied. The result is
// indexed by frame number, and frames without span loads stay at zero.
std::vector<BeamUniformLoad> spanLoadsAt(const Model& model, const Settings& settings,
                                         const ElementForces& forces) {
    std::vector<BeamUniformLoad> loads(size_t(model.NFRAME()) + 1);
    const double time = forces.time();
    // The factor the gravity case is held at once the gravity steps are done.
    const int gravitySteps = settings.ANA_NSTEP;
    // Steps count from 1: with 10 gravity steps, step 10 still belongs to gravity and step 11 is
    // the first after it.
    const bool afterGravity = forces.step > gravitySteps && gravitySteps >= 1;
    // times counts from 0, so the last of 10 gravity steps is entry 9. The bounds test keeps a run
    // that stopped early from reading past the end.
    const double held = gravitySteps >= 1 && gravitySteps <= forces.steps()
                            ? forces.times[size_t(gravitySteps - 1)]
                            : 0;
    switch (settings.ANA_TYPE) {
        case SINGLE_LOAD_CONTROL:
            addCase(model, settings.ANA_LCASE, time, loads);
            break;
        case SINGLE_DISPLACEMENT_CONTROL:
            addCase(model, settings.ANA_LVEC, time, loads);
            break;
        case GRAVITY_PUSHOVER:
            // Gravity grows with the time during its own steps and then stays at the factor it
            // reached, while the second case follows the time.
            addCase(model, settings.ANA_LCASE, afterGravity ? held : time, loads);
            if (afterGravity) addCase(model, settings.ANA_LVEC, time, loads);
            break;
        case GRAVITY_TIME_HISTORY:
            // After gravity the time runs on with the ground motion and no longer tells how much
            // gravity load acts, so the held factor takes its place.
            addCase(model, settings.ANA_LCASE, afterGravity ? held : time, loads);
            break;
        default:
            break;  // modal and ground-motion analyses load no spans
    }
    return loads;
}

// Uses the shorter side, so a view of 1200 by 800 is measured by 800 and the diagram suits a wide
// window as well as a tall one. It grows with the zoom.
double diagramReach(const ViewState& view, int W, int H, double scale) {
    return kForceDiagramShare * std::min(W, H) * view.VIEW_SCALE * scale;
}

// Known metric units are turned into kN and kN·m; with N and mm a moment is multiplied by 1 / 1000
// * 1 / 1000 = 0.000001. Imperial or unknown units keep the model's own names and a factor of 1.
LabelUnit forceLabelUnit(const Model& model, int component) {
    const bool moment = component == FORCE_T || component == FORCE_MY || component == FORCE_MZ;
    const std::string force = model.forceUnit.empty() ? "N" : model.forceUnit;
    const std::string length = model.lengthUnit.empty() ? "mm" : model.lengthUnit;
    const std::optional<double> newtons = newtonsPerUnit(force);
    const std::optional<double> millimetres = millimetresPerUnit(length);
    bool imperial = false;
    // One imperial word in either place is enough, so a model that mixes systems keeps its own
    // units.
    for (const char* word : {"Lb", "Kip", "in", "ft"})
        imperial = imperial || equalsIgnoringCase(force, word) || equalsIgnoringCase(length, word);
    if (newtons && millimetres && !imperial)
        return moment ? LabelUnit{*newtons / 1000 * *millimetres / 1000, "kN·m"}
                      : LabelUnit{*newtons / 1000, "kN"};
    return moment ? LabelUnit{1, force + "·" + length} : LabelUnit{1, force};
}

ForceDiagram makeForceDiagram(const Model& model, const Settings& settings,
                              const ElementForces& forces, const ForceChoices& choices,
                              double reach) {
    const int c = choices.component;
    // Checked before the component is used to pick values, directions and units below.
    if (c < FORCE_N || c > FORCE_MZ)
        throw CommandError("unknown force component " + std::to_string(c));
    const std::vector<char> chosen = chosenFrames(model, choices);
    const std::vector<BeamUniformLoad> spans = spanLoadsAt(model, settings, forces);

    ForceDiagram diagram;
    double largest = 0;
    // The forces may cover fewer frames than the model has, so both counts limit the loop.
    for (int f = 1; f <= model.NFRAME() && f < int(forces.frames.size()); ++f) {
        const FrameEndForces& end = forces.frames[size_t(f)];
        if (!chosen[size_t(f)] || !end.hasComponents()) continue;
        const TFRAME& frame = model.FRAMES[f];
        if (!model.NODES.contains(frame.I) || !model.NODES.contains(frame.J)) continue;
        const auto axes = elementAxes(model, frame);
        if (!axes) continue;
        // Added only after every reason to skip the frame has been ruled out, so no half-filled
        // member stays in the list.
        MemberDiagram& m = diagram.members.emplace_back();
        m.frame = f;
        m.atI = end.internalForce(c, false);
        m.atJ = end.internalForce(c, true);
        m.bulge = bulgeOf(c, spans[size_t(f)], axes->length);
        m.toward = towardOf(c, *axes);
        largest = std::max(largest, largestMagnitude(m));
    }
    // With a reach of 80 and a largest value of 400, one unit of force is drawn 0.2 long. When all
    // values are zero or the largest is not finite, the scale keeps its default instead of
    // dividing by it.
    if (largest > 0 && std::isfinite(largest)) diagram.lengthPerUnit = reach / largest;
    const LabelUnit unit = forceLabelUnit(model, c);
    diagram.labelFactor = unit.factor;
    diagram.labelUnit = unit.name;
    return diagram;
}

// Ignores the choices of a diagram and applies no label factor, so the values stay in the units of
// the recorded forces.
std::string forceCsv(const Model& model, const ElementForces& forces) {
    std::string out = "frame,element";
    for (const char* end : {"_I", "_J"})
        for (const ForceComponentInfo& info : forceComponentTable())
            out += std::string(",") + info.name + end;
    out += '\n';
    for (int f = 1; f <= model.NFRAME(); ++f) {
        out += formatInt(f);
        out += ',';
        out += elementName(model.SECTIONS.atOrZero(model.FRAMES[f].SECNUM).TY);
        // The bound is tested before the entry is read. A frame without forces still writes its
        // twelve commas, which keeps every row as long as the header.
        const bool has = f < int(forces.frames.size()) && forces.frames[size_t(f)].hasComponents();
        for (bool atJ : {false, true})
            for (int c = FORCE_N; c <= FORCE_MZ; ++c) {
                out += ',';
                if (has) out += formatGeneral(forces.frames[size_t(f)].internalForce(c, atJ));
            }
        out += '\n';
    }
    return out;
}

}  // namespace kavrin
