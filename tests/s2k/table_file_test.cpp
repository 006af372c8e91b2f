/*
 * Checks how text with TABLE: headers is recognised, cut into tables and read row by row. linesOf
 * turns the text into TextLines, TableIndex finds the tables in it, and a TableRowReader made from
 * the lines and one TableSpan fills a TableRow with keys and values. The index has to be built
 * first, since the span comes from it. A bad row shows up as an InputError from the reader's next
 * call, not while the index is built.
 */
#include "s2k/table_file.h"

#include "model/errors.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::linesOf;

// Every row of TABLE in LINES as "Key=Value|Key=Value|...", with its 1-based first line.
std::vector<std::pair<int, std::string>> rowsOf(const TextLines& lines, const TableSpan& table) {
    std::vector<std::pair<int, std::string>> rows;
    TableRowReader reader(lines, table);
    TableRow row;
    // One TableRow is filled again by each call, so its items must be used before the next call.
    // next returns false at the end of the table, which stops the loop.
    while (reader.next(row)) {
        std::string text;
        for (const TableItem& item : row.items())
            text +=
                (text.empty() ? "" : "|") + std::string(item.key) + "=" + std::string(item.value);
        rows.emplace_back(row.line() + 1, text);
    }
    return rows;
}

// Blank lines, $ comments and the "File ... was saved" line are passed over, and blanks before
// TABLE: do not matter. The first line left decides: in the SYSTEM case the later TABLE: line no
// longer counts, and the letter is no table file although its second line begins with TABLE:.
TEST(TableFile, DetectsTheLayoutByTheFirstLineThatIsNoComment) {
    const struct {
        const char* text;
        bool tables;
    } cases[] = {
        {"TABLE:  \"PROGRAM CONTROL\"\n", true},
        {"File C:\\Models\\a.$2k was saved on 3/14/12 at 10:21:05\n \nTABLE:  \"X\"\n", true},
        {"$ written by hand\n\n  TABLE:  \"X\"\n", true},
        {"JOINT\n  1  X=0  Y=0  Z=0\n", false},
        {"$ File C:\\Models\\a.s2k saved 3/14/02\nSYSTEM\n  LENGTH=mm\n\nTABLE:  \"X\"\n", false},
        {"Dear engineer,\nTABLE: this is a letter.\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isTableLayout(linesOf(c.text)), c.tables) << c.text;
}

TEST(TableFile, TablesEndAtABlankLineTheNextTableOrTheEndMark) {
    TextLines lines = linesOf(
        "File x was saved on 1/1/24 at 0:00:00\n"  // 1
        "TABLE:  \"JOINT COORDINATES\"\n"          // 2
        "   Joint=1   XorR=0\n"                    // 3
        "   Joint=2   XorR=1\n"                    // 4
        "TABLE:  \"GRID LINES\"\n"                 // 5: ends the joints without a blank line
        "   GridID=A\n"                            // 6
        " \t\n"                                    // 7: blanks only
        "this line belongs to no table\n"          // 8
        "TABLE: LOAD PATTERN DEFINITIONS\n"        // 9: a name without quotes
        "   LoadPat=DEAD\n"                        // 10
        "END TABLE DATA\n"                         // 11
        "   LoadPat=LIVE\n"                        // 12
        "TABLE:  \"JOINT COORDINATES\"\n"          // 13: the same table again
        "   Joint=3   XorR=2\n");                  // 14: the file ends without a blank line
    TableIndex index(lines);
    ASSERT_EQ(index.tables().size(), 4u);
    std::vector<std::string> names;
    for (const TableSpan& table : index.tables())
        names.emplace_back(table.name);
    EXPECT_EQ(names, (std::vector<std::string>{"JOINT COORDINATES", "GRID LINES",
                                               "LOAD PATTERN DEFINITIONS", "JOINT COORDINATES"}));

    auto joints = index.find("JOINT COORDINATES");
    ASSERT_EQ(joints.size(), 2u);
    using Rows = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(rowsOf(lines, *joints[0]), (Rows{{3, "Joint=1|XorR=0"}, {4, "Joint=2|XorR=1"}}));
    EXPECT_EQ(rowsOf(lines, *joints[1]), (Rows{{14, "Joint=3|XorR=2"}}));
    EXPECT_EQ(joints[0]->rows, 2);
    EXPECT_EQ(joints[1]->rows, 1);
    EXPECT_EQ(rowsOf(lines, *index.find("LOAD PATTERN DEFINITIONS")[0]),
              (Rows{{10, "LoadPat=DEAD"}}));
    EXPECT_TRUE(index.find("FRAME SECTION ASSIGNMENTS").empty());
}

TEST(TableFile, RowsHaveQuotedValuesContinuationsAndComments) {
    TextLines lines = linesOf(
        "TABLE:  \"FRAME SECTION PROPERTIES 01 - GENERAL\"\n"                             // 1
        "   SectionName=W14   Shape=\"I/Wide Flange\"   t3=14   _\n"                      // 2
        "      t2=10   tf=0.7   _\n"                                                      // 3
        "      Notes=\"Added 3/14/12, a=b\"   GUID=\n"                                    // 4
        "$ a comment between rows\n"                                                      // 5
        "   SectionName=R1   Shape=Rectangular   Weird=a=b   t3=0.5   FromFile=No   _\n"  // 6
        "\n");
    TableIndex index(lines);
    TableSpan table = *index.find("FRAME SECTION PROPERTIES 01 - GENERAL")[0];
    using Rows = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(rowsOf(lines, table),
              (Rows{{2,
                     "SectionName=W14|Shape=I/Wide Flange|t3=14|t2=10|tf=0.7|Notes=Added 3/14/12, "
                     "a=b|GUID="},
                    {6, "SectionName=R1|Shape=Rectangular|Weird=a=b|t3=0.5|FromFile=No"}}));
    EXPECT_EQ(table.rows, 2);

    TableRowReader reader(lines, table);
    TableRow row;
    ASSERT_TRUE(reader.next(row));
    ASSERT_NE(row.find("Shape"), nullptr);
    EXPECT_EQ(*row.find("Shape"), "I/Wide Flange");
    EXPECT_EQ(row.find("shape"), nullptr);  // keys are matched exactly
    EXPECT_EQ(row.find("Area"), nullptr);   // rows may leave keys out
}

TEST(TableFile, BadRowsNameTheLine) {
    // 6 << 20 is 6291456 characters. The messages quote the first 40 and add dots: in the unclosed
    // quote, the key, equals sign and quote mark take 7 of them, which leaves 33 for the w's.
    const std::string huge(6 << 20, 'w');
    const struct {
        std::string row;
        std::string message;
    } cases[] = {
        {"Joint=1   stray   XorR=0", "'stray' is not a Key=Value item"},
        // A huge word is quoted short, as everywhere else.
        {"Joint=1   " + huge, "'" + std::string(40, 'w') + "...' is not a Key=Value item"},
        {"Joint=1 Notes=\"" + huge,
         "the quote opened in 'Notes=\"" + std::string(33, 'w') + "...' is not closed"},
        {"Joint=1   =5", "'=5' is not a Key=Value item"},
        {"Joint=1 Notes=\"never closed",
         "the quote opened in 'Notes=\"never closed' is not closed"},
        {"Joint=1   Notes=\"a\"b   XorR=0", "'Notes=\"a\"b' is not a Key=Value item"},
    };
    for (const auto& c : cases) {
        TextLines lines = linesOf("TABLE:  \"T\"\n   Joint=0\n   " + c.row + "\n");
        TableIndex index(lines);
        TableRowReader reader(lines, index.tables()[0]);
        TableRow row;
        ASSERT_TRUE(reader.next(row));
        try {
            reader.next(row);
            ADD_FAILURE() << c.message;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), 3) << c.message;
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(TableFile, ARowThatNamesAKeyTwiceIsRefused) {
    // Which of two values counts must not depend on the key: the row is refused at the second.
    const struct {
        const char* rows;
        int line;
        const char* message;
    } cases[] = {
        {"   Joint=1   XorR=6   Y=0   Z=3.5   XorR=600   Z=99\n", 2,
         "the row gives the key 'XorR' twice"},
        {"   Joint=1   XorR=6   Y=0   _\n      Z=3.5   Y=1\n", 3,
         "the row gives the key 'Y' twice"},
        // After a row of the same keys, which are then taken as read before.
        {"   Joint=1   XorR=6   Y=0\n   Joint=2   XorR=6   Y=0   XorR=7\n", 3,
         "the row gives the key 'XorR' twice"},
        {"   Joint=1   XorR=6   Y=0\n   Joint=2   Joint=6   Y=0\n", 3,
         "the row gives the key 'Joint' twice"},
        {"   Joint=1   XorR=6 _\n   Y=0\n   Joint=2   XorR=6 _\n   Y=0   Joint=5\n", 5,
         "the row gives the key 'Joint' twice"},
    };
    for (const auto& c : cases) {
        TextLines lines = linesOf(std::string("TABLE:  \"T\"\n") + c.rows);
        TableIndex index(lines);
        TableRowReader reader(lines, index.tables()[0]);
        TableRow row;
        try {
            // Some cases have a good row first, so the loop reads on until the throw; reaching the
            // end means the repeated key went unnoticed.
            while (reader.next(row)) {
            }
            ADD_FAILURE() << c.rows;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), c.line) << c.rows;
            EXPECT_EQ(error.message(), c.message);
        }
    }

    // Rows of many keys are checked as well (they are looked up through an index).
    std::string many = "   ";
    for (int k = 1; k <= 40; ++k)
        many += "Joint" + std::to_string(k) + "=" + std::to_string(k) + "   ";
    for (const std::string& twice : {std::string("Joint7=9"), std::string("Joint40=1")}) {
        TextLines lines = linesOf("TABLE:  \"T\"\n" + many + twice + "\n");
        TableIndex index(lines);
        TableRowReader reader(lines, index.tables()[0]);
        TableRow row;
        try {
            reader.next(row);
            ADD_FAILURE() << twice;
        } catch (const InputError& error) {
            EXPECT_EQ(error.line(), 2);
            EXPECT_EQ(error.message(),
                      "the row gives the key '" + twice.substr(0, twice.find('=')) + "' twice");
        }
    }
}

// Rows follow each other with keys that begin alike in the same place, such as Joint and JointI or
// X and XY. A key must be compared up to its equals sign, or JointI=2 would be taken for the key
// Joint. RelDistA==2 is the key RelDistA with the value =2.
TEST(TableFile, KeysThatStartLikeTheRowBeforesAreReadWhole) {
    TextLines lines = linesOf(
        "TABLE:  \"T\"\n"
        "   Joint=1   X=0   RelDistA=0\n"
        "   JointI=2   X=0   RelDistB=1\n"
        "   Joint=3   XY=5   RelDistA==2\n"
        "   Joint=4   X=\"a=b\"   RelDistA=3\n");
    TableIndex index(lines);
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "Joint=1|X=0|RelDistA=0"},
        {3, "JointI=2|X=0|RelDistB=1"},
        {4, "Joint=3|XY=5|RelDistA==2"},
        {5, "Joint=4|X=a=b|RelDistA=3"},
    };
    EXPECT_EQ(rowsOf(lines, index.tables()[0]), expected);
}

TEST(TableFile, KeysOfALongRowAreFoundInAnyOrder) {
    // Corner keys written last to first: every look-up finds its key.
    std::string row = "   Area=1";
    const int corners = 5000;
    for (int k = corners; k >= 1; --k)
        row += "   Joint" + std::to_string(k) + "=J" + std::to_string(k);
    TextLines lines = linesOf("TABLE:  \"T\"\n" + row + "\n");
    TableIndex index(lines);
    TableRowReader reader(lines, index.tables()[0]);
    TableRow table;
    ASSERT_TRUE(reader.next(table));
    // The keys are asked for from 1 upwards though the row holds them from 5000 down, so a search
    // that only moves forward from the last hit would fail.
    for (int k = 1; k <= corners; ++k) {
        const std::string_view* value = table.find("Joint" + std::to_string(k));
        ASSERT_NE(value, nullptr) << k;
        EXPECT_EQ(*value, "J" + std::to_string(k));
    }
    EXPECT_EQ(table.find("Joint" + std::to_string(corners + 1)), nullptr);
    EXPECT_EQ(*table.find("Area"), "1");
}

}  // namespace
}  // namespace kavrin
