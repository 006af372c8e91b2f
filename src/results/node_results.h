// Node displacements and mode shapes read back into the model (MX, MY, MZ of every node), and
// clearing every loaded result.
//
// Several files: file k ("node%d.out", "eigen%d_node%d.out") of the folder of the file the user
// picked holds nodes 100k + 1 .. 100k + 100; single file: the picked file holds all nodes. For
// the i-th node of a file, fields 3i - 1, 3i and 3i + 1 of a step are its X, Y and Z values; a
// step holds the time and the values of its file's nodes, nothing more and nothing less. The
// files of one load come from one run: they hold the same number of steps.
//
// Errors: CommandError for a load step below 1 or a mode below 1; FileError when a file cannot be
// read; InputError (file, line) for files that end at different steps, a step beyond the end of a
// file, a step with more or fewer fields than its nodes need, or a field that is not a number;
// LoadCancelled when PROGRESS asks to stop. A load that fails changes nothing.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "results/recorder_file.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrin {

// A file of node results and the nodes it holds.
struct NodeFile {
    std::string path;
    int first, last;
};

// The node displacement files of a load, CHOSEN being the file the user picked: "node%d.out" for
// each group of 100 nodes in its folder, or CHOSEN itself for all nodes. None without nodes.
std::vector<NodeFile> nodeDisplacementFiles(const Model& model, const std::string& chosen,
                                            ResultFileLayout layout);

// The mode shape files of mode MODE: "eigen%d_node%d.out" for each group of 100 nodes in the
// folder of CHOSEN, or CHOSEN itself for all nodes.
std::vector<NodeFile> modeShapeFiles(const Model& model, const std::string& chosen,
                                     ResultFileLayout layout, int mode);

// Where the script written with SETTINGS makes OpenSees put the node displacements in FOLDER:
// the file to pass as CHOSEN (node_all.out when REC_FILE_MODE is 1, else a name beside node0.out)
// and the layout.
struct RecordedNodeFiles {
    std::string chosen;
    ResultFileLayout layout;
};
RecordedNodeFiles recordedNodeFiles(const Settings& settings, const std::string& folder);

// Post > Deformation, "Load Node Deform Data"; kavrin-cli render --results [--step N].
// Reads load step STEP (the line of every file; the last line when STEP is empty) of the node
// displacement files, CHOSEN being the picked file. Returns the number of steps the files hold.
long long LOAD_NODE_DISP(Model& model, const std::string& chosen, ResultFileLayout layout,
                         std::optional<int> step, const LoadProgress& progress = {});

// Throws CommandError unless MODE (the "Mode Num") is 1 or more: modes are numbered from 1.
void checkModeNumber(int mode);

// Post > Deformation, "Load Model Shape"; kavrin-cli render --results --mode M.
// Reads the first line of the shape files of mode MODE ("eigen%d_node%d.out"; modes count from
// 1), or of CHOSEN in the single-file layout (MODE is then not used).
void LOAD_MODE_SHAPE(Model& model, const std::string& chosen, ResultFileLayout layout, int mode,
                     const LoadProgress& progress = {});

// Whether any node is displaced (MX, MY or MZ not 0), and every node back to its place.
bool hasNodeDisplacements(const Model& model);
void clearNodeDisplacements(Model& model);

// The toolbar's Clear Results (ClearResults): MX, MY, MZ of every node and FI, FJ of every frame
// back to 0, and no frame holds section results any more. The magnification, the colour range and
// the animation steps stay.
void CLEAR_RESULTS(Model& model);

// "nodes 101 to 142", "node 7": the objects of a file or a step, as messages name them.
std::string objectRange(const char* singular, const char* plural, int first, int last);

}  // namespace kavrin
