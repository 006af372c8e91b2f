// The tower model and the folders of what OpenSees wrote for it (tests/data/tower), and small
// helpers for result files the tests write themselves.
#pragma once

#include "model/model.h"
#include "s2k/importer.h"
#include "support/test_support.h"

#include <string>

namespace kavrin::test {

inline Model towerModel() {
    Model model;
    ImportLog log;
    importModelFile(fixturePath("tower/tower.s2k"), model, nullptr, log);
    return model;
}

// A file of the tower's result folder FOLDER ("pushover", "modal", ...).
inline std::string towerResult(const std::string& folder, const std::string& file) {
    return fixturePath("tower/" + folder + "/" + file);
}

// A model of N nodes (and no frames), each at its own number on the X axis.
inline Model modelOfNodes(int n) {
    Model model;
    model.NODES.rebuild(n);
    for (int k = 1; k <= n; ++k)
        model.NODES[k].X = k;
    return model;
}

// A step line: TIME, then 3 values per node: node k of the line gets (k, 10k, 100k) times SCALE.
inline std::string nodeLine(double time, int first, int last, double scale = 1) {
    std::string line = std::to_string(time);
    for (int k = first; k <= last; ++k)
        for (double factor : {1.0, 10.0, 100.0})
            line += " " + std::to_string(k * factor * scale);
    return line;
}

// LINE with field K (1 = the time) replaced by TEXT.
inline std::string withField(const std::string& line, int k, const std::string& text) {
    size_t start = 0;
    for (int f = 1; f < k; ++f)
        start = line.find(' ', start) + 1;
    const size_t end = line.find(' ', start);
    return line.substr(0, start) + text + (end == std::string::npos ? "" : line.substr(end));
}

}  // namespace kavrin::test
