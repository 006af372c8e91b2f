// kavrin-cli curve: the tower's pushover, time history and modal periods as CSV data and charts,
// and the errors in the usual one-line form.
#include "support/test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin {
namespace {

using test::runCli;

const std::string kModel = test::fixturePath("tower/tower.s2k");
// Settings for a Gravity+PushOver run (ANA_TYPE=3); node 142 is the control node whose
// displacement is plotted when no --node is given.
const std::vector<std::string> kPushover = {"--set", "ANA_TYPE=3", "--set", "ANA_LCASE=1",
                                            "--set", "ANA_LVEC=2", "--set", "CTRL_NODE=142"};

std::string towerFolder(const std::string& name) {
    return test::fixturePath("tower/" + name);
}

// Joins argument lists so that a test can add its own options to a shared set. C++ does not accept
// a bare braced list as an operand of +, which is why the calls spell out
// std::vector<std::string>.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Splits at each line feed and drops it. After the last one, start must equal the text size:
// "a\nb\n" gives two lines and start = 4, while an unterminated last line would fail the check.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends with a line break";
    return lines;
}

// The CSV text kavrin-cli curve writes for ARGS (after the model and the output).
std::vector<std::string> csvOf(const test::TempDir& dir, const std::vector<std::string>& args) {
    // Each call writes the same c.csv in the given folder, so the lines returned belong to the
    // latest run.
    const auto result =
        runCli(std::vector<std::string>{"curve", kModel, "-o", dir.file("c.csv")} + args);
    // ASSERT_EQ cannot be used in a function that returns a value, so a failed run is recorded
    // here and the reading below still goes on.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return linesOf(test::readBytes(dir.file("c.csv")));
}

TEST(CliCurve, PushoverAsLoadFactorAndAsBaseShear) {
    test::TempDir dir;
    const auto results = std::vector<std::string>{"--results", towerFolder("pushover")};
    auto lines = csvOf(dir, results + kPushover);
    // From where gravity left the node, at a pushover factor of 0.
    ASSERT_EQ(lines.size(), 102u);
    // 102 lines are the header and steps 100 to 200. The displacement grows by 0.5 mm a step,
    // reaching 50 mm after the 100 pushover steps.
    EXPECT_EQ(lines[0], "step,phase,Displacement X (mm),Load factor");
    EXPECT_EQ(lines[1], "100,Pushover (case PUSH),1.73693E-15,0");
    EXPECT_EQ(lines[2], "101,Pushover (case PUSH),0.5,0.421783");
    EXPECT_EQ(lines[101], "200,Pushover (case PUSH),50,42.1783");

    // 42.1783 times the 55 kN of the PUSH case, with the gravity steps first.
    lines = csvOf(dir, results + kPushover + std::vector<std::string>{"--base-shear", "--gravity"});
    // The header, gravity steps 0 to 100 and pushover steps 100 to 200 make 1 + 101 + 101 = 203
    // lines. Step 100 counts twice, as the end of one phase and the start of the other.
    ASSERT_EQ(lines.size(), 203u);
    EXPECT_EQ(lines[0], "step,phase,Displacement X (mm),Base shear (N)");
    EXPECT_EQ(lines[1], "0,Gravity (case DEAD),0,0");
    EXPECT_EQ(lines[2], "1,Gravity (case DEAD),2.16131E-15,0");
    // 0.421783 times 55000 N is 23198.065 N.
    EXPECT_EQ(lines[103], "101,Pushover (case PUSH),0.5,23198.065");
    EXPECT_EQ(lines[202], "200,Pushover (case PUSH),50,2319806.5");

    // Another node and direction than the control node's.
    lines =
        csvOf(dir, results + kPushover + std::vector<std::string>{"--node", "13", "--dof", "3"});
    // Choosing direction 3 changes the axis in the heading from X to Z; the number of steps stays
    // the same.
    EXPECT_EQ(lines[0], "step,phase,Displacement Z (mm),Load factor");
    EXPECT_EQ(lines.size(), 102u);
}

TEST(CliCurve, TimeHistoryOfTwoNodesAndTheModalPeriods) {
    test::TempDir dir;
    auto lines = csvOf(dir, {"--results", towerFolder("time-history"), "--set", "ANA_TYPE=5",
                             "--node", "142", "--node", "50"});
    // The header and 1000 steps of 0.02 s, which end at 20 s; there is no row for time 0.
    ASSERT_EQ(lines.size(), 1001u);
    // The columns follow the order of the --node options. The row checks below stop after node
    // 142's value, so node 50's numbers are not compared.
    EXPECT_EQ(lines[0], "Time (s),Node 142 Displacement X (mm),Node 50 Displacement X (mm)");
    EXPECT_TRUE(lines[1].starts_with("0.02,-0.00559139,")) << lines[1];
    EXPECT_TRUE(lines[1000].starts_with("20,0.13409,")) << lines[1000];

    // The periods whatever the analysis type, with --modes; by default for a modal analysis.
    for (const auto& args :
         {std::vector<std::string>{"--modes"}, std::vector<std::string>{"--set", "ANA_TYPE=4"}}) {
        // csvOf() does not fit here because it expects an empty stderr, and a modal run prints a
        // note on the mass there.
        const auto result = runCli(std::vector<std::string>{"curve", kModel, "-o", dir.file("c.csv"),
                                                            "--results", towerFolder("modal")} +
                                   args);
        ASSERT_EQ(result.status, 0) << result.err;
        // Engineers keep the modes that reach 90 % of the mass: the tower's three do not.
        EXPECT_EQ(result.err,
                  "kavrin-cli: note: 90 % of the mass: along X not within the 3 modes (78.8478 %), "
                  "along Y not within the 3 modes (88.9592 %)\n");
        lines = linesOf(test::readBytes(dir.file("c.csv")));
        // The header and one row for each of the three modes.
        ASSERT_EQ(lines.size(), 4u);
        // The mass ratios of ModalProperties.txt, in percent.
        EXPECT_EQ(lines[0],
                  "mode,lambda,omega,T,f,mass_ratio_X,mass_ratio_Y,mass_ratio_RZ,cumulative_X,"
                  "cumulative_Y,cumulative_RZ");
        // The columns follow from lambda: omega is its square root, 11.505, T is 2 pi / omega =
        // 0.5461 and f is 1 / T = 1.8311. In the first mode the cumulative ratios equal the mode's
        // own.
        EXPECT_EQ(lines[1],
                  "1,132.372772197205,11.5053366833485,0.546110512026401,1.83113120509143,0,"
                  "77.9714,0,0,77.9714,0");
        EXPECT_TRUE(lines[3].starts_with("3,1235.51918318479,")) << lines[3];
    }
}

// Counts the pixels with strong blue and little red. White has enough blue but is left out by its
// red of 255; black and dark grey fail on blue.
int bluish(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 150 && c.red() < 120;
        }
    return count;
}

// Draws the three kinds of chart, load-displacement curve, time history and modal periods, once as
// PNG with a given size and once as SVG with the default size.
TEST(CliCurve, ChartsAsPngAndSvg) {
    test::TempDir dir;
    const std::vector<std::string> charts[] = {
        {"--results", towerFolder("pushover")},
        {"--results", towerFolder("time-history"), "--set", "ANA_TYPE=5"},
        {"--results", towerFolder("modal"), "--modes"},
    };
    for (const auto& args : charts) {
        SCOPED_TRACE(args[1]);
        auto result = runCli(std::vector<std::string>{"curve", kModel, "-o", dir.file("c.png"),
                                                      "--size", "640x400"} +
                             args + kPushover);
        ASSERT_EQ(result.status, 0) << result.err;
        const QImage image(QString::fromStdString(dir.file("c.png")));
        // An image that could not be read has size 0 x 0, so this also checks that the PNG can be
        // decoded.
        EXPECT_EQ(image.size(), QSize(640, 400));
        EXPECT_GT(bluish(image), 500);  // the curve or the bars are drawn

        // The upper-case extension must be recognised too. Without --size the chart is 900 by 600,
        // as checked in the SVG text below.
        result = runCli(std::vector<std::string>{"curve", kModel, "-o", dir.file("C.SVG")} + args +
                        kPushover);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string svg = test::readBytes(dir.file("C.SVG"));
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        EXPECT_NE(svg.find("width=\"900\" height=\"600\""), std::string::npos);
    }
}

// Each case must give status 1, exactly the expected message and no CSV file. Most break one
// option; the last two have damaged or missing result files.
TEST(CliCurve, ErrorsInTheUsualOneLineForm) {
    test::TempDir dir;
    std::filesystem::copy_file(towerFolder("pushover") + "/node0.out", dir.file("node0.out"));
    std::string broken = test::readBytes(towerFolder("pushover") + "/node1.out");
    // Puts a letter into one number of the copied results. Both strings are 9 characters long, so
    // the rest of the file stays in place. If the number were not found, replace() would throw and
    // the test would fail instead of running on intact data.
    broken.replace(broken.find("0.421783 "), 9, "0.4o7271 ");
    dir.write("node1.out", broken);

    const std::string out = dir.file("c.csv");
    // Sound results, so that the cases built on them fail because of their options.
    const std::vector<std::string> push = {"--results", towerFolder("pushover")};
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-o", out},
         "kavrin-cli: usage: kavrin-cli curve MODEL.s2k|PROJECT.kavrin --results "
         "FOLDER -o OUT.csv|OUT.png|OUT.svg [--node N]... [--dof 1|2|3] "
         "[--base-shear] [--gravity] [--modes] [--size WxH] [--set NAME=VALUE]... "
         "[--material NAME:FIELD=VALUE]...\n"},
        {push + std::vector<std::string>{"-o", dir.file("c.txt")},
         "kavrin-cli: -o must name a .csv, .png or .svg file, not '" + dir.file("c.txt") + "'\n"},
        {push + std::vector<std::string>{"-o", out, "--dof", "4"},
         "kavrin-cli: --dof must be 1, 2 or 3, not '4'\n"},
        {push + std::vector<std::string>{"-o", out, "--node", "x"},
         "kavrin-cli: --node: 'x' is not a valid integer value\n"},
        {push + std::vector<std::string>{"-o", out, "--size", "10x0"},
         "kavrin-cli: --size must be WIDTHxHEIGHT with sides from 1 to 8192, not '10x0'\n"},
        {push + std::vector<std::string>{"-o", out, "--modes", "--base-shear"},
         "kavrin-cli: --base-shear and --gravity belong to load-displacement curves (ANA_TYPE 1 "
         "to 3, without --modes)\n"},
        {push + std::vector<std::string>{"-o", out, "--gravity"},
         "kavrin-cli: --gravity needs the gravity phase of Gravity+PushOver (ANA_TYPE=3)\n"},
        {push + kPushover + std::vector<std::string>{"-o", out, "--node", "143"},
         "kavrin-cli: node 143 is not in the model, whose nodes are 1 to 142\n"},
        {push + std::vector<std::string>{"-o", out, "--set", "ANA_TYPE=9"},
         "kavrin-cli: --set ANA_TYPE=9: ANA_TYPE must be from 1 to 7, not 9\n"},
        {std::vector<std::string>{"--results", dir.path().string(), "-o", out} + kPushover,
         "kavrin-cli: " + dir.file("node1.out") +
             ": line 101: '0.4o7271' is not a valid floating point value\n"},
        {std::vector<std::string>{"--results", dir.file("none"), "-o", out, "--modes"},
         "kavrin-cli: Cannot open " + dir.file("none/Periods.txt") +
             ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const auto result = runCli(std::vector<std::string>{"curve", kModel} + c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(out));  // nothing half-written
    }
}

}  // namespace
}  // namespace kavrin
