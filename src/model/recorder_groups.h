// The files the script's recorders make OpenSees write, named here once for the script writer
// and for everything that reads them back (the result loaders, the curves, kavrin-cli render).
//
// Nodes and elements are recorded in files of at most 100, so that no line grows too long:
//   node%d.out          displacements of node group k (groups numbered from 0)
//   node_all.out        displacements of every node, when REC_FILE_MODE is 1
//   eigen%d_node%d.out  the shape of mode m for node group k (m first)
//   ele%d.out           local end forces of element group k (groups numbered from 1)
//   ele%d_secs.out      deformations of the first integration section of element group k
//   ele%d_secn.out      deformations of section NUM_INTGR_PTS of element group k
//   ele%d_sech.out      deformations of the hinge at end J (section 6) of the beams with hinges
//                       of element group k
//   Periods.txt         the eigenvalues of a modal analysis, on one line
//   ModalProperties.txt OpenSees's report of a modal analysis: periods, participation factors,
//                       effective masses and their ratios per direction
// Each line of a recorder file is one recorded step: the time, then the values of the group's
// objects in order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace kavrin {

// One file of a group of at most 100 objects: file NUMBER holds objects FIRST..LAST.
struct RecorderGroup {
    int number, first, last;

    int count() const { return last - first + 1; }
};

inline constexpr int kObjectsPerFile = 100;

// Objects 1..COUNT in files of 100, numbered from FIRSTNUMBER; none when COUNT is 0 or less.
inline std::vector<RecorderGroup> recorderGroups(int count, int firstNumber) {
    std::vector<RecorderGroup> groups;
    for (int first = 1, number = firstNumber; first <= count; first += kObjectsPerFile, ++number)
        groups.push_back({number, first, std::min(first + kObjectsPerFile - 1, count)});
    return groups;
}

// The node groups (node displacement and mode shape files), numbered from 0.
inline std::vector<RecorderGroup> nodeGroups(int NNODE) {
    return recorderGroups(NNODE, 0);
}

// The element groups (element force and section files), numbered from 1.
inline std::vector<RecorderGroup> elementGroups(int NFRAME) {
    return recorderGroups(NFRAME, 1);
}

// The node group that holds NODE (1..NNODE).
inline RecorderGroup nodeGroupOf(int node, int NNODE) {
    const int number = (node - 1) / kObjectsPerFile;
    const int first = number * kObjectsPerFile + 1;
    return {number, first, std::min(first + kObjectsPerFile - 1, NNODE)};
}

inline std::string nodeFileName(int group) {
    return "node" + std::to_string(group) + ".out";
}
inline constexpr const char* kAllNodesFileName = "node_all.out";
// The node file that holds node 1 (REC_FILE_MODE 1: every node in one file): the one a run's
// progress and end are read from.
inline std::string firstNodeFileName(int REC_FILE_MODE) {
    return REC_FILE_MODE == 1 ? std::string(kAllNodesFileName) : nodeFileName(0);
}
inline std::string modeShapeFileName(int mode, int group) {
    return "eigen" + std::to_string(mode) + "_node" + std::to_string(group) + ".out";
}
inline std::string elementForceFileName(int group) {
    return "ele" + std::to_string(group) + ".out";
}
inline std::string firstSectionFileName(int group) {
    return "ele" + std::to_string(group) + "_secs.out";
}
inline std::string lastSectionFileName(int group) {
    return "ele" + std::to_string(group) + "_secn.out";
}
inline std::string hingeSectionFileName(int group) {
    return "ele" + std::to_string(group) + "_sech.out";
}
inline constexpr const char* kPeriodsFileName = "Periods.txt";
inline constexpr const char* kModalPropertiesFileName = "ModalProperties.txt";

}  // namespace kavrin
