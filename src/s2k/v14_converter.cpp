/*
 * Turns the rows of four tables into block-layout text, and keeps the parsed values in tables
 * beside it. The run goes joints, restraints, forces, solids, and this order counts twice: the
 * joint step fills the number-to-position map that the later three look up, and each step appends
 * its own block to the same output lines. A step whose table is missing still writes its block
 * heading. Unparsable numbers and repeated joint numbers throw and end the conversion, while
 * references to unknown joints become warnings.
 */
#include "s2k/v14_converter.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/tokenizer.h"

#include <unordered_map>

namespace kavrin {

namespace {

// Rows of one table as 0-based line indices [first, end); none when the header is missing.
struct TableRows {
    int first = 0;
    int end = 0;
};

// The header must match the whole line exactly, spacing included. A header at index 4 with rows at
// 5 to 7 and a blank line at 8 gives {5, 8}. A found header gives first of at least 1, so first ==
// 0 means the table is missing, while first == end with first above 0 means it is present but has
// no rows.
TableRows findTable(const TextLines& lines, std::string_view header) {
    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        if (lines[i] != header) continue;
        TableRows rows{i + 1, i + 1};
        // The bound is tested before the line is read, so a table may run up to the last line of
        // the input.
        while (rows.end < n && !stripControl(lines[rows.end]).empty())
            ++rows.end;
        return rows;
    }
    return {};
}

class Converter {
public:
    explicit Converter(const TextLines& lines) : lines_(lines) {}

    // Good for one call per object: the result is moved out at the end, and the steps append to
    // members without clearing them first.
    V14Conversion run() {
        // Every table read refers to the joints: without them the file is some other file, and
        // its "conversion" an empty model.
        if (findTable(lines_, kJointCoordinatesHeader).first == 0)
            throw InputError(0, "no " + std::string(kJointCoordinatesHeader) +
                                    " line: this is not a model saved by SAP2000 version 14 in "
                                    "its table layout, which the converter reads");
        convertJoints();
        convertRestraints();
        convertForces();
        convertSolids();
        // The counts come from the sizes of the tables, so the messages are built after the steps
        // that size them.
        out_.messages = {"Kavrin import Sap2000 V14 S2k file",
                         formatPattern("NJOINT = %D", {out_.NJOINT()}),
                         formatPattern("NSOLID = %D", {out_.NV14SOLID()}), "Finish!!"};
        // Being a member, out_ would be copied by a plain return; the move avoids that.
        return std::move(out_);
    }

private:
    // Held by reference: the caller's lines must outlive the converter.
    const TextLines& lines_;
    V14Conversion out_;
    WordsV14 words_;
    // Position in JOINTS of every joint number, and the 0-based line that defined it.
    std::unordered_map<int, int> jointByNum_;
    // Indexed by position in JOINTS, so slot 0 stays unused.
    std::vector<int> jointLine_;

    void split(int line) { GETSTR_V14(lines_[line], words_); }
    void append(std::string line) { out_.V6_LINES.push_back(std::move(line)); }

    // Reads from the line split last; the line argument only serves the error message. Call
    // split(line) first, or the value comes from another row.
    int toInt(int word, int line) const {
        if (auto value = tryParseInt(words_[word])) return *value;
        throw InputError(line + 1, invalidIntegerMessage(words_[word]));
    }
    double toReal(int word, int line) const {
        if (auto value = tryParseReal(words_[word])) return *value;
        throw InputError(line + 1, invalidRealMessage(words_[word]));
    }

    // Position of joint NUM in JOINTS, 0 when the joint coordinate table has no such joint.
    int jointPosition(int num) const {
        // find rather than operator[], which would insert a 0 entry for an unknown number.
        // Positions start at 1, so 0 is free to mean no such joint.
        auto it = jointByNum_.find(num);
        return it == jointByNum_.end() ? 0 : it->second;
    }

    void warn(int line, const std::string& message) {
        out_.warnings.push_back("line " + std::to_string(line + 1) + ": " + message);
    }

    void convertJoints() {
        TableRows rows = findTable(lines_, kJointCoordinatesHeader);
        const int count = rows.end - rows.first;
        out_.JOINTS.rebuild(count);
        jointByNum_.reserve(size_t(count));
        jointLine_.assign(size_t(count) + 1, 0);
        append("SYSTEM");
        append("  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N");
        append("");
        append("JOINT");
        // k is the joint's row in the table and its position in JOINTS; it need not equal the
        // joint number.
        for (int line = rows.first, k = 1; line < rows.end; ++line, ++k) {
            split(line);
            v14::TJOINT& joint = out_.JOINTS[k];
            // Values are taken by fixed word position, not by key, so the columns of a row must
            // come in the expected order.
            joint.NUM = toInt(2, line);
            joint.X = toReal(8, line);
            joint.Y = toReal(10, line);
            joint.Z = toReal(12, line);
            // Restraints and forces name joints by number: a second row of the same number
            // would leave them ambiguous.
            auto [it, added] = jointByNum_.emplace(joint.NUM, k);
            if (!added)
                throw InputError(line + 1, "joint " + std::to_string(joint.NUM) +
                                               " is already defined on line " +
                                               std::to_string(jointLine_[size_t(it->second)] + 1));
            jointLine_[size_t(k)] = line;
            append(formatPattern("  %D  X=%G  Y=%G  Z=%G", {joint.NUM, joint.X, joint.Y, joint.Z}));
        }
        append("");
    }

    // Works in two passes: the rows first set flags on the joints, then the joints are written in
    // table order. Several rows for one joint therefore give a single output line.
    void convertRestraints() {
        TableRows rows = findTable(lines_, kJointRestraintsHeader);
        for (int line = rows.first; line < rows.end; ++line) {
            split(line);
            int num = toInt(2, line);
            int m = jointPosition(num);
            if (m == 0) {
                warn(line, "restraint of joint " + std::to_string(num) +
                               " ignored: the joint coordinate table has no such joint");
                continue;
            }
            // Flags are only set: a later row never frees a restrained degree of freedom.
            v14::TJOINT& joint = out_.JOINTS[m];
            int* flags[] = {&joint.U1, &joint.U2, &joint.U3, &joint.R1, &joint.R2, &joint.R3};
            // Degree of freedom 0 to 5 is read from words 4, 6, 8, 10, 12 and 14. Anything but an
            // exact "Yes" leaves the flag as it was.
            for (int dof = 0; dof < 6; ++dof)
                if (words_[4 + 2 * dof] == "Yes") *flags[dof] = 1;
        }

        append("RESTRAINT");
        static constexpr const char* dofNames[] = {"U1", "U2", "U3", "R1", "R2", "R3"};
        for (int m = 1; m <= out_.NJOINT(); ++m) {
            v14::TJOINT& joint = out_.JOINTS[m];
            const int flags[] = {joint.U1, joint.U2, joint.U3, joint.R1, joint.R2, joint.R3};
            // The flags are 0 or 1, so their sum is the count: U1, U2 and U3 restrained give 3,
            // and the line ends in DOF=U1,U2,U3.
            joint.AU = flags[0] + flags[1] + flags[2] + flags[3] + flags[4] + flags[5];
            if (joint.AU == 0) continue;
            std::string dofs;
            for (int dof = 0; dof < 6; ++dof) {
                if (!flags[dof]) continue;
                if (!dofs.empty()) dofs += ',';
                dofs += dofNames[dof];
            }
            // ADD takes the position, not the input's number: joint 10 in row 3 is written as
            // ADD=3. The load lines do the same.
            append(formatPattern("  ADD=%D  DOF=%S", {m, dofs}));
        }
        append("");
    }

    void convertForces() {
        TableRows rows = findTable(lines_, kJointForcesHeader);
        for (int line = rows.first; line < rows.end; ++line) {
            split(line);
            int num = toInt(2, line);
            int m = jointPosition(num);
            // Tested before the values are parsed, so a malformed force in an ignored row raises
            // no error.
            if (m == 0) {
                warn(line, "forces on joint " + std::to_string(num) +
                               " ignored: the joint coordinate table has no such joint");
                continue;
            }
            // Rows of every load pattern go into the one case PUSH; a later row for the same
            // joint replaces the values of an earlier one.
            v14::TJOINT& joint = out_.JOINTS[m];
            joint.F1 = toReal(8, line);
            joint.F2 = toReal(10, line);
            joint.F3 = toReal(12, line);
            joint.M1 = toReal(14, line);
            joint.M2 = toReal(16, line);
            joint.M3 = toReal(18, line);
        }

        append("LOAD");
        append("  NAME=PUSH");
        append("    TYPE=FORCE");
        for (int m = 1; m <= out_.NJOINT(); ++m) {
            const v14::TJOINT& joint = out_.JOINTS[m];
            struct Component {
                double value;
                const char* pattern;
            };
            const Component components[] = {
                {joint.F1, "      ADD=%D  UX=%0.5E"}, {joint.F2, "      ADD=%D  UY=%0.5E"},
                {joint.F3, "      ADD=%D  UZ=%0.5E"}, {joint.M1, "      ADD=%D  MX=%0.5E"},
                {joint.M2, "      ADD=%D  MY=%0.5E"}, {joint.M3, "      ADD=%D  MZ=%0.5E"},
            };
            // One line per nonzero component: a joint loaded along Z alone gets a single UZ line,
            // an unloaded joint none.
            for (const Component& c : components)
                if (c.value != 0) append(formatPattern(c.pattern, {m, c.value}));
        }
        append("");
    }

    void convertSolids() {
        TableRows rows = findTable(lines_, kSolidConnectivityHeader);
        out_.V14SOLIDS.rebuild(rows.end - rows.first);
        append("SOLID");
        int misnumbered = 0;
        int firstLine = 0, firstSolid = 0, firstCorner = 0;
        for (int line = rows.first, k = 1; line < rows.end; ++line, ++k) {
            split(line);
            v14::TSOLID& solid = out_.V14SOLIDS[k];
            solid.NUM = toInt(2, line);
            int* corners[] = {&solid.P1, &solid.P2, &solid.P3, &solid.P4,
                              &solid.P5, &solid.P6, &solid.P7, &solid.P8};
            // First corner of this solid whose number differs from its row. With joints 1, 2 and 5
            // in rows 1 to 3, corner 5 is found at position 3 and corner 3 at 0, so both are
            // misplaced. Corner 0 needs the separate test below 1, since an unknown joint also
            // yields 0 and would compare equal.
            const int* misplaced = nullptr;
            for (int c = 0; c < 8; ++c) {
                *corners[c] = toInt(4 + 2 * c, line);
                // The importer reads a corner number as the position of a JOINT line.
                if (!misplaced && (*corners[c] < 1 || jointPosition(*corners[c]) != *corners[c]))
                    misplaced = corners[c];
            }
            // The increment runs only for a misplaced solid, so solids are counted, not corners,
            // and the details of the first one are kept.
            if (misplaced && misnumbered++ == 0) {
                firstLine = line;
                firstSolid = solid.NUM;
                firstCorner = *misplaced;
            }
            // Corners go out with the input's numbers even when misplaced; the solid is still
            // written and the warning below reports it.
            append(formatPattern("  %D  J=%D,%D,%D,%D,%D,%D,%D,%D  SEC=100",
                                 {solid.NUM, solid.P1, solid.P2, solid.P3, solid.P4, solid.P5,
                                  solid.P6, solid.P7, solid.P8}));
        }
        append("");
        append("");
        append("END");
        if (misnumbered == 0) return;
        const std::string corner = std::to_string(firstCorner);
        // One warning stands for all affected solids, placed at the line of the first.
        warn(firstLine,
             "solid " + std::to_string(firstSolid) + ": joint " + corner + " is not row " + corner +
                 " of the joint coordinate table, but the converted file " +
                 "refers to joints by row (" + std::to_string(misnumbered) + " solids affected)");
    }
};

}  // namespace

V14Conversion CONVERT_V14(const TextLines& V14_LINES) {
    return Converter(V14_LINES).run();
}

// Reading stays outside the try, so its errors pass through unchanged; only an InputError from the
// conversion is rethrown with the path added.
V14Conversion convertV14File(const std::string& path) {
    TextLines lines = readTextFile(path);
    try {
        return CONVERT_V14(lines);
    } catch (const InputError& error) {
        throw error.inFile(path);
    }
}

}  // namespace kavrin
