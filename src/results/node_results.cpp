#include "results/node_results.h"

#include "model/number_format.h"

#include <vector>

namespace kavrin {

namespace {

// The files of a load: NAME(k) for each group of 100 nodes in the folder of CHOSEN, or CHOSEN
// itself for all nodes.
template <class Name>
std::vector<NodeFile> nodeFiles(const Model& model, const std::string& chosen,
                                ResultFileLayout layout, Name name) {
    if (layout == ResultFileLayout::SingleFile) {
        if (model.NNODE() == 0) return {};
        return {{chosen, 1, model.NNODE()}};
    }
    std::vector<NodeFile> files;
    const std::string folder = folderOf(chosen);
    for (const RecorderGroup& g : recorderGroups(model.NNODE(), 0))
        files.push_back({folder + name(g.number), g.first, g.last});
    return files;
}

// Reads step STEP of each file into MX, MY, MZ; an empty STEP takes the last step of the first
// file, and the same step of every later one.
void readNodeSteps(Model& model, const std::vector<NodeFile>& files,
                   std::optional<long long> step, const LoadProgress& progress) {
    StepFields fields;
    std::vector<double> values;
    for (size_t k = 0; k < files.size(); ++k) {
        if (progress && !progress((long long)k, (long long)files.size()))
            throw LoadCancelled("Loading was cancelled before " + files[k].path +
                                "; the files read before it keep their values.");
        const NodeFile& f = files[k];
        const RecorderFile file(f.path);
        if (!step) step = file.steps();
        fields.split(file, *step);
        const int count = f.last - f.first + 1;
        fields.require(1 + 3 * count, objectRange("node", "nodes", f.first, f.last));
        // The whole line first, so that a bad field leaves this file's nodes as they were.
        values.resize(size_t(3 * count));
        for (int v = 0; v < 3 * count; ++v)
            values[size_t(v)] = fields.number(2 + v);
        for (int i = 0; i < count; ++i) {
            TNODE& node = model.NODES[f.first + i];
            node.MX = values[size_t(3 * i)];
            node.MY = values[size_t(3 * i + 1)];
            node.MZ = values[size_t(3 * i + 2)];
        }
    }
}

}  // namespace

std::vector<NodeFile> nodeDisplacementFiles(const Model& model, const std::string& chosen,
                                            ResultFileLayout layout) {
    return nodeFiles(model, chosen, layout, [](int k) { return formatPattern("node%d.out", {k}); });
}

std::string objectRange(const char* singular, const char* plural, int first, int last) {
    if (first == last) return std::string(singular) + " " + std::to_string(first);
    return std::string(plural) + " " + std::to_string(first) + " to " + std::to_string(last);
}

void LOAD_NODE_DISP(Model& model, const std::string& chosen, ResultFileLayout layout,
                    std::optional<int> step, const LoadProgress& progress) {
    if (step) checkResultStep(*step);
    readNodeSteps(model, nodeDisplacementFiles(model, chosen, layout), step, progress);
}

void LOAD_MODE_SHAPE(Model& model, const std::string& chosen, ResultFileLayout layout, int mode,
                     const LoadProgress& progress) {
    const auto files = nodeFiles(model, chosen, layout, [mode](int k) {
        return formatPattern("eigen%d_node%d.out", {mode, k});
    });
    readNodeSteps(model, files, 1, progress);
}

void CLEAR_RESULTS(Model& model) {
    for (int n = 1; n <= model.NNODE(); ++n) {
        TNODE& node = model.NODES[n];
        node.MX = node.MY = node.MZ = 0;
    }
    for (int f = 1; f <= model.NFRAME(); ++f)
        model.FRAMES[f].FI = model.FRAMES[f].FJ = 0;
}

}  // namespace kavrin
