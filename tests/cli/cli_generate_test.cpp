/*
 * Runs the command-line program and checks what `generate` leaves behind: the exit status, the two
 * output streams and the files on disk. Expected scripts come either from calling the importer and
 * the generator directly or from literal lines the script has to contain. A script goes through
 * scriptLines and is then searched with has, so most checks pin single lines and leave the rest of
 * the script free to change. Error messages are compared word for word, so rewording one in the
 * program means changing it here too. Tests that write files do so in a TempDir of their own and
 * do not depend on the order they run in.
 */
#include "model/text_file.h"
#include "s2k/importer.h"
#include "support/test_support.h"
#include "tcl/generator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin {
namespace {

using Lines = std::vector<std::string>;

// The example model is shared between tests, so a command that might write over its input works on
// a copy in a TempDir instead.
std::string portal() {
    return test::examplePath("portal2d.s2k");
}

// Splitting drops the CR LF endings and leaves no empty last line, which is why expected lines
// below are written without an ending and lines.back() is the last command.
Lines scriptLines(const std::string& bytes) {
    return TextLines::fromText(bytes).toVector();
}

// Compares whole lines, so spaces at the end count: the geomTransf line looked for further down
// ends in one.
bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CliGenerate, WritesTheScriptToStdoutOrToOut) {
    Model model;
    ImportLog log;
    // The expected bytes are made in this process from default Settings. Equality with the
    // program's output shows that, with no options given, it uses those defaults and adds nothing
    // to the script.
    importModelFile(portal(), model, nullptr, log);
    const std::string expected = joinCrLf(GENOPENSEES(model, Settings{}).lines);

    test::ProcessResult toStdout = test::runCli({"generate", portal()});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.err, "");
    EXPECT_EQ(toStdout.out, expected);
    // Both sides of the comparison above come from the same generator, so they would also agree if
    // both were cut short. The last command, checked as a literal, rules that out.
    EXPECT_TRUE(toStdout.out.ends_with("analyze 100\r\n"));

    test::TempDir dir;
    // The file exists beforehand with other text, so the comparison of bytes below shows that an
    // old script is replaced whole and not appended to.
    const std::string out = dir.write("portal.tcl", "an older script\n");
    test::ProcessResult toFile = test::runCli({"generate", portal(), "-o", out});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(test::readBytes(out), expected);
}

// The language of the script: --language, else the extension of OUT, else the project's.
TEST(CliGenerate, TheLanguageFollowsTheOptionTheNameOrTheProject) {
    test::TempDir dir;
    const std::string python = "import openseespy.opensees as ops\r\nops.wipe()\r\n";
    const std::string tcl = "wipe\r\nputs \"System\"\r\n";
    const std::string project = dir.file("portal.kavrin");
    // Stores Python as the language of the project. The cases that start from this project depend
    // on it, hence the ASSERT.
    ASSERT_EQ(test::runCli({"project", portal(), "-o", project, "--language", "python"}).status, 0);
    struct Case {
        std::vector<std::string> args;  // after "generate"
        std::string out;                // a file under DIR, or "" for standard output
        std::string start;
    };
    // The order of precedence, case by case: a later --language beats an earlier one, and the case
    // of the word or of the extension does not matter. An extension such as .txt says nothing, so
    // the option decides. With a Python project, the name b.tcl or SCRIPT_LANGUAGE=1 is enough to
    // get Tcl. An option that contradicts a .tcl name is refused, which
    // ErrorsLeaveTheOutputFileAlone covers.
    const Case cases[] = {
        {{portal(), "--language", "python"}, "", python},
        {{portal(), "--language", "Python", "--language", "tcl"}, "", tcl},
        {{portal()}, "a.py", python},
        {{portal()}, "A.PY", python},
        {{portal(), "--language", "python"}, "a.py", python},
        {{portal(), "--language", "python"}, "script.txt", python},
        {{project}, "", python},
        {{project}, "b.tcl", tcl},
        {{project, "--set", "SCRIPT_LANGUAGE=1"}, "", tcl},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"generate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (!c.out.empty()) args.insert(args.end(), {"-o", dir.file(c.out)});
        const test::ProcessResult result = test::runCli(args);
        ASSERT_EQ(result.status, 0) << result.err;
        // With -o the script is read back from the file, so one check of the opening lines serves
        // both destinations.
        const std::string text = c.out.empty() ? result.out : test::readBytes(dir.file(c.out));
        EXPECT_TRUE(text.starts_with(c.start)) << args.back() << ": " << text.substr(0, 60);
        // The compile check takes a path, so it covers the Python scripts written to files,
        // script.txt among them. An empty string means that Python found no problem.
        if (c.start == python && !c.out.empty()) {
            EXPECT_EQ(test::pythonCompileProblem(dir.file(c.out)), "");
        }
    }
}

TEST(CliGenerate, AppliesTheOptionsInTheOrderGiven) {
    // ANA_TYPE is given twice, 4 and then 2, with other settings between and after. The lines
    // expected below belong to type 2, so the later value has to win.
    test::ProcessResult result =
        test::runCli({"generate",  portal(),           "--set",     "ANA_TYPE=4",
                      "--set",     "NUM_MODES=2",      "--set",     "ANA_TYPE=2",
                      "--set",     "ANA_LVEC=2",       "--set",     "CTRL_DISP=2.5E-1",
                      "--section", "NCOL400:FX=1",
                      "--section", "NCOL400:FY=1",     "--section", "NCOL400:NY=0",
                      "--section", "NCOL400:NX=1",     "--section", "NCOL400:ASX=50",
                      "--section", "NCOL400:TY=3",     "--section", "NCOL400:GEO_TRANSF=2",
                      "--section", "EBEAM:TY=8",       "--section", "EBEAM:LPI=10"});
    ASSERT_EQ(result.status, 0) << result.err;
    Lines lines = scriptLines(result.out);
    // CTRL_DISP=2.5E-1 comes back as 2.500E-001: the script has its own number format, with three
    // digits in the exponent, whatever form the option used.
    EXPECT_TRUE(has(lines, "integrator DisplacementControl 1 1 2.500E-001"));
    // NUM_MODES=2 is accepted although the analysis type that wins does not use it, and it leaves
    // no line in the script.
    EXPECT_FALSE(has(lines, "set numModes 2"));
    // One grid fibre and one bar in the middle of each face row.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.starts_with("fiber "); }),
              3);
    // ASX=50 shows up as the area of the bar, 5.000E+001, the third number of the line.
    EXPECT_TRUE(has(lines, "fiber 0.000E+000 -1.650E+002 5.000E+001 2"));  // of steel B500
    // GEO_TRANSF=2 selects PDelta. The space at the end belongs to the line.
    EXPECT_TRUE(has(lines, "geomTransf PDelta 1 1.000 0.000 0.000 "));
    // TY=3 turns the NCOL400 members into displacement-based elements, while EBEAM gets its own
    // type below: an option for one section must not reach the other.
    EXPECT_TRUE(has(lines, "element dispBeamColumn 1 1 3 3 1 1"));
    EXPECT_EQ(lines.back(), "analyze 100");
    // Counted by prefix, since the point is that TY=8 reaches both EBEAM members, not which
    // stiffnesses they get.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const auto& l) { return l.starts_with("element ElasticTimoshenkoBeam "); }),
              2);
}

TEST(CliGenerate, SectionNamesMayHoldColons) {
    test::TempDir dir;
    // Both section names contain the character that separates a name from its field. In N:1:FX=1
    // the name has to end at the last colon before the field; ending it at the first would look
    // for a section N, which this model does not have.
    const std::string model = dir.write(
        "colon.s2k",
        "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=3000\n\n"
        "MATERIAL\n  NAME=C30  IDES=C  M=2.4E-09  W=2.4E-05\n    T=0  E=30000  U=.2  A=1E-05\n\n"
        "FRAME SECTION\n  NAME=N:1  MAT=C30  SH=R  T=400,400\n\n"
        "SHELL SECTION\n  NAME=S:1  MAT=C30  MATANG=0  Shell  TH=200,200\n\n"
        "FRAME\n  1  J=1,2  SEC=N:1  NSEG=4  ANG=0\n\n");
    test::ProcessResult result =
        test::runCli({"generate", model, "--section", "N:1:FX=1", "--section", "N:1:FY=1",
                      "--shell-section", "S:1:NON_TY=1"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The 400 by 400 section with one grid fibre gives a single fibre at the centre with the whole
    // area, 400 x 400 = 1.600E+005. With FX or FY not applied, this line could not appear.
    EXPECT_TRUE(has(scriptLines(result.out), "fiber 0.000E+000 0.000E+000 1.600E+005 1"));
}

TEST(CliGenerate, MaterialNamesMayHoldColonsAndEquals) {
    // The table layout names materials with any text.
    test::TempDir dir;
    // The material is called S=355:x, so neither the first equals sign nor the first colon of the
    // option can mark where its name ends.
    const std::string model = dir.write(
        "named.s2k",
        "TABLE:  \"PROGRAM CONTROL\"\n   ProgramName=SAP2000   CurrUnits=\"N, mm, C\"\n\n"
        "TABLE:  \"JOINT COORDINATES\"\n"
        "   Joint=1   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=0\n"
        "   Joint=2   CoordSys=GLOBAL   CoordType=Cartesian   XorR=0   Y=0   Z=3000\n\n"
        "TABLE:  \"MATERIAL PROPERTIES 01 - GENERAL\"\n   Material=\"S=355:x\"   Type=Steel\n\n"
        "TABLE:  \"MATERIAL PROPERTIES 02 - BASIC MECHANICAL PROPERTIES\"\n"
        "   Material=\"S=355:x\"   UnitWeight=7.7E-05   UnitMass=7.85E-09   E1=200000   "
        "U12=0.3\n\n");
    // S=355:x:TY=2 has to be read as material S=355:x, field TY, value 2. Cutting at the first
    // equals sign would leave the name S.
    test::ProcessResult result = test::runCli(
        {"generate", model, "--material", "S=355:x:TY=2", "--material", "S=355:x:Fy=300"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The line shows where its numbers come from: TY=2 chooses Steel01, Fy=300 gives 3.000E+002,
    // E1=200000 of the model gives 2.000E+005, and the last one, 1.000E-002, is a starting value
    // because no option sets it.
    EXPECT_TRUE(
        has(scriptLines(result.out), "uniaxialMaterial Steel01 1 3.000E+002 2.000E+005 1.000E-002"))
        << result.out;
}

TEST(CliGenerate, OutputsNeverReplaceTheirInputs) {
    // The model, the project and the model a project names, whatever the spelling of the path.
    test::TempDir dir;
    // A copy of the example is used because a command that failed to refuse would destroy the
    // model it was given.
    const std::string model = dir.write("portal.s2k", test::readBytes(portal()));
    const std::string project = dir.file("portal.kavrin");
    // The project refers to the copied model, which makes that model an input of commands that
    // name just the project.
    ASSERT_EQ(test::runCli({"project", model, "-o", project}).status, 0);
    const std::string projectBytes = test::readBytes(project);
    const std::string folder = dir.path().string();
    // An empty `what` means that the message is not compared. The status and the untouched inputs
    // are still checked.
    struct Case {
        std::vector<std::string> args;
        std::string output, input, what;
    } cases[] = {
        {{"generate", model, "-o", model}, model, model, "model file"},
        {{"generate", project, "-o", folder + "/./portal.s2k"},
         folder + "/./portal.s2k",
         folder + "/portal.s2k",
         "model file"},
        {{"generate", project, "-o", project}, project, project, "project"},
        {{"forces", model, "--results", folder, "-o", model}, model, model, "model file"},
        {{"render", model, "-o", model}, model, model, "model file"},
        {{"drift", model, "--results", folder, "-o", model + ".csv"}, "", "", ""},
    };
    for (const Case& c : cases) {
        const test::ProcessResult r = test::runCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.output;
        if (!c.what.empty()) {
            // The message repeats the output path as it was typed, /./ included, and then the
            // input's own path, so the two may differ in spelling while being the same file.
            EXPECT_EQ(r.err, "kavrin-cli: " + c.output + " is the " + c.what + " " + c.input +
                                 ": an output never replaces its input; choose another file\n");
        }
        // Checked after each command and not once at the end, so a failure points at the first
        // command that damaged an input.
        EXPECT_EQ(test::readBytes(model), test::readBytes(portal()));
        EXPECT_EQ(test::readBytes(project), projectBytes);
    }

    // The script where its own record's copy goes.
    const std::string record = dir.write("pulse1.txt", "0 0.1 0.2\n");
    // A script for ANA_TYPE=5 puts a copy of its record beside itself, named after the record:
    // pulse1.txt becomes pulse1.gm.txt. Giving the script that same name would have one file
    // overwrite the other.
    const test::ProcessResult clash =
        test::runCli({"generate", model, "-o", dir.file("pulse1.gm.txt"), "--set", "ANA_TYPE=5",
                      "--set", "GM_FILE=" + record, "--set", "GM_NSTEP=0"});
    EXPECT_EQ(clash.status, 1);
    EXPECT_EQ(clash.err, "kavrin-cli: the script " + dir.file("pulse1.gm.txt") +
                             " is where the copy pulse1.gm.txt of its record goes beside it: save "
                             "the script under another name\n");
    // The refusal has to come before anything is written, be it the script or the copy of the
    // record.
    EXPECT_FALSE(std::filesystem::exists(dir.file("pulse1.gm.txt")));
}

TEST(CliGenerate, AScriptOnStandardOutputNamesAPlainRecordWhereItIs) {
    // Nothing is written into the folder of /dev/stdout (/dev, or /proc/self/fd), whether
    // standard output is a file, a pipe, or -o is left out.
    test::TempDir dir;
    const std::string record = dir.write("pulse1.txt", "0 0.1 0.2\n");
    // The shell takes the arguments after the command text as $0, $1 and $2: the program, the
    // model and the record. Passing them this way, in quotes, keeps paths with spaces whole.
    const std::string command =
        "\"$0\" generate \"$1\" --set ANA_TYPE=5 --set GM_FILE=\"$2\" "
        "--set GM_NSTEP=0";
    for (const std::string& line :
         {command + " -o /dev/stdout", command + " -o /dev/stdout | cat", command}) {
        const test::ProcessResult r =
            test::runProcess("/bin/sh", {"-c", line, test::cliPath(), portal(), record});
        // In the piped form this is the status of cat, not of the program, so there a failure
        // would show up in the error text or in the missing script lines checked next.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // The script names the record by the path it was given, not by the name of a copy, because
        // no copy is made beside standard output.
        EXPECT_TRUE(has(scriptLines(r.out), "set iGMfile \"" + record + "\";")) << line;
        // With GM_NSTEP=0 the number of steps follows the record: pulse1.txt holds three values,
        // hence 3.
        EXPECT_TRUE(has(scriptLines(r.out), "analyze 3 0.02")) << line;
    }
    EXPECT_FALSE(std::filesystem::exists("/dev/pulse1.gm.txt"));
}

TEST(CliGenerate, ShellSectionFormulation) {
    const std::string building = test::examplePath("building3d.s2k");
    // Returns the shell element lines in the order of the script, so whole lists can be compared
    // and an extra or lost shell fails the test as well as a wrong one.
    auto shellLines = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"generate", building};
        args.insert(args.end(), extra.begin(), extra.end());
        test::ProcessResult result = test::runCli(args);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and would not compile
        // in a lambda that returns Lines.
        EXPECT_EQ(result.status, 0) << result.err;
        Lines lines = scriptLines(result.out);
        Lines shells;
        for (const auto& line : lines)
            if (line.starts_with("element Shell")) shells.push_back(line);
        return shells;
    };
    // Without options both shells are ShellMITC4. The next check expects the same tags, nodes and
    // section with just the element name changed.
    EXPECT_EQ(shellLines({}), (Lines{"element ShellMITC4 28 13 14 17 16 701",
                                     "element ShellMITC4 29 14 15 18 17 701"}));
    EXPECT_EQ(shellLines({"--shell-section", "SLAB200:NON_TY=1", "--set", "SHELL_ELEM_TYPE=1"}),
              (Lines{"element ShellNLDKGQ 28 13 14 17 16 701",
                     "element ShellNLDKGQ 29 14 15 18 17 701"}));
    // A formulation outside the list would drop the section's shells from the script.
    test::ProcessResult refused =
        test::runCli({"generate", building, "--shell-section", "SLAB200:NON_TY=2"});
    // The refused run must also leave standard output empty, so that a caller who redirects it
    // does not get half a script.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "kavrin-cli: --shell-section SLAB200:NON_TY=2: NON_TY must be 0 or 1, not 2\n");
    EXPECT_EQ(refused.out, "");
}

TEST(CliGenerate, WarningsGoToStandardError) {
    // Mode shape recorders are asked for in an analysis that computes no modes. The request is
    // dropped with a warning and the script is still written, so the status stays 0.
    test::ProcessResult result = test::runCli({"generate", portal(), "--set", "ANA_TYPE=1", "--set",
                                               "REC_MODAL=-1", "--set", "GEN_NDMAT=0"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(
        result.err,
        "kavrin-cli: warning: mode shape recorders left out: this analysis computes no modes\n");
    EXPECT_FALSE(result.out.empty());
}

TEST(CliGenerate, ImportWarningsComeWithTheScriptNeverWithAnError) {
    test::TempDir dir;
    // A model that imports with a complaint: its section uses material C30 but the file defines no
    // material, and both joints lie at the same point. It has no load case either, which brings
    // the second warning, from the generator.
    const std::string model = dir.write("link.s2k",
                                        "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=0\n\n"
                                        "FRAME SECTION\n  NAME=EL  MAT=C30  SH=R  T=400,400\n\n"
                                        "FRAME\n  1  J=1,2  SEC=EL  NSEG=4  ANG=0\n\n");
    test::ProcessResult ok = test::runCli({"generate", model});
    EXPECT_EQ(ok.status, 0);
    // A warning from the import carries the path of the model. The one from the generator, checked
    // next, does not.
    EXPECT_TRUE(ok.err.starts_with("kavrin-cli: " + model + ": warning: ")) << ok.err;
    EXPECT_TRUE(ok.err.ends_with(
        "\nkavrin-cli: warning: load case ANA_LCASE = 1 names no load case of the model (it has "
        "0)\n"))
        << ok.err;
    // Two line ends mean exactly the two warnings checked above, with nothing between them.
    EXPECT_EQ(std::count(ok.err.begin(), ok.err.end(), '\n'), 2) << ok.err;

    // The same model with a refused setting: the import warnings are held back, so the error
    // stands alone on standard error.
    test::ProcessResult failed = test::runCli({"generate", model, "--set", "ANA_NSTEP=0"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "kavrin-cli: --set ANA_NSTEP=0: ANA_NSTEP must be 1 or more, not 0\n");
}

TEST(CliGenerate, ErrorsLeaveTheOutputFileAlone) {
    test::TempDir dir;
    // The bad number is in the second joint, the third line of the file, which is the line number
    // the message has to give.
    const std::string bad =
        dir.write("bad.s2k", "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=zero  Z=0\n\n");
    // Kept in one place because several cases end with it and the run without a model prints
    // nothing else. A new option of the command changes it.
    const std::string usage =
        "usage: kavrin-cli generate MODEL.s2k|PROJECT.kavrin [-o OUT.tcl|OUT.py] "
        "[--language tcl|python] [--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... "
        "[--shell-section NAME:NON_TY=VALUE]... [--material NAME:FIELD=VALUE]...";
    struct Case {
        // Added after the model and -o out.tcl. That is why a second model path counts as an
        // option here, and why choosing Python clashes with the file name.
        std::vector<std::string> options;
        // The message without the program's prefix and the line end, which the comparison in the
        // loop adds.
        std::string err;
    };
    // Messages that quote a full NAME=VALUE come from checking one option. Those that begin with
    // "--section: section" or "--material: material" come from checks on the combined result,
    // where several options or the model play a part. FX=20000 and FY=20000 are each accepted, but
    // together make 20000 x 20000 = 400000000 grid fibres, and the bars bring that to 400000020.
    // Likewise DAMP_MODE_I=3 is in range and fails against DAMP_MODE_J, left at 2.
    const Case cases[] = {
        {{"--set", "ANA_NSTEP=ten"}, "--set ANA_NSTEP=ten: 'ten' is not a valid integer value"},
        {{"--set", "CTRL_DISP=1,5"},
         "--set CTRL_DISP=1,5: '1,5' is not a valid floating point value"},
        {{"--set", "ANA_STEPS=10"}, "--set ANA_STEPS=10: unknown setting 'ANA_STEPS'"},
        {{"--set", "ANA_TYPE"}, "--set ANA_TYPE: expected NAME=VALUE"},
        {{"--section", "NCOL400:COLOR=3"},
         "--section NCOL400:COLOR=3: unknown field 'COLOR' (TY, FIBTY, FX, FY, NX, NY, AS1, ASX, "
         "ASY, GEO_TRANSF, LPI, LPJ, REBAR_MAT, CORE_MAT, HOOP_AREA, HOOP_S, HOOP_FY, "
         "HOOP_LEGS_2, HOOP_LEGS_3 or HOOP_SPIRAL)"},
        {{"--section", "NCOL500:FX=3"},
         "--section NCOL500:FX=3: the model has no frame section 'NCOL500'"},
        {{"--section", "NCOL400FX=3"}, "--section NCOL400FX=3: expected NAME:FIELD=VALUE"},
        {{"--section", "NCOL400:FX=3.5"},
         "--section NCOL400:FX=3.5: '3.5' is not a valid integer value"},
        {{"--section", "NCOL400:GEO_TRANSF=4"},
         "--section NCOL400:GEO_TRANSF=4: GEO_TRANSF must be 1, 2 or 3, not 4"},
        // Values outside a setting's or a field's range are refused with the field named.
        {{"--set", "ANA_TYPE=99"}, "--set ANA_TYPE=99: ANA_TYPE must be from 1 to 7, not 99"},
        {{"--set", "NUM_MODES=-5"},
         "--set NUM_MODES=-5: NUM_MODES must be from 1 to 100000, not -5"},
        {{"--set", "CTRL_DOF=7"}, "--set CTRL_DOF=7: CTRL_DOF must be from 1 to 6, not 7"},
        {{"--set", "REC_FILE_MODE=2"},
         "--set REC_FILE_MODE=2: REC_FILE_MODE must be 0 or 1, not 2"},
        {{"--set", "GEN_MASS=5"}, "--set GEN_MASS=5: GEN_MASS must be -1, 0 or 1, not 5"},
        {{"--set", "DAMP_TYPE=3"}, "--set DAMP_TYPE=3: DAMP_TYPE must be 1 or 2, not 3"},
        {{"--set", "DAMP_MODE_I=0"},
         "--set DAMP_MODE_I=0: DAMP_MODE_I must be from 1 to 100000, not 0"},
        {{"--set", "DAMP_MODES=0"},
         "--set DAMP_MODES=0: DAMP_MODES must be from 1 to 100000, not 0"},
        {{"--set", "NUM_DIGITS=3"}, "--set NUM_DIGITS=3: NUM_DIGITS must be from 4 to 17, not 3"},
        // Settings that contradict each other are refused once all are set.
        {{"--set", "ANA_TYPE=5", "--set", "DAMP_MODE_I=3"},
         "DAMP_MODE_J (2) must be above DAMP_MODE_I (3)"},
        {{"--section", "NCOL400:TY=99"}, "--section NCOL400:TY=99: TY must be from 1 to 8, not 99"},
        {{"--section", "NCOL400:FX=-1"}, "--section NCOL400:FX=-1: FX must be 0 or more, not -1"},
        {{"--section", "NCOL400:LPI=-0.5"},
         "--section NCOL400:LPI=-0.5: LPI must be 0 or more, not -0.5"},
        // Reinforced concrete fields: their ranges, and materials the model has.
        {{"--section", "NCOL400:HOOP_S=-1"},
         "--section NCOL400:HOOP_S=-1: HOOP_S must be above 0, not -1"},
        {{"--section", "NCOL400:HOOP_LEGS_3=1"},
         "--section NCOL400:HOOP_LEGS_3=1: HOOP_LEGS_3 must be 2 or more, not 1"},
        {{"--section", "NCOL400:CORE_MAT=-2"},
         "--section NCOL400:CORE_MAT=-2: CORE_MAT must be -1 or more, not -2"},
        {{"--section", "NCOL400:REBAR_MAT=9"},
         "--section: section NCOL400: REBAR_MAT must be 0 (the model-wide setting) or a material "
         "from 1 to 2, not 9"},
        {{"--section", "NCOL400:CORE_MAT=3"},
         "--section: section NCOL400: CORE_MAT must be 0 (the section's material), -1 (confined "
         "by the hoops) or a material from 1 to 2, not 3"},
        {{"--section", "NCOL400:CORE_MAT=-1", "--section", "NCOL400:HOOP_S=500"},
         "--section: section NCOL400: the hoop spacing HOOP_S (500) must not be larger than the "
         "core (356 by 356, to the hoops' centre line)"},
        // Fibres that would not fit in memory, asked for by two counts together.
        {{"--section", "NCOL400:FX=20000", "--section", "NCOL400:FY=20000"},
         "--section: section NCOL400 asks for 400000020 fibres, more than the 10000000 a "
         "section can hold in memory: lower FX, FY, NX or NY"},
        {{"--shell-section", "SLAB:NON_TY=1"},
         "--shell-section SLAB:NON_TY=1: the model has no shell section 'SLAB'"},
        {{"--shell-section", "SLAB:THICK=1"},
         "--shell-section SLAB:THICK=1: unknown field 'THICK' (NON_TY)"},
        {{"--set", "ANA_NSTEP=0"}, "--set ANA_NSTEP=0: ANA_NSTEP must be 1 or more, not 0"},
        {{"--set", "ANA_TYPE=3", "--set", "ANA_NSTEP=0"},
         "--set ANA_NSTEP=0: ANA_NSTEP must be 1 or more, not 0"},
        // Materials: the field named, the reason given; the parameters of a type together.
        {{"--material", "C30:fc=30"},
         "--material C30:fc=30: unknown field 'fc' (TY, Fy, E0, b, R0, cR1, cR2, fpc, epsc0, "
         "fpcu, epsU, lambda, ft or Ets)"},
        {{"--material", "C40:TY=3"}, "--material C40:TY=3: the model has no material 'C40'"},
        {{"--material", "C30:TY=6"}, "--material C30:TY=6: TY must be from 1 to 5, not 6"},
        {{"--material", "C30:fpc=30"},
         "--material C30:fpc=30: fpc must be below 0 (compression is negative), not 30"},
        {{"--material", "C30:Fy=abc"},
         "--material C30:Fy=abc: 'abc' is not a valid floating point value"},
        // A concrete has no yield stress to start from: Steel01 needs one given.
        {{"--material", "C30:TY=2"}, "--material: material C30: Fy must be above 0, not 0"},
        {{"--material", "C30:TY=3", "--material", "C30:epsU=-0.001"},
         "--material: material C30: epsU must lie beyond epsc0 (-0.00271616115889543), not at "
         "-0.001"},
        // Hexadecimal forms are no numbers; a huge value is cut in the message.
        {{"--material", "C30:fpc=-0x10"},
         "--material C30:fpc=-0x10: '-0x10' is not a valid floating point value"},
        {{"--set", "ANA_NSTEP=" + std::string(100'000, '7')},
         "--set ANA_NSTEP=" + std::string(30, '7') +
             "...: "
             "'7777777777777777777777777777777777777777...' is not a valid integer value"},
        {{"--set", "GM_DT=1e308"},
         "--set GM_DT=1e308: GM_DT must be 0 or from 1E-6 to 10, not 1E308"},
        {{"--set", "GM_FACTOR=0"},
         "--set GM_FACTOR=0: GM_FACTOR must be from -1000000 to 1000000 other than 0, not 0"},
        // The language: a word it knows, and one that agrees with the script's extension.
        {{"--language", "pyton"}, "--language pyton: expected tcl or python"},
        {{"--language", "python"},
         "-o " + dir.file("out.tcl") + " names a Tcl script, but the options chose Python"},
        {{"--set", "SCRIPT_LANGUAGE=2"},
         "-o " + dir.file("out.tcl") + " names a Tcl script, but the options chose Python"},
        {{"--set", "SCRIPT_LANGUAGE=3"},
         "--set SCRIPT_LANGUAGE=3: SCRIPT_LANGUAGE must be 1 or 2, not 3"},
        {{"--frobnicate"}, "unknown option '--frobnicate'; " + usage},
        {{"--set"}, "--set needs a value; " + usage},
        {{portal()}, "more than one model given; " + usage},
    };
    for (const auto& c : cases) {
        // Each case runs twice, because a refusal has two duties: not to create a missing file and
        // not to touch one that exists.
        for (bool existing : {false, true}) {
            const std::string out = dir.file("out.tcl");
            // The previous case ends with the file in place, so without this the round that
            // expects no file would fail.
            std::filesystem::remove(out);
            if (existing) dir.write("out.tcl", "keep me\n");
            std::vector<std::string> args = {"generate", portal(), "-o", out};
            args.insert(args.end(), c.options.begin(), c.options.end());
            test::ProcessResult result = test::runCli(args);
            EXPECT_EQ(result.status, 1) << c.err;
            // The whole of standard error is compared, so a second message or a stray warning
            // fails the case too.
            EXPECT_EQ(result.err, "kavrin-cli: " + c.err + "\n");
            EXPECT_EQ(result.out, "");
            if (existing)
                EXPECT_EQ(test::readBytes(out), "keep me\n") << c.err;
            else
                EXPECT_FALSE(std::filesystem::exists(out)) << c.err;
        }
    }

    // The three runs below share this name, and the single check at the end shows that none of
    // them created it.
    const std::string out = dir.file("never.tcl");
    test::ProcessResult badModel = test::runCli({"generate", bad, "-o", out});
    EXPECT_EQ(badModel.status, 1);
    EXPECT_EQ(badModel.err,
              "kavrin-cli: " + bad + ": line 3: 'zero' is not a valid floating point value\n");
    test::ProcessResult missing = test::runCli({"generate", dir.file("missing.s2k"), "-o", out});
    EXPECT_EQ(missing.status, 1);
    // The reason for the failure is not pinned, just the prefix and the name of the file that
    // could not be read.
    EXPECT_TRUE(missing.err.starts_with("kavrin-cli: ") &&
                missing.err.find("missing.s2k") != std::string::npos)
        << missing.err;
    test::ProcessResult noModel = test::runCli({"generate", "-o", out});
    EXPECT_EQ(noModel.err, "kavrin-cli: " + usage + "\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace kavrin

namespace kavrin {
namespace {

TEST(CliGenerate, MaterialsTakeTheirModelAndItsStartingValues) {
    // C30 of E = 30000 N/mm2: f'c = (30000 / 4700)^2 = 40.74 N/mm2, epsc0 = 2 fpc / E.
    test::ProcessResult result =
        test::runCli({"generate", portal(), "--material", "C30:TY=5", "--material", "C30:ft=2.5"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Lines lines = scriptLines(result.out);
    // After fpc and epsc0, the crushing stress is a fifth of fpc (0.2 x 40.74 = 8.148) and its
    // strain twice epsc0 (2 x 2.716E-003 = 5.432E-003). The 2.500E+000 is the ft given as an
    // option.
    EXPECT_TRUE(has(lines,
                    "uniaxialMaterial Concrete02 1 -4.074E+001 -2.716E-003 -8.148E+000 "
                    "-5.432E-003 1.000E-001 2.500E+000 2.037E+003"));
    // In place of the plain "analyze 100" of the default script, the steps go through
    // kavrinAnalyze. The 100 steps of 1.000E-002 add up to a load factor of 1.
    EXPECT_TRUE(has(lines,
                    "if {$ok == 0} {set ok [kavrinAnalyze 100 {} {integrator LoadControl} "
                    "1.000E-002]}"));
    // EBEAM stays elastic, so the new material law does not act in it. The user is told in a
    // warning and the run still succeeds.
    EXPECT_NE(result.err.find("section EBEAM is an elastic element type"), std::string::npos);
}

}  // namespace
}  // namespace kavrin
