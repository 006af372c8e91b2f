/*
 * Turns a model and the node files of its time-history runs into peak storey drifts, their
 * statistics and a CSV table. findStoreys settles the base, the levels and the nodes of each
 * level; readDriftRecord then walks the displacement histories of one run over that layout, and
 * summarise joins the records into a profile that driftCsv prints. loadDriftProfile runs the first
 * three for a single run or for a suite. Vectors with one entry per storey follow the layout's
 * order, lowest first. Arrays of two hold X at 0 and Y at 1, while direction arguments and record
 * directions count from 1.
 */
#include "results/drift.h"

#include "model/csv.h"
#include "model/errors.h"
#include "model/length_unit.h"
#include "model/number_format.h"
#include "model/recorder_groups.h"
#include "model/statistics.h"
#include "model/text_file.h"
#include "results/curves.h"
#include "results/node_results.h"
#include "results/recorder_file.h"
#include "run/suite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <array>
#include <memory>

namespace kavrin {

namespace {

// 1 mm in the model's unit; millimetres when it names none or one not known.
double levelTolerance(const Model& model) {
    // A model in metres has 1000 mm to the unit, so its tolerance is 0.001; without a known unit
    // the tolerance is 1.
    return 1 / millimetresPerUnit(model.lengthUnit).value_or(1.0);
}

// A support: held in X, Y and Z. Nodes of a plane frame held out of its plane are not.
bool isSupport(const TNODE& node) {
    // FIX counts from 1, so entries 1 to 3 are X, Y and Z. The later entries are not asked for: a
    // pinned node is a support as much as a clamped one.
    return node.FIX[1] != 0 && node.FIX[2] != 0 && node.FIX[3] != 0;
}

// Asks for every restraint from entry 1 on, so a node held in X, Y and Z alone passes isSupport
// but not this test.
bool fullyRestrained(const TNODE& node) {
    return std::all_of(node.FIX.begin() + 1, node.FIX.end(), [](int f) { return f != 0; });
}

// Groups of (height, item) whose heights lie within TOLERANCE of the group's lowest, from the
// lowest up; the level of a group is the mean of its heights.
struct Level {
    // Stays 0 until levelsOf has seen the whole group and can take its mean.
    double level = 0;
    std::vector<int> items;
};

// Sorts its own copy of the heights, so the items of a level come out in rising height, equal
// heights in rising item number. No heights give no levels.
std::vector<Level> levelsOf(std::vector<std::pair<double, int>> heights, double tolerance) {
    std::sort(heights.begin(), heights.end());
    std::vector<Level> levels;
    double lowest = 0, sum = 0;
    for (const auto& [z, item] : heights) {
        // Measures from the group's lowest height, not from the previous one, so that a chain of
        // small steps cannot stretch a level. With a tolerance of 1, the heights 0, 0.8 and 1.6
        // give two levels, at 0.4 and at 1.6.
        if (levels.empty() || z - lowest > tolerance) {
            // The finished group needs its mean before push_back makes another group the last one;
            // sum then starts again for the new group.
            if (!levels.empty()) levels.back().level = sum / double(levels.back().items.size());
            levels.push_back({});
            lowest = z;
            sum = 0;
        }
        levels.back().items.push_back(item);
        sum += z;
    }
    // A group is closed above only when the next one begins, so the last one gets its mean here.
    if (!levels.empty()) levels.back().level = sum / double(levels.back().items.size());
    return levels;
}

// Levels closer than this share of the typical storey height are one level.
constexpr double kLevelShare = 1.0 / 20;

// "node 4", "nodes 4 and 9", "nodes 4, 9 and 12", "nodes 4, 9, 12, ... (40 nodes)".
std::string nodeList(std::vector<int> nodes) {
    // Sorts a copy: the caller's items stay in order of height, which the warnings of gatherLevels
    // rely on for the Z they name.
    std::sort(nodes.begin(), nodes.end());
    if (nodes.size() == 1) return "node " + std::to_string(nodes[0]);
    constexpr size_t kNamed = 5;
    std::string text = "nodes ";
    // The separator is given the full count, not the five named. With 40 nodes k ends at 4, well
    // before the last place, and the tail below closes the list.
    for (size_t k = 0; k < nodes.size() && k < kNamed; ++k) {
        appendListSeparator(text, k, nodes.size());
        text += std::to_string(nodes[k]);
    }
    if (nodes.size() > kNamed) text += ", ... (" + std::to_string(nodes.size()) + " nodes)";
    return text;
}

// An even count gives the mean of the two middle values: 3, 3.2, 4 and 5 give 3.6. VALUES must not
// be empty, as there would be no middle element to read; gatherLevels sees to that.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Gathers each of LEVELS (from the lowest up, above BASE) that lies closer than a twentieth of
// the typical storey height to the level below it into that level, which keeps the height of the
// group with more nodes; a level that close to the base is no storey. Says what it gathered.
std::vector<Level> gatherLevels(const Model& model, std::vector<Level> levels, double base,
                                std::vector<std::string>& warnings) {
    // The largest element and the median taken below need at least one height.
    if (levels.empty()) return levels;
    // The typical storey height: the median of the heights between the levels, leaving out the
    // tiny ones that the nodes off their floors make (they would pull the median down).
    std::vector<double> heights;
    for (size_t i = 0; i < levels.size(); ++i)
        heights.push_back(levels[i].level - (i == 0 ? base : levels[i - 1].level));
    // The tallest height is never below a twentieth of itself, so the filter leaves at least one
    // height for the median.
    const double tallest = *std::max_element(heights.begin(), heights.end());
    std::erase_if(heights, [&](double h) { return h < kLevelShare * tallest; });
    // Base 0 and levels 3, 3.02, 6 and 9 have the heights 3, 0.02, 2.98 and 3. The filter drops
    // 0.02 (below 3 / 20 = 0.15), the median of the rest is 3 and close is 0.15, so the level at
    // 3.02 joins the one at 3.
    const double close = kLevelShare * median(heights);
    const std::string rule = ": levels closer than " + formatGeneral(close) +
                             " (a twentieth of the typical storey height) are one";
    // Gives the Z of the group's first node, which is its lowest, rather than the mean level. The
    // order holds after a merge too, since the higher group is appended to the lower.
    auto at = [&](const Level& l) {
        return nodeList(l.items) + " at Z = " + formatGeneral(model.NODES[l.items[0]].Z);
    };
    std::vector<Level> kept;
    for (Level& level : levels) {
        // Measured from the last level kept, whose height may have changed in a merge, and not
        // from the last level looked at.
        const double below = kept.empty() ? base : kept.back().level;
        if (level.level - below >= close) {
            kept.push_back(std::move(level));
            continue;
        }
        // Only the base lies below. These nodes are dropped, not added to the base, so they count
        // neither as a storey nor in the base's mean displacement.
        if (kept.empty()) {
            warnings.push_back(at(level) + (level.items.size() == 1 ? " is" : " are") +
                               " taken as the base at Z = " + formatGeneral(base) +
                               ", not as a storey" + rule);
            continue;
        }
        Level& into = kept.back();
        // A tie goes to the lower level. With 4 nodes at 3 and 9 nodes at 3.02 the storey stands
        // at 3.02, and the warning names the 4.
        const bool intoHolds = into.items.size() >= level.items.size();
        const Level& gathered = intoHolds ? level : into;
        const double height = intoHolds ? into.level : level.level;
        // Must come before the insert below: gathered may refer to into, whose items would by then
        // hold both groups.
        warnings.push_back(at(gathered) + (gathered.items.size() == 1 ? " is" : " are") +
                           " taken as the storey at Z = " + formatGeneral(height) + rule);
        // Whichever height wins, the nodes of both groups stay in the storey. They all count in
        // its mean displacement and in the comparison with the next close level.
        into.items.insert(into.items.end(), level.items.begin(), level.items.end());
        into.level = height;
    }
    return kept;
}

// Where a node's values lie: the node file, the node's place in it (1 for its first node) and
// the nodes the file holds.
struct NodePlace {
    std::string file;
    int index = 0;
    int first = 0, last = 0;
};

// Works from the node's number alone, without checking that the model has it. In a group whose
// first node is 101, node 103 has index 3.
NodePlace placeOf(const Settings& settings, int NNODE, int node) {
    // The single file holds nodes 1 to NNODE in order, so a node's number is also its place.
    if (settings.REC_FILE_MODE == 1) return {kAllNodesFileName, node, 1, NNODE};
    const RecorderGroup g = nodeGroupOf(node, NNODE);
    return {nodeFileName(g.number), node - g.first + 1, g.first, g.last};
}

// The X and Y displacement histories of some nodes, read from the node files of one run.
class NodeHistories {
public:
    // Reads everything at once. Nodes are grouped by file first, so each file is opened and its
    // steps split only once, however many of its nodes are wanted.
    NodeHistories(const Model& model, const Settings& settings, const std::string& folder,
                  std::vector<int> nodes, int firstStep)
        : settings_(settings), NNODE_(model.NNODE()), folder_(folder), firstStep_(firstStep) {
        // Repeats must go: a node listed twice would have each step appended twice to its series,
        // and every later step would be found at the wrong index. unique drops only neighbours,
        // hence the sort.
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        std::map<std::string, std::vector<int>> byFile;
        for (int node : nodes)
            byFile[placeOf(settings, NNODE_, node).file].push_back(node);
        for (const auto& [name, fileNodes] : byFile)
            readFile(name, fileNodes);
    }

    int steps() const { return steps_; }
    // Displacement of NODE in DIRECTION (0 X, 1 Y) at step S (0-based, of the time history).
    double at(int node, int direction, int s) const {
        // NODE must be one of those given to the constructor, as the map's at throws for others. S
        // runs from 0 to steps() - 1 and is not checked.
        return values_.at(node)[size_t(direction)][size_t(s)];
    }

private:
    void readFile(const std::string& name, const std::vector<int>& nodes) {
        const RecorderFile file(folder_ + name);
        // Steps in a file count from 1. A file with just the gravity steps ends at firstStep_ - 1
        // and has nothing to give.
        if (file.steps() < firstStep_)
            throw InputError(0,
                             "the file has " + countOf(file.steps(), "step", "steps") +
                                 ", no more than the " + std::to_string(firstStep_ - 1) +
                                 " gravity steps (ANA_NSTEP): the time history recorded none",
                             file.path());
        // After 10 gravity steps firstStep_ is 11, so a file of 2010 steps holds 2000 steps of
        // time history.
        const int steps = file.steps() - firstStep_ + 1;
        // The first file sets the count and the others must match it, because one step index
        // serves the nodes of all files.
        if (steps_ < 0)
            steps_ = steps;
        else if (steps != steps_)
            throw InputError(0,
                             "the file has " + countOf(file.steps(), "step", "steps") +
                                 " where the other node files of the run have " +
                                 std::to_string(steps_ + firstStep_ - 1),
                             file.path());
        for (int node : nodes)
            for (auto& series : values_[node])
                series.reserve(size_t(steps));
        // A step holds the values of the file's nodes and nothing else: a longer one is of
        // another model.
        const NodePlace held = placeOf(settings_, NNODE_, nodes.front());
        // One leading field, then three values for each node: a file of nodes 1 to 4 needs 13
        // fields. All of NODES lie in this file, so the first one is enough to find the range it
        // holds.
        const int need = 1 + 3 * (held.last - held.first + 1);
        const std::string objects = objectRange("node", "nodes", held.first, held.last);
        StepFields fields;
        for (int s = firstStep_; s <= file.steps(); ++s) {
            fields.split(file, s);
            fields.require(need, objects);
            for (int node : nodes) {
                const int index = placeOf(settings_, NNODE_, node).index;
                auto& series = values_[node];
                // The node with index 2 has its X in field 5 and its Y in field 6; the third value
                // of each node is passed over.
                series[0].push_back(fields.number(1 + 3 * (index - 1) + 1));
                series[1].push_back(fields.number(1 + 3 * (index - 1) + 2));
            }
        }
    }

    // A reference, so the settings must outlive this object; the folder is copied.
    const Settings& settings_;
    int NNODE_;
    std::string folder_;
    int firstStep_;
    // -1 means that no file has been read yet.
    int steps_ = -1;
    // By node number: series 0 is X and series 1 is Y, with one value per step of the time
    // history.
    std::map<int, std::array<std::vector<double>, 2>> values_;
};

// Each node has the same weight, whatever its place on the floor. An empty list counts as standing
// still.
double meanAt(const NodeHistories& h, const std::vector<int>& nodes, int direction, int s) {
    if (nodes.empty()) return 0;
    double sum = 0;
    for (int node : nodes)
        sum += h.at(node, direction, s);
    return sum / double(nodes.size());
}

// Overwrites both results; nothing is carried over from an earlier call.
void addStatistics(const std::vector<double>& values, double& mean, double& meanPlusSd) {
    const MeanAndSd stats = meanAndSd(values);
    mean = stats.mean;
    meanPlusSd = stats.mean + stats.sd;
}

// Rounds the percentage to eight decimals, which removes the binary noise of the multiplication:
// 0.07 * 100 is 7.000000000000001 in a double and becomes 7 again.
std::string percent(double ratio) {
    return formatGeneral(std::round(ratio * 100 * 1e8) / 1e8);
}

}  // namespace

// The base comes first, since only heights above it can be storeys. These are grouped twice, by
// the fixed tolerance in levelsOf and then by the typical storey height in gatherLevels, and each
// level left becomes a storey.
StoreyLayout findStoreys(const Model& model) {
    const double tolerance = levelTolerance(model);
    std::vector<std::pair<double, int>> restrained;
    for (int n = 1; n <= model.NNODE(); ++n)
        if (isSupport(model.NODES[n])) restrained.push_back({model.NODES[n].Z, n});
    if (restrained.empty())
        throw CommandError("the model has no supports (nodes held in X, Y and Z), so it has no "
                           "base to measure storey drifts from");
    const std::vector<Level> restrainedLevels = levelsOf(restrained, tolerance);
    StoreyLayout layout;
    // Levels rise, so the last is the highest. Supports on lower levels, as on a stepped
    // foundation, are left out of the base nodes and so out of the base's displacement.
    layout.baseLevel = restrainedLevels.back().level;
    layout.baseNodes = restrainedLevels.back().items;
    std::sort(layout.baseNodes.begin(), layout.baseNodes.end());
    // The margin keeps nodes at about the base's height from making a level, so the storey height
    // that readDriftRecord divides by is greater than zero.
    const double above = layout.baseLevel + tolerance;

    std::vector<std::pair<double, int>> heights;
    // Decided for the whole model: with a single diaphragm, levels come from masters alone, and a
    // floor without a diaphragm makes no storey.
    const bool diaphragms = model.NDIAPH() > 0;
    if (diaphragms) {
        for (int d = 1; d <= model.NDIAPH(); ++d) {
            // A master that is not a node of the model is passed over; contains has to be asked
            // before the node is looked up.
            const int master = model.DIAPHS[d].MASTER;
            if (model.NODES.contains(master) && model.NODES[master].Z > above)
                heights.push_back({model.NODES[master].Z, master});
        }
    } else {
        for (int n = 1; n <= model.NNODE(); ++n)
            if (!fullyRestrained(model.NODES[n]) && model.NODES[n].Z > above)
                heights.push_back({model.NODES[n].Z, n});
    }
    double below = layout.baseLevel;
    for (Level& level : gatherLevels(model, levelsOf(std::move(heights), tolerance),
                                     layout.baseLevel, layout.warnings)) {
        Storey storey;
        storey.level = level.level;
        // Taken between the levels that were kept, so the heights add up to the top level less the
        // base even where levels were gathered.
        storey.height = level.level - below;
        storey.nodes = std::move(level.items);
        // The nodes arrive in order of height and, after a merge, group after group; this puts
        // them in order of number.
        std::sort(storey.nodes.begin(), storey.nodes.end());
        storey.diaphragm = diaphragms;
        below = level.level;
        layout.storeys.push_back(std::move(storey));
    }
    // Gathering cannot empty the list, because close is at most a twentieth of the tallest height.
    // So no candidate lay above the base at all.
    if (layout.storeys.empty())
        throw CommandError("the model has no " + std::string(diaphragms ? "diaphragm" : "node") +
                           " above its base at Z = " + formatGeneral(layout.baseLevel) +
                           ", so it has no storeys");
    return layout;
}

// Makes the checks that need no file first, then reads the histories of all base and storey nodes
// together and scans each step from the base up. LAYOUT should come from findStoreys for the same
// model.
DriftRecord readDriftRecord(const Model& model, const Settings& settings, const StoreyLayout& layout,
                            const std::string& folder, const std::string& name) {
    const int type = settings.ANA_TYPE;
    if (type != TIME_HISTORY && type != GRAVITY_TIME_HISTORY && type != MULTIPLE_SUPPORT)
        throw CommandError("drift profiles are made from time histories (Time History Analysis, "
                           "D+L+Time Hist Analysis or MultipleSupport Excitation); the analysis "
                           "type is \"" +
                           analysisTypeName(type) + "\"");
    if (settings.REC_NODE_DISP == 0)
        throw CommandError("the run recorded no node displacements (REC_NODE_DISP is off)");
    // placeOf works out a file and a place from the number alone, so a number beyond the model has
    // to be stopped here.
    for (const Storey& storey : layout.storeys)
        for (int node : storey.nodes)
            if (node > model.NNODE())
                throw CommandError("node " + std::to_string(node) + " is not in the model");

    std::vector<int> nodes = layout.baseNodes;
    for (const Storey& storey : layout.storeys)
        nodes.insert(nodes.end(), storey.nodes.begin(), storey.nodes.end());
    // The gravity steps come first in the files: with ANA_NSTEP at 10 the time history starts at
    // step 11. A negative count is taken as 0, so the first step is never below 1.
    const int firstStep = type == GRAVITY_TIME_HISTORY ? std::max(settings.ANA_NSTEP, 0) + 1 : 1;
    const NodeHistories h(model, settings, inFolder(folder), nodes, firstStep);

    DriftRecord record;
    record.name = name;
    record.steps = h.steps();
    // A multiple-support excitation moves the supports along X.
    record.direction = type == MULTIPLE_SUPPORT ? 1 : settings.GM_DIR;
    const size_t n = layout.storeys.size();
    // Both directions are measured whichever way the record shakes; record.direction decides later
    // which profile it counts in.
    for (int d = 0; d < 2; ++d) {
        record.peakDrift[d].assign(n, 0.0);
        for (int s = 0; s < h.steps(); ++s) {
            const double base = meanAt(h, layout.baseNodes, d, s);
            // Carries the displacement of the level below up the storeys, starting from the base
            // at the same step.
            double below = base;
            for (size_t i = 0; i < n; ++i) {
                const Storey& storey = layout.storeys[i];
                const double u = meanAt(h, storey.nodes, d, s);
                // With a height of 3000, a displacement of 10 over one of 4 below gives 6 / 3000 =
                // 0.002. Each storey keeps its own peak, so the peaks of a profile may belong to
                // different steps.
                record.peakDrift[d][i] =
                    std::max(record.peakDrift[d][i], std::fabs((u - below) / storey.height));
                below = u;
            }
            // The loop over the storeys has left the top storey's displacement in below.
            record.peakRoof[d] = std::max(record.peakRoof[d], std::fabs(below - base));
        }
    }
    return record;
}

// The records are moved into the profile before recordsAlong is called, as its pointers lead into
// profile.records. Each record needs one peak per storey of LAYOUT.
DriftProfile summarise(StoreyLayout layout, std::vector<DriftRecord> records) {
    DriftProfile profile;
    profile.layout = std::move(layout);
    profile.records = std::move(records);
    if (profile.records.empty()) return profile;
    const size_t n = profile.layout.storeys.size();
    for (int d = 0; d < 2; ++d) {
        // Sized even when no record shakes along this axis, so that a storey index is valid in
        // both directions; the zeros then stand for no data.
        profile.mean[d].assign(n, 0.0);
        profile.meanPlusSd[d].assign(n, 0.0);
        // Directions count from 1 and the arrays from 0, hence d + 1.
        const std::vector<const DriftRecord*> along = recordsAlong(profile, d + 1);
        if (along.empty()) continue;
        std::vector<double> values;
        for (size_t i = 0; i < n; ++i) {
            values.clear();
            for (const DriftRecord* r : along)
                values.push_back(r->peakDrift[d][i]);
            addStatistics(values, profile.mean[d][i], profile.meanPlusSd[d][i]);
        }
        // Reused for the roof; without the clear, the drift ratios of the top storey would mix
        // with displacements.
        values.clear();
        for (const DriftRecord* r : along)
            values.push_back(r->peakRoof[d]);
        addStatistics(values, profile.meanRoof[d], profile.meanPlusSdRoof[d]);
    }
    return profile;
}

// The layout is found once and serves every record, so that storey i means the same level in all
// of them and the statistics can run across records.
DriftProfile loadDriftProfile(const Model& model, const Settings& settings,
                              const std::string& folder) {
    StoreyLayout layout = findStoreys(model);
    const std::string dir = inFolder(folder);
    if (!isSuiteFolder(dir)) {
        // The name is the last part of the path. For "runs/EQ1/" end is 7 and start is 4, so three
        // characters from 5 on give "EQ1". A path without an earlier slash is taken from its
        // beginning, and one of slashes alone is called "results".
        const size_t end = dir.find_last_not_of('/');
        const size_t start = end == std::string::npos ? 0 : dir.find_last_of('/', end);
        std::string name = end == std::string::npos
                               ? std::string("results")
                               : dir.substr(start == std::string::npos ? 0 : start + 1,
                                            end - (start == std::string::npos ? 0 : start + 1) + 1);
        // Has to be read before the next statement moves the layout away.
        DriftRecord record = readDriftRecord(model, settings, layout, dir, name);
        DriftProfile profile = summarise(std::move(layout), {std::move(record)});
        profile.lengthUnit = model.lengthUnit;
        return profile;
    }
    const Suite suite = readSuite(dir);
    std::vector<DriftRecord> records;
    std::vector<std::string> notes;
    for (const SuiteEntry& entry : suite.entries) {
        const RunStatus status = readRunStatus(dir + entry.folder);
        // A run in any other state is left out of the statistics and leaves a note instead of
        // stopping the suite.
        if (status.state != RunState::Clean) {
            notes.push_back(entry.folder + ": " + status.summary);
            continue;
        }
        records.push_back(
            readDriftRecord(model, suite.settings, layout, dir + entry.folder, entry.folder));
        // One settings object serves the whole suite, so the direction that readDriftRecord took
        // from it gives way to the entry's own.
        records.back().direction = entry.record.direction;
    }
    if (records.empty()) {
        // Each record's state, so that the reason is there to read.
        constexpr size_t kNamed = 10;
        std::string states;
        for (size_t k = 0; k < notes.size() && k < kNamed; ++k)
            states += (k == 0 ? "" : "; ") + notes[k];
        // With 14 notes, ten are written out and the text ends in "; and 4 records more".
        if (notes.size() > kNamed)
            states += "; and " + countOf((long long)(notes.size() - kNamed), "record", "records") +
                      " more";
        throw CommandError("no record of the suite in " + folder + " has finished cleanly yet (" +
                           countOf((long long)suite.entries.size(), "record", "records") +
                           "): " + states);
    }
    DriftProfile profile = summarise(std::move(layout), std::move(records));
    profile.notes = std::move(notes);
    profile.lengthUnit = model.lengthUnit;
    return profile;
}

// Keeps the order of the records. The pointers lead into PROFILE and hold only as long as its
// records are neither moved nor changed in number.
std::vector<const DriftRecord*> recordsAlong(const DriftProfile& profile, int direction) {
    std::vector<const DriftRecord*> along;
    for (const DriftRecord& r : profile.records)
        if (r.direction == direction) along.push_back(&r);
    return along;
}

void checkDriftDirection(const DriftProfile& profile, int direction) {
    if (!recordsAlong(profile, direction).empty()) return;
    // The empty first entry lets a direction from 1 to 3 serve as the index.
    const char* axes[] = {"", "X", "Y", "Z"};
    std::string along;
    // The break after the first match names each axis once, however many records shake along it.
    for (int d = 1; d <= 3; ++d)
        for (const DriftRecord& r : profile.records)
            if (r.direction == d) {
                along += std::string(along.empty() ? "" : " and ") + axes[d];
                break;
            }
    throw CommandError("no record shakes the model in " + std::string(axes[direction]) +
                       ", so there is no drift profile in " + axes[direction] +
                       (along.empty() ? "" : ": the records shake it in " + along));
}

// The check comes first, so at least one record is left to make a column. Header and rows walk the
// same list, which keeps names over their values.
std::string driftCsv(const DriftProfile& profile, int direction) {
    checkDriftDirection(profile, direction);
    const int d = direction == 2 ? 1 : 0;
    const std::string axis = d == 0 ? "X" : "Y";
    const std::vector<const DriftRecord*> along = recordsAlong(profile, direction);
    std::string out = "storey,level,height";
    for (const DriftRecord* r : along)
        out += "," + csvField(r->name);
    out += ",mean,mean+1sd\n";
    for (size_t i = 0; i < profile.layout.storeys.size(); ++i) {
        const Storey& storey = profile.layout.storeys[i];
        out += std::to_string(i + 1) + "," + formatGeneral(storey.level) + "," +
               formatGeneral(storey.height);
        for (const DriftRecord* r : along)
            out += "," + percent(r->peakDrift[d][i]);
        out += "," + percent(profile.mean[d][i]) + "," + percent(profile.meanPlusSd[d][i]) + "\n";
    }
    // The two commas leave level and height empty, so the values stay under their records. They
    // are displacements in the model's length unit, not percentages.
    out += "roof displacement " + axis + ",,";
    for (const DriftRecord* r : along)
        out += "," + formatGeneral(r->peakRoof[d]);
    out += "," + formatGeneral(profile.meanRoof[d]) + "," + formatGeneral(profile.meanPlusSdRoof[d]) +
           "\n";
    return out;
}

}  // namespace kavrin
