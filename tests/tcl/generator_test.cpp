#include "model/errors.h"
#include "model/number_format.h"
#include "script_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>

namespace kavrin::test {
namespace {

TEST(Generator, ModelWithoutNodesIsRefused) {
    Model model;
    model.MATS.rebuild(1);
    try {
        GENOPENSEES(model, Settings{});
        FAIL() << "a script was written";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "the model has no nodes");
    }
}

TEST(Generator, ModelOfOneNodeGivesTheBareScript) {
    Model model;
    model.NODES.rebuild(1);
    Settings settings;
    settings.REC_NODE_DISP = 0;
    Script script = GENOPENSEES(model, settings);
    const Lines expected = {
        "wipe",
        "puts \"System\"",
        "model basic -ndm 3 -ndf 6",
        "puts \"restraint\"",
        "node 1 0 0 0",
        "puts \"rigidDiaphragm\"",
        "puts \"mass\"",
        "puts \"node\"",
        "puts \"Equal DOF\"",
        "puts \"material\"",
        "",
        "puts \"transformation\"",
        "puts \"element\"",
        "puts \"shell element\"",
        "puts \"SOLID element\"",
        "puts \"recorder\"",
        "puts \"loading\"",
        "## Load Case = ",
        "pattern Plain 1 Linear {",
        "}",
        "puts \"analysis\"",
        "constraints Plain",
        "numberer Plain",
        "system BandGeneral",
        "test EnergyIncr 1.0e-6 200",
        "algorithm Newton",
        "integrator LoadControl 1.000E-002",
        "analysis Static",
        "analyze 100",
    };
    EXPECT_EQ(script.lines, expected);
    EXPECT_EQ(script.warnings,
              Lines{"load case ANA_LCASE = 1 names no load case of the model (it has 0)"});
}

TEST(Generator, RecomputesSectionsAndGivesTheSameScriptEveryTime) {
    Model model = importText(readBytes(examplePath("building3d.s2k")));
    Settings settings;
    settings.NUM_INTGR_PTS = 5;
    model.SECTIONS[1].A = 1;  // stale values are replaced
    Script first = GENOPENSEES(model, settings);
    EXPECT_EQ(model.FRAMES[1].NSEG, 5);
    EXPECT_EQ(model.SECTIONS[1].A, 250000);
    EXPECT_EQ(GENOPENSEES(model, settings).lines, first.lines);

    model.SECTIONS[1].FX = 2;  // an edit takes effect at the next generation
    Script second = GENOPENSEES(model, settings);
    EXPECT_LT(second.lines.size(), first.lines.size());
}

TEST(Generator, SettingsOutsideTheirRangesWriteNoScript) {
    // However they reached the settings: the script is refused, naming the setting.
    Model model = importText(readBytes(examplePath("portal2d.s2k")));
    const std::pair<std::function<void(Settings&)>, const char*> cases[] = {
        {[](Settings& s) { s.ANA_NSTEP = 0; }, "ANA_NSTEP must be 1 or more, not 0"},
        {[](Settings& s) { s.ANA_TYPE = 99; }, "ANA_TYPE must be from 1 to 7, not 99"},
        {[](Settings& s) { s.NUM_MODES = -5; }, "NUM_MODES must be from 1 to 100000, not -5"},
        {[](Settings& s) { s.REC_FILE_MODE = 2; }, "REC_FILE_MODE must be 0 or 1, not 2"},
        {[](Settings& s) { s.NUM_INTGR_PTS = 1; }, "NUM_INTGR_PTS must be from 2 to 10, not 1"},
    };
    for (const auto& [spoil, message] : cases) {
        Settings settings;
        spoil(settings);
        try {
            GENOPENSEES(model, settings);
            ADD_FAILURE() << message;
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

// A chain of N frames of the elastic section "EB", along X.
std::string chainModel(int frames) {
    std::string s2k = "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N\n\nJOINT\n";
    for (int n = 1; n <= frames + 1; ++n)
        s2k += "  " + std::to_string(n) + "  X=" + std::to_string(1000 * n) + "  Y=0  Z=0\n";
    s2k +=
        "\nMATERIAL\n  NAME=C35  IDES=C  M=2.4E-09  W=2.4E-05\n    T=0  E=31500  U=.2  "
        "A=1E-05\n\nFRAME SECTION\n  NAME=EB  MAT=C35  SH=R  T=500,300\n\nFRAME\n";
    for (int f = 1; f <= frames; ++f)
        s2k += "  " + std::to_string(f) + "  J=" + std::to_string(f) + "," + std::to_string(f + 1) +
               "  SEC=EB  NSEG=4  ANG=0\n";
    return s2k + "\n";
}

// kavrin-cli generate -o: the script goes to its file a megabyte at a time as it is made, and
// is the same to the byte as the lines the script window shows; a script refused on the way
// leaves the file as it was.
TEST(Generator, ScriptWrittenIntoItsFileAsItIsMade) {
    namespace fs = std::filesystem;
    Model model = importText(chainModel(30000));
    Settings settings;
    const std::string expected = joinCrLf(GENOPENSEES(model, settings).lines);
    ASSERT_GT(expected.size(), 3u << 20) << "several megabytes, written in parts";
    TempDir dir;
    const std::string path = dir.file("chain.tcl");
    const Script script = writeOpenSeesScript(model, settings, path);
    EXPECT_TRUE(readBytes(path) == expected);
    EXPECT_TRUE(script.lines.empty());

    model.SECTIONS[1].TY = 99;  // a code the element writer has no line for
    try {
        writeOpenSeesScript(model, settings, path);
        ADD_FAILURE() << "no error for element type 99";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "section EB: TY must be from 1 to 8, not 99");
    }
    EXPECT_TRUE(readBytes(path) == expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

// A chain of N frames along X, the first half of section "EB", the rest of "EC", each frame
// loaded in case DEAD with a load of its own (its number's remainder by 7).
std::string halvedChainModel(int frames) {
    std::string s2k = "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N\n\nJOINT\n";
    for (int n = 1; n <= frames + 1; ++n)
        s2k += "  " + std::to_string(n) + "  X=" + std::to_string(1000 * n) + ".5  Y=0  Z=0\n";
    s2k +=
        "\nMATERIAL\n  NAME=C35  IDES=C  M=2.4E-09  W=2.4E-05\n    T=0  E=31500  U=.2  "
        "A=1E-05\n\nFRAME SECTION\n  NAME=EB  MAT=C35  SH=R  T=500,300\n"
        "  NAME=EC  MAT=C35  SH=R  T=600,300\n\nFRAME\n";
    for (int f = 1; f <= frames; ++f)
        s2k += "  " + std::to_string(f) + "  J=" + std::to_string(f) + "," + std::to_string(f + 1) +
               (f <= frames / 2 ? "  SEC=EB" : "  SEC=EC") + "  NSEG=4  ANG=0\n";
    s2k += "\nLOAD\n  NAME=DEAD  CSYS=0\n    TYPE=DISTRIBUTED SPAN\n";
    for (int f = 1; f <= frames; ++f)
        s2k += "      ADD=" + std::to_string(f) + "  RD=0,1  UZ=-" + std::to_string(f % 7 + 1) +
               ",-" + std::to_string(f % 7 + 1) + "\n";
    return s2k + "\n";
}

// The tag after the first two words of each line of LINES that starts with PREFIX.
std::vector<int> tagsOf(const Lines& lines, std::string_view prefix, size_t word) {
    std::vector<int> tags;
    for (const std::string& line : starting(lines, prefix)) {
        size_t at = 0;
        for (size_t k = 0; k < word; ++k)
            at = line.find(' ', at) + 1;
        tags.push_back(std::stoi(line.substr(at)));
    }
    return tags;
}

// The node, transformation, element and load lines of a large model are made in parts at once:
// they come in the order of their objects, the same in the file as in the script window, and
// of two bad sections the error named is that of the first line the script would have stopped at.
TEST(Generator, LargeBlocksMadeInPartsKeepTheirOrder) {
    const int frames = 60000;
    Model model = importText(halvedChainModel(frames));
    Settings settings;
    const Script script = GENOPENSEES(model, settings);
    std::vector<int> expected(size_t(frames) + 1);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(tagsOf(script.lines, "node ", 1), expected);
    expected.pop_back();
    EXPECT_EQ(tagsOf(script.lines, "geomTransf ", 2), expected);
    EXPECT_EQ(tagsOf(script.lines, "element elasticBeamColumn ", 2), expected);
    EXPECT_EQ(tagsOf(script.lines, "eleLoad -ele ", 2), expected);
    const Lines loads = starting(script.lines, "eleLoad ");
    EXPECT_EQ(loads[3], "eleLoad -ele 4 -type -beamUniform 0 -5.000E+000 0");
    EXPECT_EQ(loads[frames - 1], "eleLoad -ele 60000 -type -beamUniform 0 -4.000E+000 0");
    EXPECT_EQ(starting(script.lines, "node ")[frames], "node 60001 60001000.5 0 0");

    TempDir dir;
    const std::string path = dir.file("chain.tcl");
    writeOpenSeesScript(model, settings, path);
    EXPECT_TRUE(readBytes(path) == joinCrLf(script.lines));

    struct Case {
        std::function<void(TSECTION& eb, TSECTION& ec)> spoil;
        const char* message;
    } cases[] = {
        {[](TSECTION& eb, TSECTION& ec) { eb.TY = 99, ec.TY = 98; },
         "section EB: TY must be from 1 to 8, not 99"},
        {[](TSECTION& eb, TSECTION& ec) { ec.TY = 99, eb.GEO_TRANSF = 0; },
         "section EB: GEO_TRANSF must be 1, 2 or 3, not 0"},
        {[](TSECTION& eb, TSECTION& ec) { eb.TY = 99, ec.GEO_TRANSF = 7; },
         "section EC: GEO_TRANSF must be 1, 2 or 3, not 7"},
    };
    for (const Case& c : cases) {
        Model spoilt = model;
        c.spoil(spoilt.SECTIONS[1], spoilt.SECTIONS[2]);
        try {
            GENOPENSEES(spoilt, settings);
            ADD_FAILURE() << c.message;
        } catch (const CommandError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// A column with a hinged beam and a slab, whose numbers four significant digits would round: a
// load of 2729.373, a mass of 12.345678, E = 200000.5, a hinge length of 0.125 and a plate 0.125
// thick (a model in metres).
const char* const ROUNDED_MODEL =
    "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=KN\n\n"
    "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=3\n  3  X=1  Y=0  Z=3\n  4  X=1  Y=1  Z=3\n"
    "  5  X=0  Y=1  Z=3\n\n"
    "RESTRAINT\n  ADD=1  DOF=U1,U2,U3,R1,R2,R3\n\n"
    "MASS\n  ADD=2  U1=12.345678  U2=12.345678  U3=0\n\n"
    "MATERIAL\n  NAME=STEEL  IDES=S  M=7.85\n    T=0  E=200000.5  U=.3\n\n"
    "FRAME SECTION\n  NAME=ECOL  MAT=STEEL  SH=R  T=0.4,0.3\n"
    "  NAME=HBEAM  MAT=STEEL  SH=R  T=0.5,0.3\n\n"
    "SHELL SECTION\n  NAME=SLAB  MAT=STEEL  MATANG=0  Shell  TH=0.125,0.125\n\n"
    "FRAME\n  1  J=1,2  SEC=ECOL  NSEG=4  ANG=0\n  2  J=2,3  SEC=HBEAM  NSEG=4  ANG=0\n\n"
    "SHELL\n  1  J=2,3,4,5  SEC=SLAB\n\n"
    "LOAD\n  NAME=DEAD  CSYS=0\n    TYPE=FORCE\n      ADD=2  UZ=-2729.373\n\nEND\n";

// The words of LINE from word FIRST on.
std::vector<std::string> wordsFrom(const std::string& line, size_t first) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return std::vector<std::string>(words.begin() + long(std::min(first, words.size())),
                                    words.end());
}

TEST(Generator, NumDigitsWritesTheScriptsNumbersWithThatManyDigits) {
    Model model = importText(ROUNDED_MODEL);
    model.SECTIONS[2].LPI = model.SECTIONS[2].LPJ = 0.125;
    Settings settings;
    settings.REC_NODE_DISP = 0;
    settings.ANA_NSTEP = 3;
    const Lines four = GENOPENSEES(model, settings).lines;
    EXPECT_EQ(starting(four, "load 2 "),
              Lines{"load 2 0.000E+000 0.000E+000 -2.729E+003 0.000E+000 0.000E+000 0.000E+000"});
    EXPECT_EQ(starting(four, "section PlateFiber"), Lines{"section PlateFiber 701 601 0.13"});
    EXPECT_EQ(starting(four, "integrator"), Lines{"integrator LoadControl 3.333E-001"});

    settings.NUM_DIGITS = 17;
    Model exact = importText(ROUNDED_MODEL);
    exact.SECTIONS[2].LPI = exact.SECTIONS[2].LPJ = 0.125;
    const Lines lines = GENOPENSEES(exact, settings).lines;
    EXPECT_EQ(starting(lines, "load 2 "),
              Lines{"load 2 0.0000000000000000E+000 0.0000000000000000E+000 "
                    "-2.7293730000000000E+003 0.0000000000000000E+000 0.0000000000000000E+000 "
                    "0.0000000000000000E+000"});
    EXPECT_EQ(starting(lines, "section PlateFiber"),
              Lines{"section PlateFiber 701 601 1.2500000000000000E-001"});
    // Every number of these lines is the model's value exactly.
    const std::vector<double> mass = {12.345678, 12.345678, 0, 0, 0, 0};
    const std::vector<std::string> massWords = wordsFrom(starting(lines, "mass 2 ").at(0), 2);
    ASSERT_EQ(massWords.size(), mass.size());
    for (size_t k = 0; k < mass.size(); ++k)
        EXPECT_EQ(parseReal(massWords[k]), mass[k]) << massWords[k];
    EXPECT_EQ(parseReal(wordsFrom(starting(lines, "uniaxialMaterial Elastic 1 ").at(0), 3).at(0)),
              200000.5);
    const std::vector<std::string> column =
        wordsFrom(starting(lines, "element elasticBeamColumn 1 ").at(0), 5);
    const TSECTION& ecol = exact.SECTIONS[1];
    const double expected[] = {ecol.A, 200000.5, exact.MATS[1].G, ecol.T, ecol.B3, ecol.B2};
    for (size_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(parseReal(column.at(k)), expected[k]) << column.at(k);
    const std::vector<std::string> hinged =
        wordsFrom(starting(lines, "element beamWithHinges 2 ").at(0), 5);
    EXPECT_EQ(parseReal(hinged.at(1)), 0.125);
    EXPECT_EQ(parseReal(hinged.at(3)), 0.125);
    EXPECT_EQ(starting(lines, "integrator"),
              Lines{"integrator LoadControl 3.3333333333333331E-001"});
}

// Two parameters the checks tell apart, written as one number, would stop OpenSees early: they
// are judged as the script writes them.
TEST(Generator, MaterialParametersAreCheckedAsTheScriptWritesThem) {
    Model model = importText(ROUNDED_MODEL);
    TMAT& concrete = model.MATS[1];
    concrete.TY = CONCRETE01;
    concrete.fpc = -30;
    concrete.epsc0 = -0.002;
    concrete.fpcu = -6;
    concrete.epsU = -0.0020001;
    Settings settings;
    try {
        GENOPENSEES(model, settings);
        ADD_FAILURE() << "generated";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(),
                     "material STEEL: epsU must lie beyond epsc0 (-0.002), not at -0.002 as the "
                     "script writes them, with 4 significant digits (raise NUM_DIGITS to keep "
                     "them apart)");
    }
    settings.NUM_DIGITS = 5;
    EXPECT_TRUE(has(starting(GENOPENSEES(model, settings).lines, "uniaxialMaterial"),
                    "uniaxialMaterial Concrete01 1 -3.0000E+001 -2.0000E-003 -6.0000E+000 "
                    "-2.0001E-003"));
}

// The reference scripts of the tower building, with the settings each was written with and what
// generation tells on stderr.
struct TowerCase {
    const char* folder;
    std::vector<std::string> settings;
    std::string err;
};

TEST(Generator, TowerScriptsMatchTheReferenceByteForByte) {
    const TowerCase cases[] = {
        {"pushover",
         {"ANA_TYPE=3", "ANA_LCASE=1", "ANA_LVEC=2", "CTRL_NODE=142", "CTRL_DISP=0.5",
          "REC_SEC_DEFORM=-1", "REC_ELE_FORCE=-1"},
         "kavrin-cli: warning: pushover target: node 142, direction 1, 50 mm\n"},
        {"gravity-single-file",
         {"ANA_TYPE=1", "ANA_LCASE=1", "REC_FILE_MODE=1", "ANA_NSTEP=10"},
         ""},
        {"modal", {"ANA_TYPE=4", "REC_MODAL=-1", "NUM_MODES=3"}, ""},
        {"time-history", {"ANA_TYPE=5"}, ""},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string folder = c.folder;
        std::vector<std::string> args = {"generate", fixturePath("tower/tower.s2k"), "-o",
                                         dir.file(folder + ".tcl")};
        for (const auto& setting : c.settings) {
            args.push_back("--set");
            args.push_back(setting);
        }
        ProcessResult result = runCli(args);
        ASSERT_EQ(result.status, 0) << folder << ": " << result.err;
        EXPECT_EQ(result.err, c.err) << folder;
        EXPECT_TRUE(readBytes(dir.file(folder + ".tcl")) ==
                    readBytes(fixturePath("tower/" + folder + "/" + folder + ".tcl")))
            << folder << " differs from the reference script";
    }
}

}  // namespace
}  // namespace kavrin::test
