/*
 * Runs the convert-v14 command as a separate process and checks its exit status, both output
 * streams and the files it leaves. The expected file comes from calling convertV14File() directly,
 * so the tests compare the command with the converter rather than with a stored result. Inputs
 * that must fail or warn are written into temporary folders, with their line breaks chosen so that
 * the line numbers in the messages are known.
 */
#include "model/text_file.h"
#include "s2k/v14_converter.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin {
namespace {

// These progress messages are expected on stderr, which keeps stdout free for the converted file.
const std::string kMessages =
    "Kavrin import Sap2000 V14 S2k file\nNJOINT = 8\nNSOLID = 1\nFinish!!\n";

std::string cube() {
    return test::testsPath("s2k/data/cube_v14.s2k");
}
// The converter's lines joined with CRLF, the line ending the command must write to stdout and to
// a file alike.
std::string expectedBytes() {
    return joinCrLf(convertV14File(cube()).V6_LINES);
}

TEST(CliConvertV14, WritesTheConvertedFileToStdoutOrToOut) {
    test::ProcessResult toStdout = test::runCli({"convert-v14", cube()});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, expectedBytes());
    EXPECT_EQ(toStdout.err, kMessages);

    test::TempDir dir;
    // The space in the name checks that the path is taken as one argument.
    std::string out = dir.file("cube v6.s2k");
    test::ProcessResult toFile = test::runCli({"convert-v14", cube(), "-o", out});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, kMessages);
    EXPECT_EQ(test::readBytes(out), expectedBytes());
    EXPECT_TRUE(test::readBytes(out).ends_with("\r\nEND\r\n"));
}

TEST(CliConvertV14, ErrorsCreateNoOutputFile) {
    test::TempDir dir;
    std::string bad =
        dir.write("bad.s2k",
                  "TABLE:  \"JOINT COORDINATES\"\n"
                  "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n"
                  "   Joint=2   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=O   Z=0\n");
    // One output path serves all the cases, so a file left behind by one of them would also fail
    // the checks after it.
    std::string out = dir.file("out.s2k");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string usage = "kavrin-cli: usage: kavrin-cli convert-v14 IN.s2k [-o OUT.s2k]\n";
    const Case cases[] = {
        {{"convert-v14", bad, "-o", out},
         "kavrin-cli: " + bad + ": line 3: 'O' is not a valid floating point value\n"},
        {{"convert-v14", dir.file("missing.s2k"), "-o", out}, ""},
        // A version 6 file is no version 14 model: no empty model is written for it.
        {{"convert-v14", test::examplePath("portal2d.s2k"), "-o", out},
         "kavrin-cli: " + test::examplePath("portal2d.s2k") +
             ": no TABLE:  \"JOINT COORDINATES\" line: this is not a model saved by SAP2000 "
             "version 14 in its table layout, which the converter reads\n"},
        {{"convert-v14", "-o", out}, usage},
        {{"convert-v14", cube(), "-o"}, usage},
        {{"convert-v14", cube(), cube(), "-o", out}, usage},
        {{"convert-v14", cube(), "--out", out}, usage},
    };
    for (const Case& c : cases) {
        test::ProcessResult result = test::runCli(c.args);
        EXPECT_EQ(result.status, 1) << c.args[1];
        EXPECT_EQ(result.out, "") << c.args[1];
        // An empty err marks the missing input file: only the program prefix and the file name are
        // checked, not the full wording.
        if (!c.err.empty())
            EXPECT_EQ(result.err, c.err);
        else
            EXPECT_TRUE(result.err.starts_with("kavrin-cli: ") &&
                        result.err.find("missing.s2k") != std::string::npos)
                << result.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args[1];
    }
}

// The same file is named in three ways: by its own path, through "./" and through a symbolic link.
// Comparing the path strings would catch just the first.
TEST(CliConvertV14, TheOutputNeverReplacesTheInput) {
    test::TempDir dir;
    const std::string in = dir.write("cube.s2k", test::readBytes(cube()));
    // A relative link target is resolved from the link's own folder, so this points to the copy
    // beside it.
    std::filesystem::create_symlink("cube.s2k", dir.path() / "link.s2k");
    for (const std::string& out : {in, dir.file("./cube.s2k"), dir.file("link.s2k")}) {
        const test::ProcessResult r = test::runCli({"convert-v14", in, "-o", out});
        EXPECT_EQ(r.status, 1) << out;
        EXPECT_EQ(r.err, "kavrin-cli: " + out + " is the model file " + in +
                             ": an output never replaces its input; choose another file\n");
        // The refusal has to come before anything is written: the input must still hold its
        // original bytes.
        EXPECT_EQ(test::readBytes(in), test::readBytes(cube()));
    }
}

TEST(CliConvertV14, ReportsWarningsAfterTheMessages) {
    test::TempDir dir;
    std::string in =
        dir.write("in.s2k",
                  "TABLE:  \"JOINT COORDINATES\"\n"
                  "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n"
                  "\n"
                  "TABLE:  \"JOINT RESTRAINT ASSIGNMENTS\"\n"
                  "   Joint=3   U1=Yes   U2=No   U3=No   R1=No   R2=No   R3=No\n");
    test::ProcessResult result = test::runCli({"convert-v14", in, "-o", dir.file("out.s2k")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "Kavrin import Sap2000 V14 S2k file\nNJOINT = 1\nNSOLID = 0\nFinish!!\n"
              "kavrin-cli: " +
                  in +
                  ": warning: line 5: restraint of joint 3 ignored: the joint "
                  "coordinate table has no such joint\n");
}

}  // namespace
}  // namespace kavrin
