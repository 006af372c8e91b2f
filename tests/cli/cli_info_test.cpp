/*
 * Runs kavrin-cli as a process of its own and checks what info, generate, render, --help and
 * --version print and how they end. The rule behind most checks is that results go to standard
 * output, while warnings and errors go to standard error with the program's name in front. A
 * warning leaves the status at 0, and an error makes it 1. Models come from fixtures or are
 * written into a temporary folder of the test that uses them, so the tests don't depend on their
 * order.
 */
#include "kavrin_version.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace kavrin {
namespace {

using test::runCli;

TEST(CliInfo, PrintsTheCountsAsJson) {
    auto result = runCli({"info", test::fixturePath("tower/tower.s2k")});
    EXPECT_EQ(result.status, 0);
    // The whole line is compared, with the order of its keys. A new count in info has to be added
    // here and in the test of the two layouts below.
    EXPECT_EQ(result.out,
              "{\"nodes\": 142, \"frames\": 290, \"shells\": 0, \"shells_ty1\": 0, \"solids\": 0, "
              "\"materials\": 2, "
              "\"frame_sections\": 4, \"shell_sections\": 0, \"diaphragms\": 10, \"loads\": 180, "
              "\"load_cases\": [\"DEAD\", \"PUSH\"]}\n");
    EXPECT_EQ(result.err, "");
}

// A pipe would make the command wait for a writer forever, /dev/zero would fill the memory and a
// folder would fail without a name: only regular files are read, and anything else is named.
TEST(CliInfo, ReadsOnlyRegularFiles) {
    test::TempDir dir;
    const std::string fifo = dir.file("pipe.s2k"), folder = dir.file("folder.s2k");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    // A project whose model is its own folder.
    const std::string project = dir.file("p.kavrin");
    ASSERT_EQ(runCli({"project", test::fixturePath("tower/tower.s2k"), "-o", project}).status, 0);
    std::string json = test::readBytes(project);
    const size_t path = json.find("\"path\": \"");
    ASSERT_NE(path, std::string::npos);
    // Replaces the key and its value up to the closing quote. The searched text is 9 characters
    // long, so path + 9 is where the value starts: for a value t.s2k the closing quote is at path
    // + 14 and 15 characters are replaced.
    json.replace(path, json.find('"', path + 9) + 1 - path, "\"path\": \".\"");
    dir.write("p.kavrin", json);

    for (const std::string& file : {fifo, folder, std::string("/dev/zero"), project}) {
        const auto result = runCli({"info", file});
        EXPECT_EQ(result.status, 1) << file;
        // The project's "." is taken from the folder the project lies in, so the error names that
        // folder and not the project file. The normal form drops the dot and keeps the slash at
        // the end.
        const std::string named =
            file == project ? (dir.path() / ".").lexically_normal().string() : file;
        EXPECT_EQ(result.err, "kavrin-cli: " + named + " is not a regular file\n") << file;
    }
}

TEST(CliInfo, WarningsGoToStandardError) {
    test::TempDir dir;
    std::string path = dir.write("link.s2k",
                                 "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=0\n\nFRAME\n"
                                 "  1  J=1,2  SEC=R  NSEG=1  ANG=0\n\nLOAD\n  NAME=A \"B\\\n");
    // A frame without length is only warned about: the status stays 0 and the frame is still
    // counted.
    auto result = runCli({"info", path});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("\"frames\": 1"), std::string::npos);
    EXPECT_NE(result.out.find("\"load_cases\": [\"A\"]"), std::string::npos);
    EXPECT_NE(result.err.find("warning: line 6: frame 1 joins two joints at the same point"),
              std::string::npos);
}

TEST(CliInfo, NamesThatAreNotUtf8StayValidJson) {
    test::TempDir dir;
    // Load case names: UTF-8 "Ä", Latin-1 "Ä", and a lone UTF-16 surrogate written as UTF-8 bytes.
    std::string path = dir.write("names.s2k",
                                 "JOINT\n  1  X=0  Y=0  Z=0\n\nLOAD\n  NAME=\xC3\x84\n"
                                 "  NAME=\xC4\n  NAME=A\xED\xA0\x80\n");
    auto result = runCli({"info", path});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"load_cases\": [\"\xC3\x84\", \"\\u00c4\", "
                              "\"A\\u00ed\\u00a0\\u0080\"]"),
              std::string::npos)
        << result.out;
}

TEST(CliInfo, ErrorsNameFileAndLine) {
    test::TempDir dir;
    std::string path =
        dir.write("tower.s2k", "JOINT\n  1  X=0  Y=0  Z=0\n\nMASS\n  ADD=1  U1=1.2.3\n");
    auto result = runCli({"info", path});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "kavrin-cli: " + path + ": line 5: '1.2.3' is not a valid floating point value\n");

    // A file that is no model at all: refused, for generate as for info.
    std::string notes = dir.write("notes.txt", "Dear engineer,\nthis is a letter.\n");
    for (const char* command : {"info", "generate"}) {
        result = runCli({command, notes});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "kavrin-cli: " + notes + ": no joints found: is this an S2K model file?\n");
    }

    result = runCli({"info", dir.file("none.s2k")});
    EXPECT_EQ(result.status, 1);
    // rfind with position 0 only matches at the start. What follows the last colon is left open
    // here.
    EXPECT_EQ(result.err.rfind("kavrin-cli: Cannot open " + dir.file("none.s2k") + ": ", 0), 0u);
}

TEST(CliInfo, BothLayoutsOfOneBuildingGiveTheSameCountsScriptAndPicture) {
    const std::string blocks = test::fixturePath("tables/building.s2k");
    const std::string tables = test::fixturePath("tables/building.$2k");
    auto v6 = runCli({"info", blocks});
    auto table = runCli({"info", tables});
    EXPECT_EQ(table.status, 0);
    // The blocks' output serves as the reference, and the exact text below keeps both from being
    // wrong in the same way.
    EXPECT_EQ(table.out, v6.out);
    EXPECT_EQ(table.out,
              "{\"nodes\": 29, \"frames\": 28, \"shells\": 2, \"shells_ty1\": 2, \"solids\": 1, "
              "\"materials\": 2, \"frame_sections\": 7, \"shell_sections\": 1, \"diaphragms\": 2, "
              "\"loads\": 15, \"load_cases\": [\"DEAD\", \"PUSH\"]}\n");
    // The tables hold things that are not taken over, and each such warning has its own line with
    // the program and the file in front.
    EXPECT_EQ(table.err, "kavrin-cli: " + tables +
                             ": warning: line 74: frame BR1 has end releases, which are not "
                             "carried over\nkavrin-cli: " +
                             tables + ": warning: tables not read: ANALYSIS OPTIONS, GRID LINES\n");

    auto script = runCli({"generate", tables, "--set", "ANA_TYPE=2"});
    EXPECT_EQ(script.status, 0);
    // The scripts must agree byte for byte although the files have different names, so nothing in
    // a script may depend on the model's path.
    EXPECT_EQ(script.out, runCli({"generate", blocks, "--set", "ANA_TYPE=2"}).out);

    test::TempDir dir;
    for (const std::string& model : {blocks, tables}) {
        auto render = runCli({"render", model, "-o", dir.file("view.png"), "--size", "200x150"});
        EXPECT_EQ(render.status, 0) << render.err;
        // file_size throws if there is no picture, so a missing file fails as an empty one does.
        // The pixels are not compared.
        EXPECT_GT(std::filesystem::file_size(dir.file("view.png")), 0u);
    }
}

TEST(CliHelp, ListsTheCommands) {
    auto result = runCli({"--help"});
    EXPECT_EQ(result.status, 0);
    // Two spaces before and one after the name match an entry of the command list and not the same
    // word inside a sentence.
    for (const char* command : {"info", "generate", "convert-v14", "render"})
        EXPECT_NE(result.out.find(std::string("  ") + command + " "), std::string::npos) << command;
    EXPECT_EQ(runCli({"bogus"}).status, 1);
}

TEST(CliHelp, SaysTheVersion) {
    auto result = runCli({"--version"});
    EXPECT_EQ(result.status, 0);
    // KAVRIN_VERSION is a string literal that the compiler joins with its neighbours, so this
    // check follows the header when the version changes.
    EXPECT_EQ(result.out, "kavrin-cli " KAVRIN_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace kavrin
