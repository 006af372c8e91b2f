// Conversion of a solid model saved by SAP2000 version 14 (table layout: a `TABLE:  "NAME"` header
// per table, one row of key=value items per line) into the version 6 block layout that the
// importer reads. Four tables are carried over: joint coordinates, joint restraints, joint forces
// and the connectivity of eight-node solids; every other line of the input is ignored.
//
// The converter has tables of its own (JOINTS, V14SOLIDS) and never touches the model store: the
// user saves the result and imports the saved file.
#pragma once

#include "model/model.h"
#include "model/text_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

namespace v14 {

// One row of the joint coordinate table, with what the restraint and force tables add to it.
struct TJOINT {
    int NUM = 0;  // joint number of the input
    double X = 0, Y = 0, Z = 0;
    double F1 = 0, F2 = 0, F3 = 0;  // forces along global X, Y, Z
    double M1 = 0, M2 = 0, M3 = 0;  // moments about global X, Y, Z
    int U1 = 0, U2 = 0, U3 = 0;     // 1 when restrained
    int R1 = 0, R2 = 0, R3 = 0;
    int AU = 0;  // number of restrained degrees of freedom
};

// One row of the solid connectivity table: corners as the input numbers its joints.
struct TSOLID {
    int NUM = 0;
    int P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0, P6 = 0, P7 = 0, P8 = 0;
};

}  // namespace v14

// Header lines of the four tables read, compared with whole lines.
inline constexpr std::string_view kJointCoordinatesHeader = "TABLE:  \"JOINT COORDINATES\"";
inline constexpr std::string_view kJointRestraintsHeader =
    "TABLE:  \"JOINT RESTRAINT ASSIGNMENTS\"";
inline constexpr std::string_view kJointForcesHeader = "TABLE:  \"JOINT LOADS - FORCE\"";
inline constexpr std::string_view kSolidConnectivityHeader = "TABLE:  \"CONNECTIVITY - SOLID\"";

// Everything one conversion produced. A conversion builds a fresh one; callers replace what
// they showed before only when it succeeded.
struct V14Conversion {
    Table<v14::TJOINT> JOINTS;
    Table<v14::TSOLID> V14SOLIDS;
    // The version 6 file, line by line (written with CR LF after every line).
    std::vector<std::string> V6_LINES;
    // "Kavrin import Sap2000 V14 S2k file", "NJOINT = 8", "NSOLID = 1", "Finish!!".
    std::vector<std::string> messages;
    // What the user should know about the result, never fatal: rows that name no joint of the
    // joint coordinate table, solids whose corners the importer will read as other joints.
    // Each reads "line N: ...".
    std::vector<std::string> warnings;

    int NJOINT() const { return JOINTS.count(); }
    int NV14SOLID() const { return V14SOLIDS.count(); }
};

// File > Sap2000V14 to Sap2000 v6 (s2k), "Open S2k"; kavrin-cli convert-v14 (both through
// convertV14File). Converts V14_LINES. A table is found by its first header line and runs to the
// first blank line after it, or to the end of the input. Throws InputError (1-based line,
// message) for a number that is not valid ("'x' is not a valid integer value", "'x' is not a
// valid floating point value") and for a joint number that the joint coordinate table repeats,
// and InputError (line 0) for a file without the joint coordinate table: not a version 14 model.
V14Conversion CONVERT_V14(const TextLines& V14_LINES);

// "Open S2k" of the converter window; kavrin-cli convert-v14.
// Reads the file PATH and converts it. Throws FileError when it cannot be read, and InputError
// naming PATH.
V14Conversion convertV14File(const std::string& path);

}  // namespace kavrin
