// Helpers of the script generator tests: small models, and picking blocks out of a script.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "s2k/importer.h"
#include "support/test_support.h"
#include "tcl/generator.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin::test {

using Lines = std::vector<std::string>;

// The model of an S2K text (lines separated by "\n").
inline Model importText(const std::string& s2k) {
    Model model;
    ImportLog log;
    importModel(linesOf(s2k), model, nullptr, log);
    return model;
}

// The lines strictly between the first line equal to FROM and the next line equal to TO
// (to the end when TO is empty or not found).
inline Lines between(const Lines& lines, std::string_view from, std::string_view to = {}) {
    auto begin = std::find(lines.begin(), lines.end(), from);
    if (begin == lines.end()) return {};
    ++begin;
    auto end = to.empty() ? lines.end() : std::find(begin, lines.end(), to);
    return Lines(begin, end);
}

// The warnings of SCRIPT without those of the analysis checks, which are tested on their own:
// the small models of the block writers' tests carry no load cases.
inline Lines blockWarnings(const Script& script) {
    Lines warnings;
    for (const std::string& warning : script.warnings)
        if (!warning.starts_with("load case ANA_")) warnings.push_back(warning);
    return warnings;
}

inline bool has(const Lines& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Lines that start with PREFIX, in order.
inline Lines starting(const Lines& lines, std::string_view prefix) {
    Lines found;
    for (const auto& line : lines)
        if (line.starts_with(prefix)) found.push_back(line);
    return found;
}

// The default settings with ASSIGNMENTS ("NAME=VALUE") made in order.
inline Settings settingsWith(const std::vector<std::string>& assignments) {
    Settings settings;
    for (const std::string& assignment : assignments) {
        const size_t equals = assignment.find('=');
        assignSetting(settings, *findSetting(assignment.substr(0, equals)),
                      assignment.substr(equals + 1));
    }
    return settings;
}

// Adds node N at (X, Y, Z) to a model whose node table is already sized.
inline void place(Model& model, int n, double x, double y, double z) {
    model.NODES[n].X = x;
    model.NODES[n].Y = y;
    model.NODES[n].Z = z;
}

}  // namespace kavrin::test
