/*
 * Computes the curves from the files an analysis wrote and turns a finished curve into CSV text.
 * Modal periods go straight to their own reader; the two kinds drawn from node files have their
 * nodes and direction checked first. Those then find the file and the place of a node in it, split
 * its steps into the gravity and the main phase, and collect the columns they need. The settings
 * must be those of the run that wrote the files, since layout, phases and load cases are taken
 * from them. A request that does not fit raises CommandError, and contents that do not fit raise
 * InputError.
 */
#include "results/curves.h"

#include "model/csv.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/recorder_groups.h"
#include "model/type_rules.h"
#include "results/node_results.h"
#include "results/recorder_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

namespace kavrin {

namespace {

std::string quotedTypeName(int type) {
    return "\"" + analysisTypeName(type) + "\"";
}

// --- where the values lie ---------------------------------------------------------------

// The node file that holds NODE, the nodes it holds and the node's place in it (1 for its
// first node).
struct NodePlace {
    std::string file;
    // The defaults describe an empty range, with the last node before the first.
    int first = 1, last = 0;
    int index = 0;
};

NodePlace placeOf(const Model& model, const Settings& settings, int node) {
    // One file for all nodes makes a node's number its place as well. With groups the place is
    // counted from the group's first node: in a group of nodes 101 to 200, node 150 is at 150 -
    // 101 + 1 = 50.
    if (settings.REC_FILE_MODE == 1) return {kAllNodesFileName, 1, model.NNODE(), node};
    const RecorderGroup g = nodeGroupOf(node, model.NNODE());
    return {nodeFileName(g.number), g.first, g.last, node - g.first + 1};
}

// The lines of a node file that belong to the phase drawn, and those of the gravity before it.
struct Phases {
    // Empty unless the analysis has a gravity phase, as last is then below first.
    int gravityFirst = 1, gravityLast = 0;
    int first = 1, last = 0;
};

// Types 3 and 6 run ANA_NSTEP gravity steps before the phase that matters.
Phases phasesOf(const Settings& settings, const RecorderFile& file) {
    if (file.steps() == 0) throw InputError(0, "the file holds no steps", file.path());
    // Steps are numbered with int from here on, so the count must fit before it is converted
    // below.
    if (file.steps() > std::numeric_limits<int>::max())
        throw InputError(0, "the file has " + countOf(file.steps(), "step", "steps") +
                                ", more than a curve can hold", file.path());
    Phases p;
    p.last = int(file.steps());
    const int type = settings.ANA_TYPE;
    if (!hasGravityPhase(type)) return p;
    // A negative setting is taken as no gravity steps.
    const int gravity = std::max(settings.ANA_NSTEP, 0);
    // Equality is refused too: a file of 10 steps after 10 gravity steps has no main phase. Past
    // this check the main phase holds at least one step.
    if (file.steps() <= gravity)
        throw InputError(
            0,
            "the file has " + countOf(file.steps(), "step", "steps") + ", no more than the " +
                std::to_string(gravity) + " gravity steps (ANA_NSTEP): the " +
                (type == GRAVITY_PUSHOVER ? "pushover" : "time history") + " recorded none",
            file.path());
    // With ANA_NSTEP 10 and a file of 510 steps, gravity is 1 to 10 and the main phase 11 to 510.
    p.gravityLast = gravity;
    p.first = gravity + 1;
    return p;
}

// Lines FIRST..LAST of a node file: the time and the DOF value of each of some of its nodes.
struct Samples {
    std::vector<int> steps;
    std::vector<double> time;
    std::vector<std::vector<double>> values;  // per node, in the order asked for
};

// PLACE is where the file lies among the nodes; NODES are (node, index in the file) pairs.
Samples readSamples(const RecorderFile& file, const NodePlace& place, int first, int last,
                    const std::vector<std::pair<int, int>>& nodes, int dof) {
    Samples samples;
    // One column per requested node, even if no step is read, so values[0] exists whenever a node
    // was asked for.
    samples.values.resize(nodes.size());
    StepFields fields;
    const std::string objects = objectRange("node", "nodes", place.first, place.last);
    for (int s = first; s <= last; ++s) {
        fields.split(file, s);
        // A step holds the file's nodes, no more and no fewer: a step of another layout or of
        // a damaged file is named before any of its fields is taken.
        fields.require(1 + 3 * (place.last - place.first + 1), objects);
        samples.steps.push_back(s);
        // Field 1 is the time, which a static analysis uses as its load factor. After it come X, Y
        // and Z of each node in turn: Y (dof 2) of the third node is field 1 + 3 * 2 + 2 = 9.
        samples.time.push_back(fields.number(1));
        for (size_t j = 0; j < nodes.size(); ++j)
            samples.values[j].push_back(fields.number(1 + 3 * (nodes[j].second - 1) + dof));
    }
    return samples;
}

// --- checks ------------------------------------------------------------------------------

void checkRequest(const Model& model, const CurveRequest& request) {
    // The direction goes straight into the field number in readSamples(): a 4 would quietly pick
    // the X of the next node, so it has to be stopped here.
    if (request.dof < 1 || request.dof > 3)
        throw CommandError(
            "the node files hold displacements in X, Y and Z (directions 1 to 3), "
            "not in direction " +
            std::to_string(request.dof));
    if (request.nodes.empty()) throw CommandError("no node was chosen");
    // placeOf() only does arithmetic on the number and would give a place for a node that does not
    // exist, so each one is looked up first.
    for (int node : request.nodes)
        if (!model.NODES.contains(node))
            throw CommandError("node " + std::to_string(node) + " is not in the model, " +
                               (model.NNODE() == 0
                                    ? std::string("which has no nodes")
                                    : "whose nodes are 1 to " + std::to_string(model.NNODE())));
}

// --- the curves --------------------------------------------------------------------------

// The load case a static analysis applies in its main phase.
int appliedCase(const Settings& settings) {
    // In an analysis with a gravity phase ANA_LCASE names the gravity loads, so the loads of the
    // main phase are found through ANA_LVEC; only load control applies ANA_LCASE itself.
    return settings.ANA_TYPE == SINGLE_LOAD_CONTROL ? settings.ANA_LCASE : settings.ANA_LVEC;
}

std::string caseLabel(const Model& model, int loadCase) {
    const std::string& name = model.loadCaseName(loadCase);
    // A case without a name is shown by its number, so messages and titles are never left blank
    // there.
    return name.empty() ? "case " + std::to_string(loadCase) : "case " + name;
}

// Distributed loads of LOADCASE that the base shear leaves out, as a note; none when there are
// none.
void noteDistributedLoads(const Model& model, int loadCase, std::vector<std::string>& notes) {
    const std::string& name = model.loadCaseName(loadCase);
    int distributed = 0;
    // Loads refer to their case by name. For a case without a name this would count the loads that
    // name none, which is why the result is used only when the name is not empty.
    for (int l = 1; l <= model.NLOAD(); ++l)
        distributed += model.LOADS[l].TY == 2 && model.LOADS[l].LCASE == name ? 1 : 0;
    if (!name.empty() && distributed > 0)
        notes.push_back(
            "the base shear counts the nodal loads of " + caseLabel(model, loadCase) +
            " only: its " +
            countOf(distributed, "distributed frame load is", "distributed frame loads are") +
            " left out");
}

// The point a static curve starts from before its first recorded step: the unloaded model (STEP
// 0), or for a pushover after gravity the end of the gravity phase, where its own factor is 0.
void startFrom(CurveSeries& series, int step, double x) {
    // All three vectors grow at the front together, because the point with index k is read from
    // each of them.
    series.steps.insert(series.steps.begin(), step);
    series.x.insert(series.x.begin(), x);
    series.y.insert(series.y.begin(), 0.0);
}

// Displacement goes across and time * FACTOR up. With a factor of 1 that is the load factor
// itself; with a factor of 250 a time of 0.4 gives a base shear of 100. Only the first node's
// values are used, so SAMPLES must hold at least one.
CurveSeries seriesOf(std::string name, const Samples& samples, double factor) {
    CurveSeries series;
    series.name = std::move(name);
    series.steps = samples.steps;
    series.x = samples.values[0];
    for (double t : samples.time)
        series.y.push_back(t * factor);
    return series;
}

Curve loadDisplacementCurve(const Model& model, const Settings& settings, const std::string& folder,
                            const CurveRequest& request) {
    const int type = settings.ANA_TYPE;
    if (!isStaticAnalysis(type))
        throw CommandError(
            "a load-displacement curve needs a static analysis (Single Load "
            "Control, Single Displacement Control or Gravity+PushOver); the "
            "analysis type is " +
            quotedTypeName(type));
    // The series carry one displacement per step, and the title names a single node.
    if (request.nodes.size() != 1)
        throw CommandError("a load-displacement curve is drawn for one node, not " +
                           std::to_string(request.nodes.size()));
    const int node = request.nodes[0], dof = request.dof;
    const int loadCase = appliedCase(settings);

    Curve curve;
    curve.kind = CurveKind::LoadDisplacement;
    const char* what = type == GRAVITY_PUSHOVER              ? "Pushover"
                       : type == SINGLE_DISPLACEMENT_CONTROL ? "Displacement control"
                                                             : "Load control";
    curve.title = std::string(what) + ", " + caseLabel(model, loadCase) + ": node " +
                  std::to_string(node) + ", " + directionName(dof);
    curve.xLabel = withUnit("Displacement " + directionName(dof), model.lengthUnit);
    curve.yLabel = "Load factor";
    // Left at 1 when the load factor is drawn, so that seriesOf() passes the times through
    // unchanged.
    double factor = 1, gravityFactor = 1;
    if (request.baseShear) {
        // The nodal loads of the case added up in the chosen direction are the base shear at load
        // factor 1. Loads of 30 and 20 make a factor of 50, so a step at load factor 1.5 is drawn
        // at 75.
        factor = lateralLoad(model, loadCase, dof);
        if (factor == 0)
            throw CommandError(caseLabel(model, loadCase) + " has no nodal loads in " +
                               directionName(dof) + ", so its base shear would be 0 throughout");
        // May be 0 without an error: a gravity case often has no load in the drawn direction, and
        // its phase is then a line at zero shear.
        gravityFactor = lateralLoad(model, settings.ANA_LCASE, dof);
        // Forces are in the model's unit; a file that names none is taken as in N.
        curve.yLabel = withUnit("Base shear", model.forceUnit.empty() ? "N" : model.forceUnit);
        curve.title += " (base shear = load factor × " + formatGeneral(factor) + ")";
        noteDistributedLoads(model, loadCase, curve.notes);
    }

    const NodePlace place = placeOf(model, settings, node);
    // Plain joining works because loadCurve() has already passed the folder through inFolder().
    const RecorderFile file(folder + place.file);
    const Phases phases = phasesOf(settings, file);
    const std::vector<std::pair<int, int>> nodes = {{node, place.index}};
    // The other static analyses have no gravity phase, so the request's flag has no effect on
    // them.
    if (request.gravityPhase && type == GRAVITY_PUSHOVER) {
        const Samples gravity =
            readSamples(file, place, phases.gravityFirst, phases.gravityLast, nodes, dof);
        curve.series.push_back(seriesOf("Gravity (" + caseLabel(model, settings.ANA_LCASE) + ")",
                                        gravity, gravityFactor));
        // Gravity loading begins on the unloaded model, hence step 0 at displacement 0.
        startFrom(curve.series.back(), 0, 0);
    }
    const Samples main = readSamples(file, place, phases.first, phases.last, nodes, dof);
    curve.series.push_back(
        seriesOf(std::string(what) + " (" + caseLabel(model, loadCase) + ")", main, factor));
    // The last gravity step is read here even if that phase is not drawn, since the pushover
    // continues from the displacement it left. If gravity ends at step 10 with 0.3, the pushover
    // gets a first point of step 10 at (0.3, 0) ahead of its own step 11.
    if (type == GRAVITY_PUSHOVER) {
        const Samples end =
            readSamples(file, place, phases.gravityLast, phases.gravityLast, nodes, dof);
        startFrom(curve.series.back(), phases.gravityLast, end.values[0][0]);
    } else {
        startFrom(curve.series.back(), 0, 0);
    }

    // A factor so large that the product overflows would draw nothing sensible.
    for (const CurveSeries& series : curve.series)
        for (size_t k = 0; k < series.y.size(); ++k)
            if (!std::isfinite(series.y[k]))
                throw InputError(series.steps[k],
                                 "the base shear of this step is too large to draw", file.path());
    return curve;
}

Curve responseHistory(const Model& model, const Settings& settings, const std::string& folder,
                      const CurveRequest& request) {
    const int type = settings.ANA_TYPE;
    if (!isDynamicAnalysis(type))
        throw CommandError(
            "a response history needs a dynamic analysis (Time History "
            "Analysis, D+L+Time Hist Analysis or MultipleSupport Excitation); the "
            "analysis type is " +
            quotedTypeName(type));
    const int dof = request.dof;
    Curve curve;
    curve.kind = CurveKind::ResponseHistory;
    curve.title = "Response history, displacement " + directionName(dof);
    curve.xLabel = "Time (s)";
    curve.yLabel = withUnit("Displacement " + directionName(dof), model.lengthUnit);
    // Sized beforehand because the files are visited in the order of their names, while the series
    // must stay in the order the nodes were asked for.
    curve.series.resize(request.nodes.size());

    // Each file is read once, for all the nodes it holds.
    std::map<std::string, std::vector<size_t>> byFile;
    // The lists hold positions in request.nodes, not node numbers. For nodes 5, 130 and 7, with 5
    // and 7 in one file, they are {0, 2} and {1}.
    for (size_t j = 0; j < request.nodes.size(); ++j)
        byFile[placeOf(model, settings, request.nodes[j]).file].push_back(j);
    // The nodes' files must end at the same step, or their columns would not line up.
    SameSteps sameSteps;
    for (const auto& [name, which] : byFile) {
        const RecorderFile file(folder + name);
        const Phases phases = phasesOf(settings, file);
        // curveCsv() relies on this too: it takes the number of rows and the times from the first
        // series for all of them.
        sameSteps.check(file);
        // All nodes of the list share this file, so the first of them is enough to give its range
        // of nodes.
        const NodePlace place = placeOf(model, settings, request.nodes[which.front()]);
        std::vector<std::pair<int, int>> nodes;
        for (size_t j : which)
            nodes.push_back({request.nodes[j], placeOf(model, settings, request.nodes[j]).index});
        const Samples samples = readSamples(file, place, phases.first, phases.last, nodes, dof);
        for (size_t i = 0; i < which.size(); ++i) {
            // which[i] leads from the column in this file back to the node's position in the
            // request.
            CurveSeries& series = curve.series[which[i]];
            series.name = "Node " + std::to_string(request.nodes[which[i]]);
            series.steps = samples.steps;
            series.x = samples.time;
            series.y = samples.values[i];
        }
    }
    if (type == GRAVITY_TIME_HISTORY)
        curve.notes.push_back("the " + std::to_string(std::max(settings.ANA_NSTEP, 0)) +
                              " gravity steps before the time history are not drawn");
    return curve;
}

// The modes' mass participation, when the run wrote it, and where each direction reaches 90 %.
void addMassRatios(Curve& curve, const std::string& path) {
    // This file is optional: without it the curve has no mass ratios, no note on them and no such
    // columns in the CSV data.
    if (!std::filesystem::exists(path)) return;
    curve.massRatios = readModalMassRatios(path);
    // Periods and ratios are paired by index in curveCsv(), so the two lists must have the same
    // length.
    if (curve.massRatios.size() != curve.periods.size())
        throw InputError(0,
                         "the file holds " + std::to_string(curve.massRatios.size()) +
                             " modes and " + std::string(kPeriodsFileName) + " " +
                             std::to_string(curve.periods.size()) + ": they are not of one run",
                         path);
    // Pointers to members let one loop go through the three cumulative columns.
    const std::pair<const char*, double ModalMassRatio::*> directions[] = {
        {"along X", &ModalMassRatio::cumulativeX},
        {"along Y", &ModalMassRatio::cumulativeY},
        {"about Z", &ModalMassRatio::cumulativeRZ}};
    std::string reached;
    for (const auto& [name, cumulative] : directions) {
        // The column is a running sum, so its last entry is the total over all the modes read.
        const double last = curve.massRatios.back().*cumulative;
        if (last == 0) continue;  // the model has no mass that way
        // A result of 0 means that no mode reaches the share; the note then gives the total
        // reached instead, as in "along X at mode 3, along Y not within the 6 modes (82.5 %)".
        const int mode = firstModeReaching(curve.massRatios, cumulative);
        reached += reached.empty() ? "" : ", ";
        reached += std::string(name) +
                   (mode != 0 ? " at mode " + std::to_string(mode)
                              : " not within the " + std::to_string(curve.massRatios.size()) +
                                    " modes (" + formatGeneral(last) + " %)");
    }
    if (!reached.empty()) curve.notes.push_back("90 % of the mass: " + reached);
}

Curve modalPeriods(const std::string& folder) {
    Curve curve;
    curve.kind = CurveKind::ModalPeriods;
    curve.periods = readPeriods(folder + kPeriodsFileName);
    curve.title = "Modal periods";
    curve.xLabel = "Mode";
    curve.yLabel = "Period T (s)";
    CurveSeries bars;
    bars.name = "Period T";
    // Only the bars are cut short. curve.periods keeps every mode, and the CSV data is written
    // from there.
    const size_t charted = std::min(curve.periods.size(), kMostChartedModes);
    for (size_t k = 0; k < charted; ++k) {
        const ModalPeriod& p = curve.periods[k];
        bars.steps.push_back(p.mode);
        // The mode number serves as position and as step, and the chart labels its bars from the
        // steps.
        bars.x.push_back(p.mode);
        bars.y.push_back(p.T);
    }
    curve.series.push_back(std::move(bars));
    if (charted < curve.periods.size())
        curve.notes.push_back("the first " + std::to_string(charted) + " of the " +
                              std::to_string(curve.periods.size()) +
                              " modes are shown; the CSV data holds them all");
    // Has to follow readPeriods(), because it compares its number of modes with curve.periods.
    addMassRatios(curve, folder + kModalPropertiesFileName);
    return curve;
}

// --- CSV ---------------------------------------------------------------------------------

void appendRow(std::string& out, const std::vector<std::string>& fields) {
    for (size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += ',';
        // Headers contain case names and units from the model, which may be any text, so each
        // field is passed through csvField() and not joined as it is.
        out += csvField(fields[k]);
    }
    out += '\n';
}

}  // namespace

std::string analysisTypeName(int type) {
    // In the order of the type numbers: type 1 is the first entry, and the index is the type less
    // 1.
    static const char* const names[] = {"Single Load Control",       "Single Displacement Control",
                                        "Gravity+PushOver",          "Modal Analysis",
                                        "Time History Analysis",     "D+L+Time Hist Analysis",
                                        "MultipleSupport Excitation"};
    // Numbers outside the table still get a printable name, as this text is used in error
    // messages.
    if (type < 1 || type > 7) return "type " + std::to_string(type);
    return names[type - 1];
}

CurveKind curveKindOf(int anaType) {
    if (isStaticAnalysis(anaType)) return CurveKind::LoadDisplacement;
    if (isModalAnalysis(anaType)) return CurveKind::ModalPeriods;
    // Whatever is neither static nor modal ends here, unknown numbers included; responseHistory()
    // makes its own check that the type is dynamic.
    return CurveKind::ResponseHistory;
}

std::string directionName(int dof) {
    return dof == 1 ? "X" : dof == 2 ? "Y" : dof == 3 ? "Z" : "direction " + std::to_string(dof);
}

std::string withUnit(std::string label, const std::string& unit) {
    // "Base shear" with the unit "kN" becomes "Base shear (kN)"; without a unit the label stays
    // bare.
    return unit.empty() ? label : label + " (" + unit + ")";
}

double lateralLoad(const Model& model, int loadCase, int dof) {
    const std::string& name = model.loadCaseName(loadCase);
    // Without this, a case that has no name would collect the loads that name no case.
    if (name.empty()) return 0;
    double sum = 0;
    for (int l = 1; l <= model.NLOAD(); ++l) {
        const TLOAD& load = model.LOADS[l];
        // Only nodal loads count, and they are matched by the name of their case, not by its
        // number.
        if (load.TY != 1 || load.LCASE != name) continue;
        // The signs are kept, so opposite loads cancel: 30 and -10 make 20. A direction outside 1
        // to 3 adds nothing.
        sum += dof == 1 ? load.F1 : dof == 2 ? load.F2 : dof == 3 ? load.F3 : 0;
    }
    return sum;
}

Curve loadCurve(const Model& model, const Settings& settings, const std::string& folder,
                const CurveRequest& request) {
    // The files are looked for inside FOLDER, with or without its trailing separator.
    const std::string start = inFolder(folder);
    // Comes before checkRequest(), as modal periods need neither a node nor a direction and the
    // request may leave them out.
    if (request.kind == CurveKind::ModalPeriods) return modalPeriods(start);
    checkRequest(model, request);
    if (request.kind == CurveKind::LoadDisplacement)
        return loadDisplacementCurve(model, settings, start, request);
    return responseHistory(model, settings, start, request);
}

std::string curveCsv(const Curve& curve) {
    std::string out;
    // Written from curve.periods and not from the charted series, which may stop at
    // kMostChartedModes.
    if (curve.kind == CurveKind::ModalPeriods) {
        std::vector<std::string> header = {"mode", "lambda", "omega", "T", "f"};
        const bool ratios = !curve.massRatios.empty();
        if (ratios)
            header.insert(header.end(), {"mass_ratio_X", "mass_ratio_Y", "mass_ratio_RZ",
                                         "cumulative_X", "cumulative_Y", "cumulative_RZ"});
        appendRow(out, header);
        for (size_t k = 0; k < curve.periods.size(); ++k) {
            const ModalPeriod& p = curve.periods[k];
            std::vector<std::string> row = {formatInt(p.mode), formatGeneral(p.lambda),
                                            formatGeneral(p.omega), formatGeneral(p.T),
                                            formatGeneral(p.f)};
            if (ratios) {
                const ModalMassRatio& r = curve.massRatios[k];
                // The order must follow the header above: the share of the mode in X, Y and about
                // Z, then the three running sums.
                for (double value : {r.X, r.Y, r.RZ, r.cumulativeX, r.cumulativeY, r.cumulativeRZ})
                    row.push_back(formatGeneral(value));
            }
            appendRow(out, row);
        }
        return out;
    }
    // One row per time and one column per node, which works because all the series share the same
    // times.
    if (curve.kind == CurveKind::ResponseHistory) {
        std::vector<std::string> header = {curve.xLabel};
        for (const CurveSeries& series : curve.series)
            header.push_back(series.name + " " + curve.yLabel);
        appendRow(out, header);
        const size_t rows = curve.series.empty() ? 0 : curve.series[0].x.size();
        for (size_t k = 0; k < rows; ++k) {
            std::vector<std::string> row = {formatGeneral(curve.series[0].x[k])};
            for (const CurveSeries& series : curve.series)
                row.push_back(formatGeneral(series.y[k]));
            appendRow(out, row);
        }
        return out;
    }
    // One row per point, since the two phases differ in length and cannot stand side by side. The
    // added starting points are written as well: with gravity drawn, its last step appears twice,
    // once closing the gravity phase and once opening the pushover with a value of 0.
    appendRow(out, {"step", "phase", curve.xLabel, curve.yLabel});
    for (const CurveSeries& series : curve.series)
        for (size_t k = 0; k < series.x.size(); ++k)
            appendRow(out, {formatInt(series.steps[k]), series.name, formatGeneral(series.x[k]),
                            formatGeneral(series.y[k])});
    return out;
}

}  // namespace kavrin
