// kavrin-cli moment-curvature with a stand-in for OpenSees: the curve as CSV and as a chart, the
// first yield and the peak printed, the run kept in --folder; and what is refused before anything
// runs.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin {
namespace {

namespace fs = std::filesystem;
using test::runCli;

// Most cases below use this model's section NI with the steel S355.
const std::string kShapes = test::fixturePath("opensees/steel_shapes.s2k");

// Writes the three values a step of a run records: the moment, the axial strain and the turn of
// the section's node (against the curvature bending about 3).
const std::string RECORD_CURVE =
    "printf '3e8 0 -1e-5\\n6e8 0 -2e-5\\n7e8 0 -3e-5\\n7.4e8 0 -4e-5\\n' > moment_curvature.out\n";
const std::string FAKE_OPENSEES = "#!/bin/bash\ntest -f model.tcl || exit 3\n" + RECORD_CURVE;

std::string fakeOpenSees(test::TempDir& dir) {
    const std::string path = dir.write("fake-opensees", FAKE_OPENSEES);
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// One recorded curve goes through three ways out: CSV from a Tcl run, CSV from a Python run and a
// PNG chart.
TEST(CliMomentCurvature, WritesTheCurveAndPrintsItsFirstYieldAndPeak) {
    test::TempDir dir;
    const std::string fake = fakeOpenSees(dir);
    const std::string csv = dir.file("ni.csv");
    test::ProcessResult result = runCli({"moment-curvature", kShapes, "NI", "-o", csv,
                                         "--material", "S355:TY=2", "--opensees", fake,
                                         "--folder", dir.file("run")});
    ASSERT_EQ(result.status, 0) << result.err;
    // The recorder's columns are moment, strain and turn; the CSV puts the curvature first and
    // turns its sign, so "3e8 0 -1e-5" becomes "1E-5,300000000,0". The moment at first yield
    // printed below fits a straight line from zero to this first row: 3e8 x 7.335E-6 / 1E-5 is
    // about 2.2e8.
    EXPECT_EQ(test::readBytes(csv),
              "curvature,moment,axial_strain\n1E-5,300000000,0\n2E-5,600000000,0\n"
              "3E-5,700000000,0\n4E-5,740000000,0\n");
    // The outer fibres (the flanges' middle, 242 from the axis) yield at 355 / 200000 / 242.
    EXPECT_EQ(result.out,
              "first yield: S355: curvature 7.335E-6, moment 220000000\n"
              "peak: curvature 4E-5, moment 740000000\n");
    EXPECT_EQ(result.err, "");
    // With --folder the script and the log of the run stay there after the command has ended.
    EXPECT_TRUE(fs::exists(dir.file("run/model.tcl")));
    EXPECT_TRUE(fs::exists(dir.file("run/opensees.log")));

    // In Python the same curve, of a model.py run with -u by the Python given.
    const std::string python =
        test::writeFakePython(dir, "python3", test::FakePython::WithOpenSeesPy,
                              "[ \"$1 $2\" = \"-u model.py\" ] || exit 3\n" + RECORD_CURVE);
    const std::string pythonCsv = dir.file("ni-py.csv");
    result = runCli({"moment-curvature", kShapes, "NI", "-o", pythonCsv, "--material",
                     "S355:TY=2", "--language", "python", "--python", python, "--folder",
                     dir.file("py")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(test::readBytes(pythonCsv), test::readBytes(csv));
    EXPECT_TRUE(fs::exists(dir.file("py/model.py")));
    EXPECT_EQ(test::pythonCompileProblem(dir.file("py/model.py")), "");

    const std::string png = dir.file("ni.png");
    // The ending of the -o name chooses a chart here in place of a table.
    result = runCli({"moment-curvature", kShapes, "NI", "-o", png, "--size", "400x300",
                     "--opensees", fake});
    ASSERT_EQ(result.status, 0) << result.err;
    // A PNG file starts with a byte outside ASCII followed by the letters PNG, hence the 3
    // characters from position 1.
    EXPECT_EQ(test::readBytes(png).substr(1, 3), "PNG");
}

// Wrong arguments, an axial force the section can't carry and programs that can't do the run are
// all refused with one message and no output file.
TEST(CliMomentCurvature, RefusesBeforeRunningAndLeavesNoOutput) {
    test::TempDir dir;
    const std::string fake = fakeOpenSees(dir);
    const std::string out = dir.file("out.csv");
    // The arguments leave out the command's name, and the error leaves out the "kavrin-cli: " in
    // front; the loop adds both.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Expected when an argument is missing, as in the first case, which has no -o. A new option of
    // the command has to be added to this text too.
    const std::string usage =
        "usage: kavrin-cli moment-curvature MODEL|PROJECT SECTION -o OUT.csv|OUT.png|OUT.svg "
        "[--axis 2|3] [--axial P] [--max-curvature K] [--steps N] [--size WxH] [--folder FOLDER] "
        "[--opensees PATH] [--language tcl|python] [--python PATH] [--set NAME=VALUE]... "
        "[--section NAME:FIELD=VALUE]... [--material NAME:FIELD=VALUE]...";
    // Pythons that cannot run OpenSeesPy scripts are asked before anything is written or run.
    const std::string python2 = test::writeFakePython(dir, "python2", test::FakePython::Python2);
    // This one is a Python 3 that lacks the module, so it must get another message than the Python
    // 2 above.
    const std::string bare =
        test::writeFakePython(dir, "python3", test::FakePython::WithoutOpenSeesPy);
    // The end that both Python messages share. It says that nothing was run, so the check of the
    // Python has to stay ahead of the analysis.
    const std::string advice =
        "; nothing was run: install OpenSeesPy into a Python 3 (python3 -m pip install "
        "openseespy), or give another with --python PATH or KAVRIN_OPENSEESPY";
    // For the squash load 11080 x 355 is 3933400, shown with four digits as 3933000, and
    // compression is negative. The asked -4E6 goes beyond it, which can be told from the section
    // alone without a run.
    const Case cases[] = {
        {{kShapes, "NI"}, usage},
        {{kShapes, "NI", "-o", dir.file("out.txt")},
         "-o must name a .csv, .png or .svg file, not '" + dir.file("out.txt") + "'"},
        {{kShapes, "NI", "-o", out, "--axis", "1"}, "--axis must be 2 or 3, not '1'"},
        {{kShapes, "NI", "-o", out, "--steps", "0"}, "--steps must be from 1 to 100000, not '0'"},
        {{kShapes, "NI", "-o", out, "--max-curvature", "-1"},
         "--max-curvature must be above 0, not '-1'"},
        {{kShapes, "NI", "-o", out, "--axial", "x"}, "--axial must be a number, not 'x'"},
        {{kShapes, "NX", "-o", out}, "the model has no frame section 'NX'"},
        // I 500 x 200 of S355 as Steel01: 11080 mm2 at 355 N/mm2.
        {{kShapes, "NI", "-o", out, "--material", "S355:TY=2", "--axial", "-4E6"},
         "the axial force -4000000 is beyond the squash load of section NI, -3933000"},
        {{kShapes, "NI", "-o", out, "--opensees", dir.file("none")},
         "--opensees " + dir.file("none") + " is not a program that can be started"},
        {{kShapes, "NI", "-o", out, "--language", "python", "--python", python2},
         python2 + " is Python 2.7, and OpenSeesPy needs Python 3" + advice},
        {{kShapes, "NI", "-o", out, "--language", "python", "--python", bare},
         bare + " (Python 3.11) has no OpenSeesPy: import openseespy.opensees fails with "
                "ModuleNotFoundError: No module named 'openseespy'" + advice},
        {{kShapes, "NI", "-o", out, "--language", "python", "--python", dir.file("none")},
         "--python " + dir.file("none") + " is not a program that can be started"},
        {{kShapes, "NI", "-o", out, "--language", "perl"}, "--language perl: expected tcl or python"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"moment-curvature"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (std::find(c.args.begin(), c.args.end(), "--opensees") == c.args.end())
            args.insert(args.end(), {"--opensees", fake});
        const test::ProcessResult result = runCli(args);
        EXPECT_EQ(result.status, 1) << c.err;
        EXPECT_EQ(result.err, "kavrin-cli: " + c.err + "\n");
        // All cases that name this file share it, so it must be absent after each of them.
        EXPECT_FALSE(fs::exists(out)) << c.err;
    }
}

}  // namespace
}  // namespace kavrin
