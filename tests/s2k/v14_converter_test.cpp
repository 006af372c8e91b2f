/*
 * Checks the conversion of SAP2000 version 14 table text into a keyword layout with SYSTEM, JOINT,
 * RESTRAINT, LOAD and SOLID sections. The row helpers build input tables, convert runs the text
 * through CONVERT_V14, and section cuts one part out of the resulting V6_LINES. Besides these
 * lines a V14Conversion carries joints, solids, messages and warnings. The joint table is the one
 * that must be present, as restraints, forces and solid corners refer to joints by number. The
 * last two tests hand the converted lines to the importer and check the model it makes of them.
 */
#include "s2k/v14_converter.h"

#include "model/errors.h"
#include "s2k/importer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kavrin {
namespace {

using Lines = std::vector<std::string>;

// Rows as SAP2000 version 14 writes them: indented by three blanks, items three blanks apart.
std::string jointRow(std::string num, std::string x, std::string y, std::string z) {
    // The order of the items matters, because values are taken by position: with the row split at
    // blanks, commas and equals signs and words counted from 1, the joint number is word 2 and X,
    // Y and Z are words 8, 10 and 12.
    return "   Joint=" + num + "   CoordSys=GLOBAL   CoordType=Cartesian   XorR=" + x +
           "   Y=" + y + "   Z=" + z + "   SpecialJt=No";
}
std::string restraintRow(std::string num, const char* u1, const char* u2, const char* u3,
                         const char* r1, const char* r2, const char* r3) {
    return "   Joint=" + num + "   U1=" + u1 + "   U2=" + u2 + "   U3=" + u3 + "   R1=" + r1 +
           "   R2=" + r2 + "   R3=" + r3;
}
std::string forceRow(std::string num, std::string pattern, const std::vector<std::string>& values) {
    static const char* keys[] = {"F1", "F2", "F3", "M1", "M2", "M3"};
    // values must hold six entries in the order of keys, forces before moments, as the loop
    // indexes 0 to 5.
    std::string row = "   Joint=" + num + "   LoadPat=" + pattern + "   CoordSys=GLOBAL";
    for (size_t k = 0; k < 6; ++k)
        row += std::string("   ") + keys[k] + "=" + values[k];
    return row;
}
std::string solidRow(std::string num, const std::vector<std::string>& corners) {
    // corners must hold eight entries; index k is written under the key Joint(k + 1), so the first
    // corner is Joint1.
    std::string row = "   Solid=" + num;
    for (size_t k = 0; k < 8; ++k)
        row += "   Joint" + std::to_string(k + 1) + "=" + corners[k];
    return row;
}

// A table: header, rows and the closing blank line (a blank, as SAP2000 writes it).
std::string table(const char* name, const Lines& rows) {
    std::string text = std::string("TABLE:  \"") + name + "\"\n";
    for (const std::string& row : rows)
        text += row + "\n";
    // With its header and closing line a table of n rows takes n + 2 lines, which the expected
    // line numbers rely on.
    return text + " \n";
}

std::string twoJoints() {
    return table("JOINT COORDINATES", {jointRow("1", "0", "0", "0"), jointRow("2", "0", "0", "3")});
}

V14Conversion convert(const std::string& text) {
    return CONVERT_V14(test::linesOf(text));
}

// The output lines after HEADER ("JOINT", "LOAD"...) up to the next empty line.
Lines section(const V14Conversion& result, const std::string& header) {
    Lines lines;
    const Lines& all = result.V6_LINES;
    // The header has to match a whole output line. An absent header and an empty section both give
    // an empty result, so a check against Lines{} does not tell them apart.
    auto it = std::find(all.begin(), all.end(), header);
    if (it == all.end()) return lines;
    for (++it; it != all.end() && !it->empty(); ++it)
        lines.push_back(*it);
    return lines;
}

const Lines kEmptySections = {"SYSTEM",
                              "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N",
                              "",
                              "JOINT",
                              "",
                              "RESTRAINT",
                              "",
                              "LOAD",
                              "  NAME=PUSH",
                              "    TYPE=FORCE",
                              "",
                              "SOLID",
                              "",
                              "",
                              "END"};

TEST(V14Converter, ConvertsTheCubeLineByLine) {
    V14Conversion result = convertV14File(test::testsPath("s2k/data/cube_v14.s2k"));
    // The whole output is compared, so the order of the sections, the blank lines between them,
    // the two before END and the indentation all count.
    const Lines expected = {
        "SYSTEM",
        "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N",
        "",
        "JOINT",
        "  1  X=0  Y=0  Z=0",
        "  2  X=2  Y=0  Z=0",
        "  3  X=0  Y=2  Z=0",
        "  4  X=2  Y=2  Z=0",
        "  5  X=0  Y=0  Z=3",
        "  6  X=2  Y=0  Z=3",
        "  7  X=0  Y=2  Z=3",
        "  8  X=2  Y=2  Z=3",
        "",
        "RESTRAINT",
        "  ADD=1  DOF=U1,U2,U3",
        "  ADD=2  DOF=U1,U2,U3",
        "  ADD=3  DOF=U1,U2,U3",
        "  ADD=4  DOF=U1,U2,U3",
        "",
        "LOAD",
        "  NAME=PUSH",
        "    TYPE=FORCE",
        "      ADD=5  UX=1.0000E+003",
        "",
        "SOLID",
        "  1  J=1,2,3,4,5,6,7,8  SEC=100",
        "",
        "",
        "END",
    };
    EXPECT_EQ(result.V6_LINES, expected);
    EXPECT_EQ(result.messages, (Lines{"Kavrin import Sap2000 V14 S2k file", "NJOINT = 8",
                                      "NSOLID = 1", "Finish!!"}));
    EXPECT_TRUE(result.warnings.empty());

    // JOINTS and V14SOLIDS are read from index 1, and the counts are asserted before an entry is
    // touched. AU is 3 for joint 1, which is held in U1, U2 and U3, and 0 for the free joint 5.
    ASSERT_EQ(result.NJOINT(), 8);
    EXPECT_EQ(result.JOINTS[5].Z, 3.0);
    EXPECT_EQ(result.JOINTS[5].F1, 1000.0);
    EXPECT_EQ(result.JOINTS[1].AU, 3);
    EXPECT_EQ(result.JOINTS[5].AU, 0);
    ASSERT_EQ(result.NV14SOLID(), 1);
    EXPECT_EQ(result.V14SOLIDS[1].P8, 8);
}

TEST(V14Converter, ListsRestrainedDegreesOfFreedomInOrder) {
    struct Case {
        Lines rows;
        Lines expected;
    };
    const Case cases[] = {
        {{restraintRow("2", "No", "Yes", "Yes", "No", "No", "No")}, {"  ADD=2  DOF=U2,U3"}},
        {{restraintRow("1", "Yes", "Yes", "Yes", "Yes", "Yes", "Yes")},
         {"  ADD=1  DOF=U1,U2,U3,R1,R2,R3"}},
        {{restraintRow("1", "No", "No", "No", "No", "No", "Yes")}, {"  ADD=1  DOF=R3"}},
        {{restraintRow("1", "No", "No", "No", "No", "No", "No")}, {}},
        // Only the exact word "Yes" restrains.
        {{restraintRow("1", "yes", "YES", "True", "1", "-1", "No")}, {}},
        // Flags are only ever set: a later row for the same joint adds to the first.
        {{restraintRow("1", "Yes", "No", "No", "No", "No", "No"),
          restraintRow("1", "No", "Yes", "No", "No", "No", "No")},
         {"  ADD=1  DOF=U1,U2"}},
        // Joints are listed by their position in the joint table, in that order.
        {{restraintRow("2", "Yes", "No", "No", "No", "No", "No"),
          restraintRow("1", "No", "No", "Yes", "No", "No", "No")},
         {"  ADD=1  DOF=U3", "  ADD=2  DOF=U1"}},
    };
    // Both joints exist in every case, so the flags alone decide what is listed. A joint without a
    // single Yes gets no ADD line at all.
    for (const Case& c : cases) {
        V14Conversion result = convert(twoJoints() + table("JOINT RESTRAINT ASSIGNMENTS", c.rows));
        EXPECT_EQ(section(result, "RESTRAINT"), c.expected) << c.rows.front();
    }
}

TEST(V14Converter, WritesEveryNonZeroForceComponent) {
    struct Case {
        Lines rows;
        Lines expected;
    };
    // Zero components are left out, and each other one gets its own line with four decimals and a
    // three-digit exponent: 1234.56 becomes 1.2346E+003. The NAME and TYPE lines are written even
    // if no component is left.
    const Case cases[] = {
        {{forceRow("2", "PUSH", {"0", "0", "0", "0", "0", "0"})},
         {"  NAME=PUSH", "    TYPE=FORCE"}},
        {{forceRow("2", "PUSH", {"1", "-2.5", "1234.56", "0.1", "-7E-3", "250000"})},
         {"  NAME=PUSH", "    TYPE=FORCE", "      ADD=2  UX=1.0000E+000",
          "      ADD=2  UY=-2.5000E+000", "      ADD=2  UZ=1.2346E+003",
          "      ADD=2  MX=1.0000E-001", "      ADD=2  MY=-7.0000E-003",
          "      ADD=2  MZ=2.5000E+005"}},
        // Rows of every load pattern go to PUSH; the later row replaces all six values.
        {{forceRow("1", "DEAD", {"1000", "0", "0", "0", "0", "0"}),
          forceRow("1", "WIND", {"0", "5", "0", "0", "0", "0"})},
         {"  NAME=PUSH", "    TYPE=FORCE", "      ADD=1  UY=5.0000E+000"}},
        {{forceRow("2", "PUSH", {"0", "0", "-10", "0", "0", "0"}),
          forceRow("1", "PUSH", {"3", "0", "0", "0", "0", "0"})},
         {"  NAME=PUSH", "    TYPE=FORCE", "      ADD=1  UX=3.0000E+000",
          "      ADD=2  UZ=-1.0000E+001"}},
    };
    for (const Case& c : cases) {
        V14Conversion result = convert(twoJoints() + table("JOINT LOADS - FORCE", c.rows));
        EXPECT_EQ(section(result, "LOAD"), c.expected) << c.rows.front();
    }
}

TEST(V14Converter, MissingTablesGiveEmptySections) {
    // Without joints the file is no version 14 model: an empty one would be no conversion.
    // Headers are whole lines: a trailing blank or other case is another table.
    const std::string noJoints[] = {
        "",
        "JOINT\n  1  X=0  Y=0  Z=0\n",
        "TABLE:  \"JOINT COORDINATES\" \n" + jointRow("1", "0", "0", "0") +
            "\n\nTABLE:  \"Joint Restraint Assignments\"\n" +
            restraintRow("1", "Yes", "No", "No", "No", "No", "No") + "\n",
    };
    // Empty text, text in the keyword layout and a joint header with a trailing blank must all
    // fail alike.
    for (const std::string& text : noJoints) {
        try {
            convert(text);
            ADD_FAILURE() << text;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), 0);
            EXPECT_EQ(error.message(),
                      "no TABLE:  \"JOINT COORDINATES\" line: this is not a model saved by SAP2000 "
                      "version 14 in its table layout, which the converter reads");
        }
    }
    // Here the joint table is good and only the restraint header differs in case. That table is
    // passed over without an error, because restraints are optional while joints are required.
    V14Conversion restraintsMisnamed =
        convert(twoJoints() + "\n\nTABLE:  \"Joint Restraint Assignments\"\n" +
                restraintRow("1", "Yes", "No", "No", "No", "No", "No") + "\n");
    EXPECT_EQ(section(restraintsMisnamed, "RESTRAINT"), Lines{});

    V14Conversion jointsOnly = convert(twoJoints());
    EXPECT_EQ(section(jointsOnly, "RESTRAINT"), Lines{});
    EXPECT_EQ(section(jointsOnly, "LOAD"), (Lines{"  NAME=PUSH", "    TYPE=FORCE"}));
    EXPECT_EQ(section(jointsOnly, "SOLID"), Lines{});
    EXPECT_EQ(jointsOnly.NJOINT(), 2);
}

TEST(V14Converter, WritesJointCoordinatesExactly) {
    struct Case {
        const char* x;
        const char* y;
        const char* z;
        const char* line;
    };
    // Coordinates are written with up to 15 significant digits, so 0.33333333333333331 goes from
    // 17 digits to 15. Minus zero becomes 0 and 1e-5 becomes 1E-5. 1000.00001 and 1000.00002 stay
    // apart, which the four decimals used for forces would not manage.
    const Case cases[] = {
        {"123456.78", "0.001", "-2.5", "  1  X=123456.78  Y=0.001  Z=-2.5"},
        {"47125", "-0", "3200", "  1  X=47125  Y=0  Z=3200"},
        {"0.33333333333333331", "1e-5", "2e15", "  1  X=0.333333333333333  Y=1E-5  Z=2E15"},
        {"1000.00001", "1000.00002", "-0.0001", "  1  X=1000.00001  Y=1000.00002  Z=-0.0001"},
    };
    for (const Case& c : cases) {
        V14Conversion result = convert(table("JOINT COORDINATES", {jointRow("1", c.x, c.y, c.z)}));
        EXPECT_EQ(section(result, "JOINT"), Lines{c.line}) << c.x;
    }
}

TEST(V14Converter, TableRunsToTheFirstBlankLineOrTheEndOfTheFile) {
    // No blank line after the last table: its rows run to the end of the input.
    V14Conversion atEnd = convert(twoJoints() + "TABLE:  \"CONNECTIVITY - SOLID\"\n" +
                                  solidRow("1", {"1", "2", "1", "2", "1", "2", "1", "2"}) + "\n" +
                                  solidRow("2", {"2", "1", "2", "1", "2", "1", "2", "1"}));
    EXPECT_EQ(section(atEnd, "SOLID"),
              (Lines{"  1  J=1,2,1,2,1,2,1,2  SEC=100", "  2  J=2,1,2,1,2,1,2,1  SEC=100"}));
    EXPECT_EQ(atEnd.NV14SOLID(), 2);

    // A line of blanks and control characters ends a table; the first header of a name is the
    // table.
    V14Conversion twice = convert("TABLE:  \"JOINT COORDINATES\"\n" + jointRow("1", "0", "0", "0") +
                                  "\n \t\r\n" + jointRow("2", "0", "0", "0") + "\n\n" +
                                  table("JOINT COORDINATES", {jointRow("7", "1", "1", "1")}));
    // Joint 2 follows the line of blanks and so lies outside the table, and joint 7 is in a second
    // table of the same name, which is not read. Joint 1 is what remains.
    EXPECT_EQ(section(twice, "JOINT"), Lines{"  1  X=0  Y=0  Z=0"});
}

TEST(V14Converter, BadInputStopsWithLineAndMessage) {
    struct Case {
        std::string text;
        int line;
        std::string message;
    };
    const std::string header = "TABLE:  \"JOINT COORDINATES\"\n";
    // A message quotes the word found where a value was due, and '' if the row ends too early.
    // Joint and corner numbers must be whole numbers, so 1.0 is refused. A repeated joint number
    // is an error on its second line, 4, which also names the first, 2.
    const Case cases[] = {
        {header + jointRow("1", "0", "0", "0") + "\n" + jointRow("A2", "0", "0", "0") + "\n", 3,
         "'A2' is not a valid integer value"},
        // A decimal comma splits the value: Z's value moves to word 13.
        {header + jointRow("1", "0", "0,5", "0") + "\n", 2,
         "'Z' is not a valid floating point value"},
        {header + jointRow("1", "0", "0", "1.5m") + "\n", 2,
         "'1.5m' is not a valid floating point value"},
        {header + "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=\n", 2,
         "'' is not a valid floating point value"},
        {header + jointRow("4", "0", "0", "0") + "\n" + jointRow("5", "0", "0", "0") + "\n" +
             jointRow("4", "1", "1", "1") + "\n",
         4, "joint 4 is already defined on line 2"},
        {twoJoints() + table("JOINT RESTRAINT ASSIGNMENTS",
                             {restraintRow("1.0", "Yes", "No", "No", "No", "No", "No")}),
         6, "'1.0' is not a valid integer value"},
        {twoJoints() + table("JOINT LOADS - FORCE",
                             {forceRow("2", "PUSH", {"0", "0", "-1e", "0", "0", "0"})}),
         6, "'-1e' is not a valid floating point value"},
        {twoJoints() + "\n" +
             table("CONNECTIVITY - SOLID",
                   {solidRow("1", {"1", "2", "1", "2", "1", "2", "1", "x"})}),
         7, "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        try {
            convert(c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_EQ(error.message(), c.message) << c.text;
        }
    }
}

TEST(V14Converter, FileErrorsNameTheFile) {
    test::TempDir dir;
    std::string path = dir.write(
        "bad.s2k", twoJoints() + table("JOINT LOADS - FORCE",
                                       {forceRow("2", "PUSH", {"0", "0", "x", "0", "0", "0"})}));
    try {
        convertV14File(path);
        ADD_FAILURE() << "no error";
    } catch (const InputError& error) {
        // convertV14File adds the path to the error, and what() puts path and line in front of the
        // message.
        EXPECT_EQ(error.file(), path);
        EXPECT_EQ(std::string(error.what()),
                  path + ": line 6: 'x' is not a valid floating point value");
    }
    // An absent file is a FileError and not an InputError, so a caller can tell it from bad
    // content.
    EXPECT_THROW(convertV14File(dir.file("missing.s2k")), FileError);
}

TEST(V14Converter, WarnsAboutWhatTheImporterWouldMisread) {
    // Rows for joints the joint table lacks change nothing, but say so.
    V14Conversion unknown = convert(
        twoJoints() +
        table("JOINT RESTRAINT ASSIGNMENTS",
              {restraintRow("9", "Yes", "No", "No", "No", "No", "No")}) +
        table("JOINT LOADS - FORCE", {forceRow("8", "PUSH", {"1", "0", "0", "0", "0", "0"})}));
    EXPECT_EQ(section(unknown, "RESTRAINT"), Lines{});
    EXPECT_EQ(section(unknown, "LOAD"), (Lines{"  NAME=PUSH", "    TYPE=FORCE"}));
    EXPECT_EQ(
        unknown.warnings,
        (Lines{"line 6: restraint of joint 9 ignored: the joint coordinate table has no such joint",
               "line 9: forces on joint 8 ignored: the joint coordinate table has no such joint"}));

    // Solid corners stay the input's joint numbers, while the importer reads them as positions of
    // JOINT lines: joints numbered 10, 20 make every solid on them point elsewhere.
    V14Conversion renumbered = convert(
        table("JOINT COORDINATES", {jointRow("10", "0", "0", "0"), jointRow("20", "0", "0", "3")}) +
        table("CONNECTIVITY - SOLID",
              {solidRow("1", {"10", "20", "10", "20", "10", "20", "10", "20"}),
               solidRow("2", {"20", "10", "20", "10", "20", "10", "20", "10"})}));
    EXPECT_EQ(section(renumbered, "SOLID"), (Lines{"  1  J=10,20,10,20,10,20,10,20  SEC=100",
                                                   "  2  J=20,10,20,10,20,10,20,10  SEC=100"}));
    EXPECT_EQ(renumbered.warnings, Lines{"line 6: solid 1: joint 10 is not row 10 of the joint "
                                         "coordinate table, but the converted file "
                                         "refers to joints by row (2 solids affected)"});

    // Joints 1 and 2 are rows 1 and 2 of the table, so number and position agree and no warning is
    // due.
    EXPECT_TRUE(
        convert(twoJoints() + table("CONNECTIVITY - SOLID",
                                    {solidRow("1", {"1", "2", "1", "2", "1", "2", "1", "2"})}))
            .warnings.empty());
}

TEST(V14Converter, ConvertedFileImportsAsTheSameModel) {
    test::TempDir dir;
    V14Conversion result = convertV14File(test::testsPath("s2k/data/cube_v14.s2k"));
    std::string path = dir.file("cube.s2k");
    // Going through a real file also checks that the written text is recognised and read back by
    // the importer.
    writeTextFile(path, result.V6_LINES);

    Model model;
    ImportLog log;
    importModelFile(path, model, nullptr, log);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(model.NNODE(), 8);
    EXPECT_EQ(model.NSOLID(), 1);
    EXPECT_EQ(model.NFRAME(), 0);
    EXPECT_EQ(model.NSHELL(), 0);
    EXPECT_EQ(model.NSECTION(), 0);
    EXPECT_EQ(model.NAREASEC(), 0);
    EXPECT_EQ(model.NMAT(), 0);
    EXPECT_EQ(model.NODES[5].Z, 3.0);
    for (int n = 1; n <= 8; ++n) {
        // FIX is used from index 1, with slot 0 left at 0. Slots 1 to 3 are U1 to U3, set for
        // joints 1 to 4, which form the base at Z=0.
        std::array<int, 7> fix{};
        if (n <= 4) fix = {0, 1, 1, 1, 0, 0, 0};
        EXPECT_EQ(model.NODES[n].FIX, fix) << "node " << n;
    }
    ASSERT_EQ(model.NLOADCASE(), 1);
    EXPECT_EQ(model.LOADCASES[1], "PUSH");
    ASSERT_EQ(model.NLOAD(), 1);
    EXPECT_EQ(model.LOADS[1].TY, 1);
    EXPECT_EQ(model.LOADS[1].NUM, 5);
    EXPECT_EQ(model.LOADS[1].LCASE, "PUSH");
    EXPECT_EQ(model.LOADS[1].F1, 1000.0);
    // The importer swaps the third corner with the fourth and the seventh with the eighth, so
    // 1,2,3,4 becomes 1,2,4,3. With the coordinates of the cube that walks round the base: (0,0),
    // (2,0), (2,2), (0,2).
    const TSOLID& solid = model.SOLIDS[1];
    EXPECT_EQ((std::array{solid.P1, solid.P2, solid.P3, solid.P4, solid.P5, solid.P6, solid.P7,
                          solid.P8}),
              (std::array{1, 2, 4, 3, 5, 6, 8, 7}));
    // The SEC=100 of the SOLID line arrives as the solid's MAT, although the model holds no
    // materials.
    EXPECT_EQ(solid.MAT, 100);
}

TEST(V14Converter, ImporterCountsOneLoadPerForceLineButSkipsMoments) {
    // Moments are written as MX, MY, MZ, which the importer's force reader does not know: the
    // line still makes a load record, with no component set.
    V14Conversion result =
        convert(twoJoints() + table("JOINT LOADS - FORCE",
                                    {forceRow("2", "PUSH", {"0", "0", "-5", "7", "0", "0"})}));
    Model model;
    ImportLog log;
    importModel(TextLines::fromText(joinCrLf(result.V6_LINES)), model, nullptr, log);
    // The row has two non-zero components, so it gives two lines and two loads: UZ=-5 first, then
    // MX=7, whose record keeps the joint number but has F4 at 0.
    ASSERT_EQ(model.NLOAD(), 2);
    EXPECT_EQ(model.LOADS[1].NUM, 2);
    EXPECT_EQ(model.LOADS[1].F3, -5.0);
    EXPECT_EQ(model.LOADS[2].NUM, 2);
    EXPECT_EQ(model.LOADS[2].F4, 0.0);
}

}  // namespace
}  // namespace kavrin
