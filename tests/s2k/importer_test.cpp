/*
 * Runs the whole importer and checks what a caller is left with: the model, the progress messages,
 * the warnings and the errors. Input comes as text built in place, as raw bytes, or as files in a
 * temporary directory or the fixtures. Several tests import into a Model that already holds data,
 * since a failed import must leave that data alone and a successful one must replace all of it.
 * The last test uses blocks large enough to be read in ranges, where results must still come out
 * in file order.
 */
#include "import_helpers.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::fixturePath;
using test::importText;
using test::s2k;
using V = std::vector<std::string>;

TEST(Importer, ReportsFourteenStepsForTheSmallestModel) {
    auto imported = importText(s2k(test::joints(1)));
    EXPECT_EQ(imported.messages, test::importProgress());
    EXPECT_EQ(imported.model.NNODE(), 1);
    EXPECT_EQ(imported.model.NSOLID(), 0);
    EXPECT_EQ(imported.model.NLOADCASE(), 0);
}

TEST(Importer, AFileWithoutJointsIsRefusedAndKeepsTheModel) {
    Model model = importText(s2k(test::joints(3))).model;
    model.NODES[2].X = 42;  // an edit made after the import
    // Four ways to have no joints: an empty file, prose, a JOINT keyword with no data lines, and a
    // file with only another block.
    const std::string texts[] = {
        "",
        "This is a text file, not a model.\nIt has two lines.\n",
        s2k({"JOINT", "", "MATERIAL", "  NAME=C", "    T=0  E=1  U=0", ""}),
        test::s2k({"FRAME SECTION", "  NAME=N  MAT=C  SH=R  T=600,400", ""}),
    };
    for (const std::string& text : texts) {
        std::vector<std::string> messages;
        ImportLog log;
        try {
            importModel(
                test::linesOf(text), model, [&](const std::string& m) { messages.push_back(m); },
                log);
            // ADD_FAILURE records the failure and goes on, so the remaining texts are still tried;
            // FAIL would leave the test.
            ADD_FAILURE() << "imported: " << text;
        } catch (const InputError& e) {
            EXPECT_EQ(e.line(), 0);
            EXPECT_STREQ(e.what(), "no joints found: is this an S2K model file?");
            EXPECT_EQ(e.inFile("notes.txt").what(),
                      std::string("notes.txt: no joints found: is this an S2K model file?"));
        }
        // The refusal comes in the node step, so no later step is announced.
        EXPECT_EQ(messages.back(), "Import Node Information");
        EXPECT_EQ(model.NNODE(), 3);
        EXPECT_EQ(model.NODES[2].X, 42);
    }
}

TEST(Importer, PassesOnWhatDecodingTheFileLost) {
    Model model;
    ImportLog log;
    const std::string joint = "JOINT\n  1  X=0  Y=0  Z=0\n\n";
    std::string utf16 = "\xFF\xFE";
    // The braces make a string of two characters, c and a zero byte; parentheses would ask for c
    // copies of the zero byte.
    for (char c : joint)
        utf16 += std::string{c, '\0'};
    // The joint text has 26 characters, which make 52 bytes, plus 2 for the byte order mark and 1
    // for the stray "x": the 55 in the warning.
    importModel(TextLines::fromFileBytes(utf16 + "x"), model, nullptr, log);
    EXPECT_EQ(model.NNODE(), 1);
    EXPECT_EQ(log.warnings, V{"the file is UTF-16 but has an odd number of bytes (55): its last "
                              "byte is left out"});
}

TEST(Importer, ReadsTheTowerBuilding) {
    Model model;
    ImportLog log;
    importModelFile(fixturePath("tower/tower.s2k"), model, nullptr, log);
    EXPECT_EQ(model.NNODE(), 142);
    EXPECT_EQ(model.NFRAME(), 290);
    EXPECT_EQ(model.NDIAPH(), 10);
    EXPECT_EQ(model.NMAT(), 2);
    EXPECT_EQ(model.NSECTION(), 4);
    EXPECT_EQ(model.NLOAD(), 180);
    // Entry 0 is an empty placeholder, so the load cases count from 1.
    EXPECT_EQ(model.LOADCASES, (V{"", "DEAD", "PUSH"}));
    EXPECT_EQ(model.DIAPHS[10].MASTER, 142);
    EXPECT_EQ(model.NODES[142].M[1], 30);
    EXPECT_EQ(model.SECTIONS[1].TY, NONLINEAR_BEAM_COLUMN);
    EXPECT_TRUE(log.warnings.empty());
}

TEST(Importer, AFailedImportLeavesThePreviousModelUntouched) {
    Model model = importText(s2k({"JOINT", "  1  X=1  Y=2  Z=3", ""})).model;
    model.NODES[1].X = 42;  // an edit made after the import

    std::vector<std::string> messages;
    ImportLog log;
    // The two joints are valid and are read before the material fails. An import that filled the
    // caller's model directly would leave two nodes and X = 0.
    TextLines bad = test::linesOf(s2k({"JOINT", "  1  X=0  Y=0  Z=0", "  2  X=0  Y=0  Z=0", "",
                                       "MATERIAL", "  NAME=C", "    T=0  E=abc  U=0", ""}));
    try {
        importModel(
            bad, model, [&](const std::string& m) { messages.push_back(m); }, log);
        FAIL() << "the import should fail";
    } catch (const InputError& e) {
        EXPECT_EQ(e.line(), 7);
        EXPECT_STREQ(e.what(), "line 7: 'abc' is not a valid floating point value");
    }
    EXPECT_EQ(messages.back(), "Import Material Information");  // the reader that failed
    EXPECT_EQ(model.NNODE(), 1);
    EXPECT_EQ(model.NODES[1].X, 42);
}

TEST(Importer, ASecondImportKeepsNothingOfTheFirst) {
    V big = {"JOINT"};
    for (int k = 1; k <= 10; ++k)
        big.push_back("  " + std::to_string(k) + "  X=0  Y=0  Z=0");
    // Joints 2 and 3 exist in both files, so a restraint or mass left over from this one would
    // show after the second import.
    big = big + V{"", "RESTRAINT", "  ADD=2  DOF=U1", "", "MASS", "  ADD=3  U1=5", ""};
    Model model = importText(s2k(big)).model;
    ImportLog log;
    importModel(test::linesOf(s2k({"JOINT", "  1  X=0  Y=0  Z=0", "  2  X=0  Y=0  Z=0",
                                   "  3  X=0  Y=0  Z=0", ""})),
                model, nullptr, log);
    EXPECT_EQ(model.NNODE(), 3);
    EXPECT_EQ(model.NODES[2].FIX[1], 0);
    EXPECT_EQ(model.NODES[3].M[1], 0);
}

TEST(Importer, ReadsCrOnlyAndUtf16Files) {
    test::TempDir dir;
    // The last letter is written as \x41 because a plain A after \xA9 would be taken as one more
    // digit of the hex escape.
    std::string text =
        "JOINT\r  1  X=1  Y=2  Z=3\r  2  X=4  Y=5  Z=6\r\rLOAD\r  NAME=D\xC3\xA9\x41\r";
    std::string utf16 = "\xFF\xFE";
    // E9 followed by a zero byte is the UTF-16 form of the letter that UTF-8 writes as C3 A9, so
    // both files must give the same load case name.
    for (char c : std::string("JOINT\r\n  1  X=1  Y=2  Z=3\r\n\r\nLOAD\r\n  NAME=D\xE9\x41\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    // std::pair deduces const char* for both names although the literals differ in length, so the
    // two pairs have one type and fit in one list.
    for (const auto& [name, bytes] : {std::pair{"cr.s2k", text}, std::pair{"utf16.s2k", utf16}}) {
        Model model;
        ImportLog log;
        importModelFile(dir.write(name, bytes), model, nullptr, log);
        EXPECT_GE(model.NNODE(), 1) << name;
        EXPECT_EQ(model.NODES[1].Z, 3) << name;
        EXPECT_EQ(model.LOADCASES[1], "D\xC3\xA9\x41") << name;
    }
}

TEST(Importer, FileErrorsNameTheFile) {
    test::TempDir dir;
    Model model;
    ImportLog log;
    std::string path = dir.write("bad.s2k", "JOINT\n  1  X=1.2.3  Y=0  Z=0\n");
    try {
        importModelFile(path, model, nullptr, log);
        FAIL();
    } catch (const InputError& e) {
        EXPECT_EQ(e.file(), path);
        EXPECT_EQ(std::string(e.what()),
                  path + ": line 2: '1.2.3' is not a valid floating point value");
    }
    // A file that cannot be opened raises FileError, not the InputError used for bad content.
    EXPECT_THROW(importModelFile(dir.file("missing.s2k"), model, nullptr, log), FileError);
}

}  // namespace
}  // namespace kavrin

namespace kavrin {
namespace {

// Large blocks are read in ranges on several threads: warnings keep file order and the
// earliest bad line is the one reported.
TEST(Importer, LargeBlocksKeepLineOrderInWarningsAndErrors) {
    const int n = 60000;
    V lines = {"JOINT"};
    // k % 7 differs between neighbouring joints, so a frame from f to f + 1 never has coincident
    // ends.
    for (int k = 1; k <= n; ++k)
        lines.push_back("  " + std::to_string(k) + "  X=" + std::to_string(k % 7) + "  Y=0  Z=0");
    lines.push_back("");
    lines.push_back("FRAME");
    const int frameHeader =
        int(lines.size());  // 1-based line of the first frame is frameHeader + 1
    for (int f = 1; f <= n; ++f) {
        int j = (f % 20000 == 0) ? f : f + 1;  // every 20,000th frame has coincident ends
        if (j > n) j = 1;
        lines.push_back("  " + std::to_string(f) + "  J=" + std::to_string(f) + "," +
                        std::to_string(j) + "  SEC=A  NSEG=1  ANG=0");
    }
    lines.push_back("");

    auto imported = importText(s2k(lines));
    ASSERT_EQ(imported.model.NFRAME(), n);
    EXPECT_EQ(imported.warnings.size(), 3u);
    // rfind with position 0 tests for a prefix. The warnings must name frames 20000, 40000 and
    // 60000 in that order.
    for (size_t k = 0; k < imported.warnings.size(); ++k)
        EXPECT_EQ(imported.warnings[k].rfind(
                      "line " + std::to_string(frameHeader + 20000 * int(k + 1)) + ": frame ", 0),
                  0u)
            << imported.warnings[k];

    // The later line holds a bad number and the earlier one a bad joint. Frame 35000 must be
    // reported even if the range with frame 50000 fails first.
    V bad = lines;
    bad[size_t(frameHeader + 50000 - 1)] = "  50000  J=1,2  SEC=A  NSEG=x  ANG=0";
    bad[size_t(frameHeader + 35000 - 1)] = "  35000  J=1,99999999  SEC=A  NSEG=1  ANG=0";
    InputError error = test::importError(s2k(bad));
    EXPECT_EQ(error.line(), frameHeader + 35000);
    EXPECT_EQ(error.message(), "joint 99999999 does not exist (the model has 60000 joints)");
}

}  // namespace
}  // namespace kavrin
