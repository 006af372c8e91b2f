// kavrin-cli render-section: the preview of one frame section as a PNG file, its options and
// its errors.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kavrin {
namespace {

using test::runCli;

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const std::string& bytes) {
    // A PNG file starts with an 8-byte signature whose bytes 1 to 3 are "PNG"; then come the
    // length and type of the first chunk, 4 bytes each, and the width and height at 16 and 20.
    // That makes 24 bytes the least that can be read. The size -1 x -1 matches no expected size,
    // so a bad file fails the comparison.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {-1, -1};
    // PNG stores numbers with the highest byte first. The cast to uint8_t comes before the
    // widening because char may be signed: the last byte of a width of 200 is C8, which would turn
    // into -56 and spoil the other bits.
    auto be32 = [&](size_t at) {
        return int(std::uint8_t(bytes[at])) << 24 | int(std::uint8_t(bytes[at + 1])) << 16 |
               int(std::uint8_t(bytes[at + 2])) << 8 | int(std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

const std::string kModel = test::examplePath("building3d.s2k");

// The preview is a square of 200 pixels times the scale, and the scale is 1 unless given: --scale
// 3 makes 600 x 600. The sections are of different kinds, yet the size depends on the scale alone.
TEST(CliRenderSection, WritesThePreviewAtTheScaleAsked) {
    test::TempDir dir;
    // The first argument is the section name, which also labels a failed size check.
    struct Case {
        std::vector<std::string> args;
        std::pair<int, int> size;
    };
    const Case cases[] = {
        {{"NCOL500"}, {200, 200}},
        {{"DCOL600", "--scale", "2"}, {400, 400}},
        {{"EIPE400"}, {200, 200}},
        {{"EBOX300", "--scale", "3"}, {600, 600}},
        {{"PBRACE", "--scale", "1"}, {200, 200}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render-section", kModel};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"-o", dir.file("section.png")});
        auto result = runCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        // The runs write to the same path, and neighbouring cases differ in size, so a picture
        // left over from the run before would be caught.
        EXPECT_EQ(pngSize(test::readBytes(dir.file("section.png"))), c.size) << c.args[0];
    }
}

// Compares PNG files byte by byte with the picture drawn without options. This relies on equal
// drawings being encoded to equal bytes.
TEST(CliRenderSection, SectionOptionsChangeThePicture) {
    test::TempDir dir;
    auto render = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {"render-section", kModel, "NCOL500", "-o",
                                         dir.file("section.png")};
        args.insert(args.end(), options.begin(), options.end());
        auto result = runCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        // Returns the contents rather than the path, as the next call overwrites the file.
        return test::readBytes(dir.file("section.png"));
    };
    const std::string plain = render({});
    EXPECT_EQ(render({"--section", "TY=1"}), plain);  // the element type is not drawn
    // The counterpart of the check above: an option that affects the drawing has to change the
    // bytes, which also shows that options reach the preview at all.
    EXPECT_NE(render({"--section", "FX=3"}), plain);
    EXPECT_NE(render({"--section", "FIBTY=1"}), plain);
    // The last option wins, as in the editor.
    EXPECT_EQ(render({"--section", "NX=2", "--section", "NX=5"}), plain);
}

// Three sources can set a field: the model, the choices saved in a project and the command line.
// Equal pictures show that a project's choice counts like an option and that an option given as
// well overrides it.
TEST(CliRenderSection, AProjectBringsItsChoicesBeforeTheOptions) {
    test::TempDir dir;
    const std::string model =
        dir.write("building3d.s2k", test::readBytes(test::examplePath("building3d.s2k")));
    const std::string project = dir.file("grid.kavrin");
    // The project command has no section argument, so its option carries the name, NCOL500:FX=3;
    // render-section already knows the section and takes FX=3 alone.
    auto written = runCli({"project", model, "-o", project, "--section", "NCOL500:FX=3"});
    ASSERT_EQ(written.status, 0) << written.err;
    // Takes what stands between the command name and -o, so the same helper serves the project and
    // the bare model.
    auto render = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"-o", dir.file("section.png")});
        args.insert(args.begin(), "render-section");
        auto result = runCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        return test::readBytes(dir.file("section.png"));
    };
    EXPECT_EQ(render({project, "NCOL500"}), render({model, "NCOL500", "--section", "FX=3"}));
    // FX=5 on the command line replaces the saved 3. The bare model is a fitting reference because
    // its own FX gives the same picture as 5.
    EXPECT_EQ(render({project, "NCOL500", "--section", "FX=5"}), render({model, "NCOL500"}));
}

// A high count is a warning, not an error: the exit status stays 0 and the picture is written.
// FX=30 by FY=20 alone makes 600, already above the limit of 500, and the section's total is 610.
TEST(CliRenderSection, WarnsOfCountsTheUserShouldKnowAbout) {
    test::TempDir dir;
    auto result = runCli({"render-section", kModel, "NCOL500", "-o", dir.file("section.png"),
                          "--section", "FX=30", "--section", "FY=20", "--section", "NY=0"});
    EXPECT_EQ(result.status, 0);
    // An exact match, so NY=0 must not bring a message of its own; zero is allowed there, while
    // the next test has -1 refused.
    EXPECT_EQ(result.err,
              "kavrin-cli: warning: NCOL500: 610 fibres: above 500 OpenSees becomes slow.\n");
    EXPECT_EQ(pngSize(test::readBytes(dir.file("section.png"))), std::make_pair(200, 200));
}

TEST(CliRenderSection, RejectsBadArgumentsAndKeepsTheOldPicture) {
    test::TempDir dir;
    const std::string out = dir.write("section.png", "old picture");
    const std::string usage =
        "usage: kavrin-cli render-section MODEL.s2k|PROJECT.kavrin SECTION -o SECTION.png "
        "[--scale K] [--section FIELD=VALUE]...";
    // The arguments are complete but for the command name, because some cases are about a missing
    // section, a missing -o or a missing value.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The scale is tried just outside both ends of its range, with 0 and 17, and with the fraction
    // 1.5, which has to be refused rather than rounded.
    const Case cases[] = {
        {{kModel, "-o", out}, usage},
        {{kModel, "NCOL500"}, usage},
        {{kModel, "NCOL500", "-o"}, "option -o needs a value"},
        {{kModel, "NCOL500", "EBEAM", "-o", out},
         "render-section takes a model file and a section name, not also 'EBEAM'"},
        {{kModel, "NCOL500", "-o", out, "--size", "2"},
         "unknown option '--size' (see kavrin-cli --help)"},
        {{kModel, "NCOL500", "-o", out, "--scale", "0"},
         "--scale must be a whole number from 1 to 16, not '0'"},
        {{kModel, "NCOL500", "-o", out, "--scale", "1.5"},
         "--scale must be a whole number from 1 to 16, not '1.5'"},
        {{kModel, "NCOL500", "-o", out, "--scale", "17"},
         "--scale must be a whole number from 1 to 16, not '17'"},
        {{kModel, "NCOL400", "-o", out}, "the model has no frame section 'NCOL400'"},
        {{kModel, "NCOL500", "-o", out, "--section", "COLOR=3"},
         "--section COLOR=3: unknown field 'COLOR' (TY, FIBTY, FX, FY, NX, NY, AS1, ASX, ASY, "
         "GEO_TRANSF, LPI, LPJ, REBAR_MAT, CORE_MAT, HOOP_AREA, HOOP_S, HOOP_FY, "
         "HOOP_LEGS_2, HOOP_LEGS_3 or HOOP_SPIRAL)"},
        {{kModel, "NCOL500", "-o", out, "--section", "FX=3.5"},
         "--section FX=3.5: '3.5' is not a valid integer value"},
        {{kModel, "NCOL500", "-o", out, "--section", "AS1=deep"},
         "--section AS1=deep: 'deep' is not a valid floating point value"},
        {{kModel, "NCOL500", "-o", out, "--section", "GEO_TRANSF=0"},
         "--section GEO_TRANSF=0: GEO_TRANSF must be 1, 2 or 3, not 0"},
        {{kModel, "NCOL500", "-o", out, "--section", "NY=-1"},
         "--section NY=-1: NY must be 0 or more, not -1"},
        {{kModel, "NCOL500", "-o", out, "--section", "FX"}, "--section FX: expected NAME=VALUE"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render-section"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto result = runCli(args);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_EQ(result.err, "kavrin-cli: " + c.message + "\n");
        // Checked for the cases without -o too: a command refused for its arguments leaves the
        // picture alone.
        EXPECT_EQ(test::readBytes(out), "old picture");
    }
}

TEST(CliRenderSection, ImportErrorsNameFileAndLine) {
    test::TempDir dir;
    // The bad coordinate stands on the second line of the file, and the message has to count lines
    // from 1.
    const std::string bad = dir.write("bad.s2k", "JOINT\n  1  X=0  Y=zero  Z=0\n");
    const std::string out = dir.write("section.png", "old picture");
    auto result = runCli({"render-section", bad, "NCOL500", "-o", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "kavrin-cli: " + bad + ": line 2: 'zero' is not a valid floating point value\n");
    EXPECT_EQ(test::readBytes(out), "old picture");
}

TEST(CliRenderSection, IsListedInTheHelp) {
    auto result = runCli({"--help"});
    EXPECT_EQ(result.status, 0);
    // Matches the syntax line together with its indented description. The syntax is the one in the
    // usage message tested above, so a new option has to be added in both places.
    EXPECT_NE(result.out.find("  render-section MODEL.s2k|PROJECT.kavrin SECTION -o SECTION.png "
                              "[--scale K] [--section FIELD=VALUE]...\n      draw the preview "
                              "of a frame section into a PNG file\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kavrin
