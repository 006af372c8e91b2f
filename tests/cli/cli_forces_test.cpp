// kavrin-cli forces and render --forces on a cantilever whose element force file is written here:
// the CSV of its end forces, and the side of the beam its moment diagram lies on.
#include "support/test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sstream>

namespace kavrin {
namespace {

using test::runCli;

// A cantilever 3000 long along X, fixed at X = 0, and a beam of the section BEAM beside it.
const char* const kCantilever = R"(SYSTEM
  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N

JOINT
  1  X=0  Y=0  Z=0
  2  X=3000  Y=0  Z=0

RESTRAINT
  ADD=1  DOF=U1,U2,U3,R1,R2,R3

MATERIAL
  NAME=STEEL  IDES=S  M=7.85E-09  W=7.7E-05
    T=0  E=200000  U=.3  A=1.2E-05

FRAME SECTION
  NAME=BEAM  MAT=STEEL  SH=R  T=300,200

FRAME
  1  J=1,2  SEC=BEAM  NSEG=3  ANG=0

END
)";

// The end forces OpenSees gives the cantilever under 1000 at its tip, downward (DOWN) or upward:
// at the root the support's push and moment, at the tip the load.
std::string forceLine(double time, bool down) {
    const double s = down ? 1 : -1;
    std::ostringstream line;
    line << time;
    for (double value :
         {0.0, 0.0, s * 1000, 0.0, -s * 3e6, 0.0, 0.0, 0.0, -s * 1000, 0.0, 0.0, 0.0})
        line << ' ' << value;
    return line.str();
}

struct Cantilever {
    test::TempDir dir;
    std::string model;

    explicit Cantilever(bool down) {
        model = dir.write("cantilever.s2k", kCantilever);
        dir.write("ele1.out", forceLine(0.5, down) + "\n" + forceLine(1, down) + "\n");
    }
};

TEST(CliForces, WritesTheInternalForcesOfEveryFrameAsCsv) {
    Cantilever cantilever(true);
    auto result = runCli({"forces", cantilever.model, "--results", cantilever.dir.path().string(),
                          "-o", cantilever.dir.file("f.csv")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(test::readBytes(cantilever.dir.file("f.csv")),
              "frame,element,N_I,Vy_I,Vz_I,T_I,My_I,Mz_I,N_J,Vy_J,Vz_J,T_J,My_J,Mz_J\n"
              "1,elasticBeamColumn,0,0,-1000,0,3000000,0,0,0,-1000,0,0,0\n");
    // Step 1 on standard output.
    result = runCli(
        {"forces", cantilever.model, "--results", cantilever.dir.path().string(), "--step", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\n1,elasticBeamColumn,0,0,-1000,0,3000000,"), std::string::npos);
}

TEST(CliForces, ErrorsNameWhatIsWrong) {
    Cantilever cantilever(true);
    const std::string folder = cantilever.dir.path().string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"forces", cantilever.model}, "kavrin-cli: usage: kavrin-cli forces MODEL.s2k|"},
        {{"forces", cantilever.model, "--results", folder, "--step", "0"},
         "kavrin-cli: --step must be 1 or more, not 0\n"},
        {{"forces", cantilever.model, "--results", folder, "--step", "3"},
         "kavrin-cli: " + cantilever.dir.file("ele1.out") +
             ": line 3: step 3 was asked for; the file has 2 steps\n"},
        {{"forces", cantilever.model, "--results", folder, "--section", "BEAM:TY=7"},
         "kavrin-cli: " + cantilever.dir.file("ele1.out") +
             ": line 2: ele1.out has 13 values per step; frame 1 with the current element types "
             "need 4: were the section types changed after the run?\n"},
        {{"forces", cantilever.model, "--results", folder, "--frames", "all"},
         "kavrin-cli: unknown option '--frames' (see kavrin-cli --help)\n"},
    };
    for (const auto& c : cases) {
        const auto result = runCli(c.args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.substr(0, c.message.size()), c.message);
    }
}

// The rows above and below the beam (row ROW) in which a pixel of COLOUR lies.
struct Sides {
    int above = 0, below = 0;
};

Sides sidesOf(const QImage& image, int row, QRgb colour) {
    Sides sides;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour) continue;
            if (y < row - 2) ++sides.above;
            if (y > row + 2) ++sides.below;
        }
    return sides;
}

QImage renderOf(const Cantilever& cantilever, std::vector<std::string> options) {
    std::vector<std::string> args = {
        "render", cantilever.model, "-o",     cantilever.dir.file("view.png"),
        "--size", "600x400",        "--view", "xz",
        "--show", "SHOW_NODE=0",    "--show", "SHOW_SUPPORT=0"};
    args.insert(args.end(), options.begin(), options.end());
    const auto result = runCli(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return QImage(QString::fromStdString(cantilever.dir.file("view.png")));
}

TEST(CliRenderForces, TheMomentDiagramLiesOnTheSideItsSignGives) {
    for (bool down : {true, false}) {
        SCOPED_TRACE(down ? "load down" : "load up");
        Cantilever cantilever(down);
        // The beam's row: where the plain view has most drawn pixels inside its border.
        const QImage plain = renderOf(cantilever, {});
        int row = 0, most = 0;
        for (int y = 2; y < plain.height() - 2; ++y) {
            int drawn = 0;
            for (int x = 2; x < plain.width() - 2; ++x)
                drawn += plain.pixel(x, y) != qRgb(255, 255, 255);
            if (drawn > most) most = drawn, row = y;
        }
        const QImage image =
            renderOf(cantilever, {"--results", cantilever.dir.path().string(), "--forces", "My"});
        const Sides filled = sidesOf(image, row, qRgb(255, 140, 0));
        const Sides hatched = sidesOf(image, row, qRgb(0, 0, 255));
        // Hogging under a downward load: positive, filled, above the beam (local z is up).
        if (down) {
            EXPECT_GT(filled.above, 500);
            EXPECT_EQ(filled.below, 0);
            EXPECT_EQ(hatched.above + hatched.below, 0);
        } else {
            EXPECT_GT(hatched.below, 200);
            EXPECT_EQ(hatched.above, 0);
            EXPECT_EQ(filled.above + filled.below, 0);
        }
        // The diagram reaches a sixteenth of the smaller side, 25 pixels, from the beam.
        const int reach = down ? filled.above : hatched.below;
        EXPECT_GT(reach, 0);
        // Twice the size with --force-scale 2.
        const QImage larger = renderOf(cantilever, {"--results", cantilever.dir.path().string(),
                                                    "--forces", "My", "--force-scale", "2"});
        const Sides twice = sidesOf(larger, row, down ? qRgb(255, 140, 0) : qRgb(0, 0, 255));
        EXPECT_GT(down ? twice.above : twice.below, reach * 3 / 2);
    }
}

TEST(CliRenderForces, OptionErrors) {
    Cantilever cantilever(true);
    const std::string folder = cantilever.dir.path().string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--results", folder, "--forces", "M3"},
         "kavrin-cli: --forces must be N, Vy, Vz, T, My or Mz, not 'M3'\n"},
        {{"--forces", "My"},
         "kavrin-cli: --step, --mode, --scale, --sections, --single-file and --forces need "
         "--results\n"},
        {{"--results", folder, "--force-scale", "2"}, "kavrin-cli: --force-scale needs --forces\n"},
        {{"--results", folder, "--forces", "My", "--force-scale", "x"},
         "kavrin-cli: --force-scale: 'x' is not a valid floating point value\n"},
        {{"--results", folder, "--forces", "My", "--force-scale", "-2"},
         "kavrin-cli: --force-scale must be from 0.001 to 1000, not -2\n"},
        {{"--results", folder, "--forces", "My", "--force-scale", "1e300"},
         "kavrin-cli: --force-scale must be from 0.001 to 1000, not 1E300\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"render", cantilever.model, "-o",
                                         cantilever.dir.file("view.png")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = runCli(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.message);
    }
}

}  // namespace
}  // namespace kavrin
