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

// One table of a table-layout file: its name and its rows (each one line, or several joined
// by " _" continuations written in the row).
struct Tbl {
    std::string name;
    std::vector<std::string> rows;
};

// A table-layout file: every table's header, its rows indented by three blanks, a blank line;
// then END TABLE DATA. The header of the K-th table (from 0) stands on line 1 plus the lines of
// the tables before it (rows + 2 each).
inline std::string tableFile(const std::vector<Tbl>& tables) {
    std::string text;
    for (const Tbl& table : tables) {
        text += "TABLE:  \"" + table.name + "\"\n";
        for (const std::string& row : table.rows)
            text += "   " + row + "\n";
        text += "\n";
    }
    return text + "END TABLE DATA\n";
}

// A JOINT COORDINATES table of N joints named J1, J2, ... on the X axis, 1000 apart.
inline Tbl jointTable(int n) {
    Tbl table{"JOINT COORDINATES", {}};
    for (int k = 1; k <= n; ++k)
        table.rows.push_back("Joint=J" + std::to_string(k) + "   CoordSys=GLOBAL   " +
                             "CoordType=Cartesian   XorR=" + std::to_string(1000 * (k - 1)) +
                             "   Y=0   Z=0");
    return table;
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
