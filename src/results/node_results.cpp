/*
 * Loads one recorded step into MX, MY and MZ of the nodes, for displacements and mode shapes
 * alike, and sets loaded results back to zero. Both loaders turn the picked file into a list of
 * files with their node ranges and pass it, with a step, to one shared routine. That routine
 * gathers the values of all files in a scratch array before it touches the model. Both kinds of
 * result land in the same three fields, so a load replaces whichever kind was there before.
 */
#include "results/node_results.h"

#include "model/errors.h"

#include <algorithm>
#include <vector>

namespace kavrin {

namespace {

// The files of a load: NAME(k) for each group of 100 nodes in the folder of CHOSEN, or CHOSEN
// itself for all nodes.
template <class Name>
std::vector<NodeFile> nodeFiles(const Model& model, const std::string& chosen,
                                ResultFileLayout layout, Name name) {
    if (layout == ResultFileLayout::SingleFile) {
        // Without nodes there is no range 1..NNODE to read: the list stays empty and CHOSEN is not
        // opened.
        if (model.NNODE() == 0) return {};
        return {{chosen, 1, model.NNODE()}};
    }
    std::vector<NodeFile> files;
    const std::string folder = folderOf(chosen);
    for (const RecorderGroup& g : nodeGroups(model.NNODE()))
        files.push_back({folder + name(g.number), g.first, g.last});
    return files;
}

// Reads step STEP of each file into MX, MY, MZ; an empty STEP takes the last step. The values
// are stored only once every file has been read, so that a load that fails changes nothing.
// Returns the number of steps the files hold.
long long readNodeSteps(Model& model, const std::vector<NodeFile>& files,
                        std::optional<long long> step, const LoadProgress& progress) {
    StepFields fields;
    // Indexed by node number: node n has its values at 3n, 3n + 1 and 3n + 2. Nodes count from 1,
    // so the first three slots stay unused and the extra 3 makes room for the last node.
    std::vector<double> values(3 * size_t(model.NNODE()) + 3);
    SameSteps sameSteps;
    for (size_t k = 0; k < files.size(); ++k) {
        if (progress && !progress((long long)k, (long long)files.size()))
            throw LoadCancelled("Loading was cancelled before " + files[k].path +
                                "; nothing was changed.");
        const NodeFile& f = files[k];
        const RecorderFile file(f.path);
        // Comes before the step is split, so that files of unequal length are reported as such and
        // not as a missing step.
        sameSteps.check(file);
        // Only the first file can fill an empty STEP; the check above gives the later ones the
        // same last step. A first file without lines makes it 0, which split() refuses.
        if (!step) step = file.steps();
        fields.split(file, *step);
        const int count = f.last - f.first + 1;
        // The time plus three values a node: nodes 101 to 142 are 42 nodes and need 127 fields.
        fields.require(1 + 3 * count, objectRange("node", "nodes", f.first, f.last));
        // Field 1 is the time, so v = 0 reads field 2. In a file that starts at node 101, v = 3 is
        // field 5 and goes to slot 306, the X of node 102.
        for (int v = 0; v < 3 * count; ++v)
            values[3 * size_t(f.first) + size_t(v)] = fields.number(2 + v);
    }
    for (const NodeFile& f : files) {
        for (int n = f.first; n <= f.last; ++n) {
            TNODE& node = model.NODES[n];
            node.MX = values[3 * size_t(n)];
            node.MY = values[3 * size_t(n) + 1];
            node.MZ = values[3 * size_t(n) + 2];
        }
    }
    // With no files the count is still -1, which callers get as 0.
    return std::max(sameSteps.steps(), 0LL);
}

}  // namespace

std::vector<NodeFile> nodeDisplacementFiles(const Model& model, const std::string& chosen,
                                            ResultFileLayout layout) {
    return nodeFiles(model, chosen, layout, nodeFileName);
}

std::vector<NodeFile> modeShapeFiles(const Model& model, const std::string& chosen,
                                     ResultFileLayout layout, int mode) {
    return nodeFiles(model, chosen, layout, [mode](int k) { return modeShapeFileName(mode, k); });
}

RecordedNodeFiles recordedNodeFiles(const Settings& settings, const std::string& folder) {
    const std::string start = inFolder(folder);
    if (settings.REC_FILE_MODE == 1)
        return {start + kAllNodesFileName, ResultFileLayout::SingleFile};
    // In this layout only the folder of the path matters to a load, which builds the file names
    // itself.
    return {start + nodeFileName(0), ResultFileLayout::SeveralFiles};
}

std::string objectRange(const char* singular, const char* plural, int first, int last) {
    if (first == last) return std::string(singular) + " " + std::to_string(first);
    return std::string(plural) + " " + std::to_string(first) + " to " + std::to_string(last);
}

long long LOAD_NODE_DISP(Model& model, const std::string& chosen, ResultFileLayout layout,
                   std::optional<int> step, const LoadProgress& progress) {
    if (step) checkResultStep(*step);
    return readNodeSteps(model, nodeDisplacementFiles(model, chosen, layout), step, progress);
}

void checkModeNumber(int mode) {
    if (mode < 1)
        throw CommandError("Mode Num must be 1 or more, not " + std::to_string(mode) +
                           ": modes are numbered from 1");
}

void LOAD_MODE_SHAPE(Model& model, const std::string& chosen, ResultFileLayout layout, int mode,
                     const LoadProgress& progress) {
    // Mode 0 would look for eigen0_node0.out, which no script asks for.
    if (layout == ResultFileLayout::SeveralFiles) checkModeNumber(mode);
    // The mode picks the files, not the line: a shape is always taken from step 1.
    readNodeSteps(model, modeShapeFiles(model, chosen, layout, mode), 1, progress);
}

bool hasNodeDisplacements(const Model& model) {
    for (int n = 1; n <= model.NNODE(); ++n) {
        const TNODE& node = model.NODES[n];
        // Compared with exactly 0, so a loaded step whose values are all 0 looks the same as no
        // load.
        if (node.MX != 0 || node.MY != 0 || node.MZ != 0) return true;
    }
    return false;
}

void clearNodeDisplacements(Model& model) {
    for (int n = 1; n <= model.NNODE(); ++n) {
        TNODE& node = model.NODES[n];
        node.MX = node.MY = node.MZ = 0;
    }
}

void CLEAR_RESULTS(Model& model) {
    clearNodeDisplacements(model);
    for (int f = 1; f <= model.NFRAME(); ++f) {
        TFRAME& frame = model.FRAMES[f];
        frame.FI = frame.FJ = 0;
        frame.sectionRead = false;
    }
}

}  // namespace kavrin
