// Small helpers for importer tests: build S2K texts in place and import them.
#pragma once

#include "model/errors.h"
#include "s2k/importer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrin::test {

// The lines joined with "\n", a final line break included.
inline std::string s2k(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

struct Imported {
    Model model;
    std::vector<std::string> messages;
    std::vector<std::string> warnings;
};

inline Imported importText(const std::string& text) {
    Imported result;
    ImportLog log;
    TextLines lines = linesOf(text);
    importModel(
        lines, result.model, [&](const std::string& m) { result.messages.push_back(m); }, log);
    result.warnings = log.warnings;
    return result;
}

// The InputError an import of TEXT raises (fails the test when it raises none).
inline InputError importError(const std::string& text) {
    try {
        importText(text);
    } catch (const InputError& error) {
        return error;
    }
    ADD_FAILURE() << "import succeeded";
    return InputError(0, "");
}

// A JOINT block of N joints on the X axis, 1000 apart.
inline std::vector<std::string> joints(int n) {
    std::vector<std::string> lines = {"JOINT"};
    for (int k = 1; k <= n; ++k)
        lines.push_back("  " + std::to_string(k) + "  X=" + std::to_string(1000 * (k - 1)) +
                        "  Y=0  Z=0");
    lines.push_back("");
    return lines;
}

// The text of LINES followed by a JOINT block of one joint: an import refuses a file without
// joints, and the blocks under test need none.
inline std::string s2kWithJoint(const std::vector<std::string>& lines) {
    std::vector<std::string> all = lines;
    for (const std::string& line : joints(1))
        all.push_back(line);
    return s2k(all);
}

}  // namespace kavrin::test

namespace kavrin {

// Concatenates two lists of lines.
inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace kavrin
