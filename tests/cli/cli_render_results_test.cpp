// kavrin-cli render --results: the tower's OpenSees output drawn as an engineer would check it.
#include "support/test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kavrin {
namespace {

using test::runCli;

const std::string kModel = test::fixturePath("tower/tower.s2k");

std::string towerFolder(const std::string& name) {
    return test::fixturePath("tower/" + name);
}

// Renders the tower with OPTIONS into a picture of 600 x 500 pixels.
QImage render(const test::TempDir& dir, std::vector<std::string> options) {
    // The caller's options go after the fixed arguments. The EXPECT checks report a failed run and
    // go on, because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::vector<std::string> args = {"render", kModel,   "-o", dir.file("view.png"),
                                     "--size", "600x500"};
    args.insert(args.end(), options.begin(), options.end());
    auto result = runCli(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The constructor reads the file at once, so a later render into the same folder may overwrite
    // view.png without changing an image already returned.
    return QImage(QString::fromStdString(dir.file("view.png")));
}

// How far right the node dots of the top fifth of the picture lie, on average, from those of the
// bottom fifth (blue pixels; the frames and supports hidden).
double leanOf(const QImage& image) {
    // One entry per blue pixel, gathered row by row from the top. The list is therefore already
    // sorted, and its first and last entries are the highest and lowest rows with a dot.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(0, 0, 255)) rows.push_back(y);
    // Without a blue pixel, as in an image that failed to load and has no rows, the answer is 0
    // and the divisions below are not reached.
    if (rows.empty()) return 0;
    // Dots from row 50 to row 450 give a band of 400 / 5 = 80 rows: the top band is rows 50 to
    // 130, the bottom band rows 370 to 450. With fewer than five rows between the ends the band is
    // 0 and just the two outermost rows count.
    const int top = rows.front(), bottom = rows.back(), band = (bottom - top) / 5;
    double sumTop = 0, sumBottom = 0;
    int nTop = 0, nBottom = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The colour has to match exactly; a blended shade of blue is not counted.
            if (image.pixelColor(x, y) != QColor(0, 0, 255)) continue;
            // Two separate tests, not an else: if the dots all lie on one row, that row belongs to
            // both bands and the lean comes out as 0.
            if (y <= top + band) sumTop += x, ++nTop;
            if (y >= bottom - band) sumBottom += x, ++nBottom;
        }
    // Neither count can be zero here, since the rows top and bottom hold a blue pixel by
    // construction. The result is in pixels and positive when the top lies to the right of the
    // bottom.
    return sumTop / nTop - sumBottom / nBottom;
}

int pixelsOf(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

const std::vector<std::string> kDotsOnly = {"--show", "SHOW_FRAME=0", "--show", "SHOW_SUPPORT=0"};

// Takes the first list by value, so shared constants such as kDotsOnly stay unchanged, and keeps
// the order: b's options follow a's on the command line. Argument-dependent lookup would search
// only std for these types, so the operator has to be visible in the namespace of the tests.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CliRenderResults, PushoverLeansTowardsPlusXMoreWithHeight) {
    test::TempDir dir;
    // The tower without results is the reference: its dots stand upright to within 2 pixels, so a
    // larger lean below comes from the displacements.
    const double still = leanOf(render(dir, kDotsOnly + std::vector<std::string>{"--view", "xz"}));
    EXPECT_NEAR(still, 0, 2);
    // The last step: 50 mm at the roof, drawn 100 times larger.
    const std::vector<std::string> pushed = {"--view",  "xz", "--results", towerFolder("pushover"),
                                             "--scale", "100"};
    const double last = leanOf(render(dir, kDotsOnly + pushed));
    EXPECT_GT(last, 40);
    // Halfway through the pushover it leans half as far; at the end of the gravity steps not at
    // all.
    const double half =
        leanOf(render(dir, kDotsOnly + pushed + std::vector<std::string>{"--step", "150"}));
    // The run has 200 steps, of which the first 100 are gravity, so step 150 is (150 - 100) / 100
    // = half of the push. The tolerance grows with the measured lean: 60 pixels at the end would
    // allow 30 plus or minus 6.
    EXPECT_NEAR(half, last / 2, last / 10);
    EXPECT_NEAR(leanOf(render(dir, kDotsOnly + pushed + std::vector<std::string>{"--step", "100"})),
                0, 2);
}

// Saves a project, edits the magnification in its text and renders from the project file, first
// with the saved value and then with --scale on the command line.
TEST(CliRenderResults, AProjectBringsItsMagnification) {
    test::TempDir dir;
    const std::string project = dir.file("tower.kavrin");
    ASSERT_EQ(runCli({"project", kModel, "-o", project}).status, 0);
    std::string text = test::readBytes(project);
    const std::string scale = "\"DEFORM_SCALE\": 0.0";
    // The search depends on how the project file spells the default. Stopping here shows the text
    // if that spelling changes; otherwise replace would get npos as its position and throw.
    ASSERT_NE(text.find(scale), std::string::npos) << text;
    text.replace(text.find(scale), scale.size(), "\"DEFORM_SCALE\": 100");
    dir.write("tower.kavrin", text);

    // Does the work of render() separately, because that helper passes kModel and here the project
    // file has to be the input.
    auto lean = [&](std::vector<std::string> options) {
        std::vector<std::string> args = {
            "render",  project,  "-o", dir.file("p.png"), "--size",
            "600x500", "--view", "xz", "--results",       towerFolder("pushover")};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), kDotsOnly.begin(), kDotsOnly.end());
        EXPECT_EQ(runCli(args).status, 0);
        return leanOf(QImage(QString::fromStdString(dir.file("p.png"))));
    };
    EXPECT_GT(lean({}), 40);                    // drawn 100 times larger, as saved
    // At scale 1 the lean is a hundredth of the one above: 60 pixels would shrink to 0.6, well
    // inside the tolerance of 2.
    EXPECT_NEAR(lean({"--scale", "1"}), 0, 2);  // the command line has the last word
}

// Looks at two modes from two sides. A mode has to show a large sway in the view that contains its
// direction and almost none in the other, so a mix-up of modes or of axes fails.
TEST(CliRenderResults, FirstModeSwaysAlongYAndTheSecondAlongX) {
    test::TempDir dir;
    const std::vector<std::string> modal = {"--results", towerFolder("modal"), "--scale", "100000"};
    // The absolute value is needed because the sign of a mode shape is arbitrary: the same mode
    // may be drawn leaning to either side.
    auto sway = [&](const char* view, const char* mode) {
        return std::abs(leanOf(render(
            dir, kDotsOnly + modal + std::vector<std::string>{"--view", view, "--mode", mode})));
    };
    EXPECT_GT(sway("yz", "1"), 40);
    EXPECT_LT(sway("xz", "1"), 2);
    EXPECT_GT(sway("xz", "2"), 40);
    EXPECT_LT(sway("yz", "2"), 2);
}

TEST(CliRenderResults, SectionStatesSpanTheColoursOverTheLoadedRange) {
    test::TempDir dir;
    const QImage image =
        render(dir, {"--view", "xz", "--results", towerFolder("pushover"), "--sections", "axial"});
    // The most compressed column end red, the beams' zero (the largest value) magenta.
    EXPECT_GT(pixelsOf(image, QColor(255, 0, 0)), 20);
    // Finding both end colours shows that the scale is stretched over the values present, from the
    // smallest to the largest. The threshold of 20 pixels asks for drawn areas rather than stray
    // points.
    EXPECT_GT(pixelsOf(image, QColor(255, 0, 255)), 20);
    // Circles can be switched off again.
    const QImage none = render(dir, {"--view", "xz", "--results", towerFolder("pushover"),
                                     "--sections", "axial", "--show", "SHOW_HINGE=0"});
    // SHOW_HINGE=0 has to take effect although --sections is given in the same command; not one
    // pure yellow pixel may remain.
    EXPECT_EQ(pixelsOf(none, QColor(255, 255, 0)), 0);
}

// The checks are those inside render(): exit status 0 and nothing on stderr. The pictures
// themselves are not compared.
TEST(CliRenderResults, TheSettingsOfTheScriptDecideWhichFilesAreRead) {
    test::TempDir dir;
    // This folder has no node0.out, so a plain --results fails on it, as the table of errors in
    // the next test shows. Both calls below succeed only because they say where the results are.
    const std::string single = towerFolder("gravity-single-file");
    render(dir, {"--results", single, "--set", "REC_FILE_MODE=1"});
    // Names the file directly, without REC_FILE_MODE, and picks a step, so the step choice is
    // exercised on a single file too.
    render(dir, {"--results", single, "--single-file", single + "/node_all.out", "--step", "3"});
}

TEST(CliRenderResults, ErrorsAreOneLineAndKeepTheOldPicture) {
    test::TempDir dir;
    // The output exists beforehand with known bytes, so a run that truncates or replaces it before
    // finding its error is noticed.
    const std::string out = dir.write("view.png", "old picture");
    const std::string pushover = towerFolder("pushover");
    // One failing command: the options appended to a plain render of the tower, and the message
    // expected without the program's name. The cases cover bad option values as well as results
    // that do not fit the model; --step 201, for example, is one past the last of 200 steps.
    struct Case {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--step", "3"},
         "--step, --mode, --scale, --sections, --single-file and --forces need --results"},
        {{"--results", pushover, "--step", "0"}, "--step must be 1 or more, not 0"},
        {{"--results", pushover, "--mode", "first"},
         "--mode: 'first' is not a valid integer value"},
        {{"--results", pushover, "--mode", "0"},
         "--mode must be 1 or more, not 0: modes are numbered from 1"},
        {{"--results", pushover, "--scale", "big"},
         "--scale: 'big' is not a valid floating point value"},
        {{"--results", pushover, "--sections", "shear"},
         "--sections must be axial, kz or ky, not 'shear'"},
        {{"--results", pushover, "--set", "SPEED=3"}, "--set SPEED=3: unknown setting 'SPEED'"},
        {{"--results", pushover, "--step", "201"},
         pushover + "/node0.out: line 201: step 201 was asked for; the file has 200 steps"},
        {{"--results", pushover, "--sections", "axial", "--set", "SEC_AGGREGATOR=-1"},
         pushover + "/ele1_secs.out: line 200: ele1_secs.out has 193 values per step; frames 1 "
                    "to 100 with the current section types need 289: were the section types, "
                    "the integration points or the aggregator changed after the run?"},
        {{"--results", pushover, "--sections", "ky", "--section", "EBEAMX:TY=3"},
         pushover + "/ele1_secs.out: line 200: ele1_secs.out has 193 values per step; frames 1 "
                    "to 100 with the current section types need 305: were the section types, "
                    "the integration points or the aggregator changed after the run?"},
        {{"--results", towerFolder("gravity-single-file")},
         "Cannot open " + towerFolder("gravity-single-file") +
             "/node0.out: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", kModel, "-o", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        auto result = runCli(args);
        EXPECT_EQ(result.status, 1);
        // Compares the whole of stderr, so a second line or an extra warning fails as well.
        EXPECT_EQ(result.err, "kavrin-cli: " + c.message + "\n");
        EXPECT_EQ(test::readBytes(out), "old picture");
    }
}

// Makes three altered copies of the pushover results, one with a step too many, one with values
// too many and one with section files cut short, and expects a refusal that names the mismatch.
TEST(CliRenderResults, FilesOfDifferentRunsOrLayoutsAreRefused) {
    // A copy of the pushover's files, then EDIT(name, text) for each.
    auto copyOf = [](const test::TempDir& dir,
                     const std::function<std::string(const std::string&, std::string)>& edit) {
        // The order of a directory listing is unspecified, which does no harm here: an edit
        // depends on nothing but the name and text of its own file.
        for (const auto& entry : std::filesystem::directory_iterator(towerFolder("pushover"))) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".out"))
                dir.write(name, edit(name, test::readBytes(entry.path().string())));
        }
        // The string does not keep the folder alive; the TempDir passed in has to outlive its use.
        return dir.path().string();
    };
    // Calls f with a line without its newline and puts the newline back. Text after the last
    // newline is dropped, so the input has to end with one: with an f that adds "!", "a\nb\n"
    // becomes "a!\nb!\n".
    auto eachLine = [](const std::string& text, const std::function<std::string(std::string)>& f) {
        std::string out;
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1)
            out += f(text.substr(start, end - start)) + "\n";
        return out;
    };
    // The copies use the same file names, so they need a folder each. They are declared at test
    // scope because the commands at the end still read them.
    test::TempDir longer, wider, shorterSections;
    const std::string longerFolder = copyOf(longer, [](const std::string& name, std::string text) {
        // (head -1 node1.out; cat node1.out) > node1.out
        return name == "node1.out" ? text.substr(0, text.find('\n') + 1) + text : text;
    });
    // Nodes 101 to 142 are 42 nodes; with three values for a node and one leading value a line has
    // 1 + 42 x 3 = 127. Three more make the 130 of the expected message.
    const std::string widerFolder = copyOf(wider, [&](const std::string& name, std::string text) {
        // sed 's/$/ 1 2 3/' node1.out
        return name == "node1.out" ? eachLine(text, [](std::string l) { return l + " 1 2 3"; })
                                   : text;
    });
    const std::string shorterFolder =
        copyOf(shorterSections, [](const std::string& name, std::string text) {
            if (!name.starts_with("ele")) return text;
            // Removes the final newline first; otherwise rfind would find that one and the text
            // would come back whole. "a\nb\n" becomes "a\nb" and then "a\n". The text must not be
            // empty.
            text.pop_back();
            return text.substr(0, text.rfind('\n') + 1);  // the last step left out
        });
    struct Case {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--results", longerFolder},
         longerFolder + "/node1.out: the file has 201 steps, node0.out has 200: the files of one "
                        "run end at the same step"},
        {{"--results", widerFolder},
         widerFolder + "/node1.out: line 200: the step has 130 values; nodes 101 to 142 need 127"},
        {{"--results", shorterFolder, "--sections", "axial"},
         "the section files have 199 steps, the node files 200: the files of one run end at the "
         "same step"},
    };
    test::TempDir dir;
    const std::string out = dir.write("view.png", "old picture");
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", kModel, "-o", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        auto result = runCli(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "kavrin-cli: " + c.message + "\n");
        EXPECT_EQ(test::readBytes(out), "old picture");
    }
}

}  // namespace
}  // namespace kavrin
