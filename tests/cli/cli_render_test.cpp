/*
 * Runs the render command as a separate process and judges it from outside, by exit status, output
 * streams and the PNG file it leaves. Accepted options are checked by the size in the PNG header,
 * not by what is drawn. Refused options and a broken model have to give an exact message and leave
 * an earlier picture untouched. The last two tests start the program through a link and as a lone
 * copy, to pin down where it looks for the partner program that does the drawing. The tests share
 * no files: they write into temporary folders of their own.
 */
#include "model/errors.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace kavrin {
namespace {

using test::runCli;

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const std::string& bytes) {
    // Anything too short for the header or without the PNG mark gives -1 x -1, which equals no
    // size in the table. The width is at byte 16 and the height at byte 20, after the signature
    // and the first chunk's length and type.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {-1, -1};
    // Joins four bytes, highest first: 00 00 03 F7 is 3 x 256 + 247 = 1015, the default width.
    // Without the cast to uint8_t a byte such as F7 could be read as negative where char is
    // signed.
    auto be32 = [&](size_t at) {
        return int(std::uint8_t(bytes[at])) << 24 | int(std::uint8_t(bytes[at + 1])) << 16 |
               int(std::uint8_t(bytes[at + 2])) << 8 | int(std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST(CliRender, WritesAPngOfTheViewSize) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> options;
        std::pair<int, int> size;
    };
    // Without --size the picture is 1015 x 593, whatever the view, flags or load case; 1x1 is the
    // smallest size allowed and has to work with loads drawn too.
    const Case cases[] = {
        {{}, {1015, 593}},
        {{"--size", "320x200", "--view", "yz"}, {320, 200}},
        {{"--azimuth", "30", "--tilt", "-60", "--show", "SHOW_NODE_LABEL=-1", "--show",
          "SHOW_NODE=0"},
         {1015, 593}},
        {{"--load-case", "2"}, {1015, 593}},
        {{"--load-case", "1", "--load-type", "2", "--size", "1x1"}, {1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", test::fixturePath("tower/tower.s2k"), "-o",
                                         dir.file("view.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        auto result = runCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        // The cases reuse one path, so a run also has to replace the picture of the run before.
        EXPECT_EQ(pngSize(test::readBytes(dir.file("view.png"))), c.size);
    }
}

TEST(CliRender, RejectsBadOptionsAndKeepsTheOldPicture) {
    test::TempDir dir;
    const std::string model = test::fixturePath("tower/tower.s2k");
    const std::string out = dir.write("view.png", "old picture");
    const std::string usage =
        "usage: kavrin-cli render MODEL.s2k|PROJECT.kavrin -o VIEW.png [--size WxH] [--view "
        "xy|xz|yz] [--azimuth "
        "DEG --tilt DEG] "
        "[--show FLAG=-1|0]... [--load-case N --load-type 1|2] [--results FOLDER [--step N] "
        "[--scale F] [--mode M] [--sections axial|kz|ky] [--single-file FILE] "
        "[--forces N|Vy|Vz|T|My|Mz] [--force-scale F] "
        "[--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... [--material NAME:FIELD=VALUE]...]";
    // Holds the arguments after the command name in full, since leaving out the model, -o or its
    // value is among the cases.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Limits are tried from outside: a side of 0 or 20000 against the range 1 to 16384, and load
    // cases 0 and 3 against a model that has 2. Options that need or exclude each other are
    // refused even when their values are valid by themselves.
    const Case cases[] = {
        {{model}, usage},
        {{"-o", out}, usage},
        {{model, "-o"}, "option -o needs a value"},
        {{model, "-o", out, "--size", "100"},
         "--size must be WIDTHxHEIGHT with sides from 1 to 16384, not '100'"},
        {{model, "-o", out, "--size", "0x10"},
         "--size must be WIDTHxHEIGHT with sides from 1 to 16384, not '0x10'"},
        {{model, "-o", out, "--size", "20000x10"},
         "--size must be WIDTHxHEIGHT with sides from 1 to 16384, not '20000x10'"},
        {{model, "-o", out, "--view", "top"}, "--view must be xy, xz or yz, not 'top'"},
        {{model, "-o", out, "--azimuth", "north"},
         "--azimuth: 'north' is not a valid floating point value"},
        {{model, "-o", out, "--view", "xy", "--tilt", "-90"},
         "--view cannot be combined with --azimuth or --tilt"},
        {{model, "-o", out, "--show", "SHOW_GRID=-1"}, "--show: unknown display flag 'SHOW_GRID'"},
        {{model, "-o", out, "--show", "SHOW_NODE=1"},
         "--show SHOW_NODE: the value must be -1 or 0, not '1'"},
        {{model, "-o", out, "--show", "SHOW_NODE"},
         "--show SHOW_NODE: the value must be -1 or 0, not ''"},
        {{model, "-o", out, "--load-case", "x"}, "--load-case: 'x' is not a valid integer value"},
        {{model, "-o", out, "--load-case", "3"}, "--load-case 3: the model has 2 load cases"},
        {{model, "-o", out, "--load-case", "0"}, "--load-case 0: the model has 2 load cases"},
        {{model, "-o", out, "--load-type", "1"}, "--load-type needs --load-case"},
        {{model, "-o", out, "--load-case", "1", "--load-type", "3"},
         "--load-type must be 1 (point forces) or 2 (element loads), not '3'"},
        {{model, "-o", out, "--colour", "red"},
         "unknown option '--colour' (see kavrin-cli --help)"},
        {{model, model, "-o", out}, "render takes one model file, not also " + quoteWord(model)},
    };
    // An error of any kind in the table ends the same way: status 1, one exact message and the old
    // picture byte for byte.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = runCli(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "kavrin-cli: " + c.message + "\n");
        EXPECT_EQ(test::readBytes(out), "old picture");
    }
}

// Covers failures at both ends of the work: a model that cannot be read, with the line number of
// the bad value, and an output path that cannot be written.
TEST(CliRender, ImportErrorsNameFileAndLine) {
    test::TempDir dir;
    const std::string bad = dir.write("bad.s2k", "JOINT\n  1  X=0  Y=zero  Z=0\n");
    const std::string out = dir.write("view.png", "old picture");
    auto result = runCli({"render", bad, "-o", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "kavrin-cli: " + bad + ": line 2: 'zero' is not a valid floating point value\n");
    EXPECT_EQ(test::readBytes(out), "old picture");

    // The folder does not exist and is not created by the command.
    result = runCli({"render", test::fixturePath("tower/tower.s2k"), "-o",
                     dir.file("no/such/folder/view.png")});
    EXPECT_EQ(result.status, 1);
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix. The wording between the prefix and the path is left open.
    EXPECT_EQ(result.err.rfind("kavrin-cli: ", 0), 0u);
    EXPECT_NE(result.err.find(dir.file("no/such/folder/view.png")), std::string::npos);
}

// An installation is often reached through a link (a PATH folder of links, an alternative): the
// partner is looked for beside the program itself, not beside the link.
TEST(CliRender, KavrinCliFindsKavrinCliQtThroughALink) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    // The link gets a folder of its own with nothing else in it, so a program that searched beside
    // the link would find no partner and the render would fail.
    const std::string link = dir.file("links/kavrin-cli");
    fs::create_directories(dir.path() / "links");
    // The folder has to exist before the link is made. The target must be an absolute path,
    // because a relative one would be resolved from the folder of the link.
    fs::create_symlink(KAVRIN_CLI_PATH, link);
    const test::ProcessResult render = test::runProcess(
        link, {"render", test::examplePath("portal2d.s2k"), "-o", dir.file("view.png")});
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_GT(fs::file_size(dir.file("view.png")), 0u);
}

// kavrin-cli hands the drawing commands over to kavrin-cli-qt beside it; without that program
// they fail with a message saying so, and the commands of its own still run.
TEST(CliRender, WithoutKavrinCliQtBesideItTheDrawingCommandsSaySo) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const std::string alone = dir.file("kavrin-cli");
    // A real copy, not a link: a link would lead back to the installed program and its partner, as
    // the test above shows.
    fs::copy_file(KAVRIN_CLI_PATH, alone);
    const std::string model = test::examplePath("portal2d.s2k");
    const test::ProcessResult render =
        test::runProcess(alone, {"render", model, "-o", dir.file("view.png")});
    EXPECT_EQ(render.status, 1);
    // The message names the path with links resolved, and the temporary folder may itself be
    // reached through one. The folder is resolved rather than the program, since canonical fails
    // on a path that does not exist.
    const std::string qt = (fs::canonical(dir.path()) / "kavrin-cli-qt").string();
    EXPECT_EQ(render.err,
              "kavrin-cli: cannot run " + qt + " for render: No such file or directory\n");
    EXPECT_FALSE(fs::exists(dir.file("view.png")));
    // The info command does no drawing, so the lone program has to manage it without its partner.
    EXPECT_EQ(test::runProcess(alone, {"info", model}).status, 0);
}

}  // namespace
}  // namespace kavrin
