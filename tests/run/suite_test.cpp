/*
 * Follows a suite of ground motion records through its life. Record texts are parsed, prepareSuite
 * checks the records against the settings, writeSuite gives each record its folder, and readSuite
 * brings the suite back from disk. The state of a run is then judged from opensees.log and
 * exit-status.txt together, and rewriting or clearing a folder removes results that no longer
 * belong to its script. Tests that need files work in a TempDir of their own, and the Slurm test
 * runs the generated batch script with a small bash script in place of the solver.
 */
#include "run/suite.h"
#include "tcl/generator.h"

#include "model/errors.h"
#include "s2k/importer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kavrin::test {
namespace {

namespace fs = std::filesystem;

// Builds a model straight from s2k text. The import log is local and dropped, so a test that uses
// this sees import problems only through the model it gets.
Model importText(const std::string& s2k) {
    Model model;
    ImportLog log;
    importModel(linesOf(s2k), model, nullptr, log);
    return model;
}

// Two joints 3000 mm apart, the lower one fully fixed and the upper one with a mass. There is no
// frame: the tests need a model that scripts can be generated for, not one with a realistic
// response.
const char* const COLUMN =
    "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=mm  FORCE=N\n\nJOINT\n  1  X=0  Y=0  Z=0\n"
    "  2  X=0  Y=0  Z=3000\n\nRESTRAINT\n  ADD=1  DOF=U1,U2,U3,R1,R2,R3\n"
    "\nMASS\n  ADD=2  U1=1  U2=1  U3=1\n";

// Text of a record in the PEER layout: four heading lines, the last with NPTS and DT, then the
// values. DT is passed as text so that a test can write it as ".01", without the leading zero. The
// callers here keep npts equal to the number of values.
std::string at2(int npts, const char* dt, const std::string& values) {
    return "PEER NGA STRONG MOTION DATABASE RECORD\nEVENT\nACCELERATION TIME SERIES IN UNITS OF G\n"
           "NPTS=  " +
           std::to_string(npts) + ", DT= " + dt + " SEC\n" + values;
}

TEST(Suite, RecordOptions) {
    // Factor and direction given here are what a record text without its own gets, so 9810 and 2
    // in the table below are the settings' values.
    Settings s;
    s.GM_FACTOR = 9810;
    s.GM_DIR = 2;
    // The options are FILE[:FACTOR[:DIRECTION]], but a colon may also belong to the name. In
    // "C:/gm/r.AT2:2" the drive's colon stays in the name and the 2 is the factor, not the
    // direction, which comes from the settings. In "odd:name.txt" the tail is no number at all, so
    // the whole text is the name.
    struct Case {
        const char* text;
        const char* file;
        double factor;
        int direction;
    } cases[] = {
        {"r.AT2", "r.AT2", 9810, 2},
        {"r.AT2:386.1", "r.AT2", 386.1, 2},
        {"gm/r.AT2:-9.81:3", "gm/r.AT2", -9.81, 3},
        {"C:/gm/r.AT2:2", "C:/gm/r.AT2", 2, 2},
        {"C:/gm/r.AT2", "C:/gm/r.AT2", 9810, 2},
        {"odd:name.txt", "odd:name.txt", 9810, 2},
    };
    for (const Case& c : cases) {
        const SuiteRecord r = parseSuiteRecord(c.text, s);
        EXPECT_EQ(r.file, c.file) << c.text;
        EXPECT_EQ(r.factor, c.factor) << c.text;
        EXPECT_EQ(r.direction, c.direction) << c.text;
    }
    // Two kinds of refusal meet here. 1e999 is beyond the range of a double and counts as no
    // number, while 1.7976931348623157e308 can still be held and fails the limit of 1000000
    // instead. The message then prints it with 15 significant digits.
    struct Refused {
        const char* text;
        const char* message;
    } refused[] = {
        {"r.AT2:1:4", "--record r.AT2:1:4: the direction must be 1 (X), 2 (Y) or 3 (Z), not 4"},
        // A factor that is no number is not part of the file's name.
        {"r.AT2:NaN", "--record r.AT2:NaN: the factor must be a number, not 'NaN'"},
        {"r.AT2:1e999:2", "--record r.AT2:1e999:2: the factor must be a number, not '1e999'"},
        {"r.AT2:0x10", "--record r.AT2:0x10: the factor must be a number, not '0x10'"},
        {"r.AT2:1.7976931348623157e308",
         "--record r.AT2:1.7976931348623157e308: the factor must be from -1000000 to 1000000 "
         "other than 0, not 1.79769313486232E308"},
        {"r.AT2:0:1",
         "--record r.AT2:0:1: the factor must be from -1000000 to 1000000 other than 0, not 0"},
    };
    for (const Refused& c : refused) {
        try {
            parseSuiteRecord(c.text, s);
            ADD_FAILURE() << c.text;
        } catch (const CommandError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The number is padded to the digits of the suite's size: 3 of 12 gives 03, 7 of 120 gives
    // 007. That keeps the folders in order when sorted by name. The blank becomes an underscore,
    // and of the dots only the last one starts the extension that is cut off.
    EXPECT_EQ(suiteFolderName(3, 12, "/gm/RSN 6_IMPVALL.I-ELC180.AT2"),
              "03-RSN_6_IMPVALL.I-ELC180");
    // A backslash separates folders too, whatever the platform the test runs on.
    EXPECT_EQ(suiteFolderName(7, 120, "C:\\gm\\x.txt"), "007-x");
}

TEST(Suite, WritesAFolderPerRecordAndKeepsUnchangedOnes) {
    TempDir dir;
    const std::string a = dir.write("a.AT2", at2(3, ".01", "0.1 0.2 0.3\n"));
    const std::string b = dir.write("b.AT2", at2(2, ".02", "0.5 -0.5\n"));
    Model model = importText(COLUMN);
    Settings s;
    // prepareSuite accepts no other analysis type for a suite, as the end of this test checks.
    s.ANA_TYPE = TIME_HISTORY;
    const std::string folder = dir.file("suite");
    // A record is given as file, factor and direction. The result tells, entry by entry, whether
    // the folder's content changed, which is what the later calls compare.
    WrittenSuite w =
        writeSuite(prepareSuite(model, "column.s2k", s, {{a, 9810, 1}, {b, 981, 2}}), folder);
    ASSERT_EQ(w.suite.entries.size(), 2u);
    EXPECT_EQ(w.suite.entries[1].folder, "02-b");
    EXPECT_EQ(w.changed, (std::vector<bool>{true, true}));
    // The script is compared with its CR LF line ends. Its iGMfile is the converted b.gm.txt in
    // the same folder, so the run does not depend on where the original record lies.
    const std::string script = readBytes(folder + "/02-b/model.tcl");
    EXPECT_NE(script.find("set iGMfile \"b.gm.txt\";\r\nset iGMdirection \"2\"; \r\n"
                          "set iGMfact \"981\";  \r\nset dt 0.02;   \r\n"),
              std::string::npos);
    // Two values at 0.02 s in the record give two steps of 0.02 s.
    EXPECT_NE(script.find("analyze 2 0.02\r\n"), std::string::npos);
    EXPECT_EQ(readBytes(folder + "/02-b/b.gm.txt"), "0.5\r\n-0.5\r\n");

    // The suite file brings the folders and the settings back.
    const Suite read = readSuite(folder);
    EXPECT_EQ(read.settings.ANA_TYPE, TIME_HISTORY);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].folder, "01-a");
    // The suite file keeps the path of the original record, not that of the converted copy, so the
    // suite can be prepared again from its source.
    EXPECT_EQ(read.entries[0].record.file, a);
    EXPECT_EQ(read.entries[1].record.factor, 981);
    EXPECT_EQ(read.entries[1].record.direction, 2);
    // The duration is the number of values times the step: 3 * 0.01 = 0.03 and 2 * 0.02 = 0.04.
    EXPECT_EQ(suiteDurations(read), (std::vector<double>{0.03, 0.04}));

    // Writing again: a finished run whose script stays keeps its end; a changed record loses it.
    writeExitStatus(folder + "/01-a", "0");
    writeExitStatus(folder + "/02-b", "0");
    // Only the factor of b differs, 500 in place of 981. That is enough to change its script, so
    // the old exit status must go, or the folder would pass for a finished run of the new script.
    w = writeSuite(prepareSuite(model, "column.s2k", s, {{a, 9810, 1}, {b, 500, 2}}), folder);
    EXPECT_EQ(w.changed, (std::vector<bool>{false, true}));
    EXPECT_TRUE(fs::exists(folder + "/01-a/exit-status.txt"));
    EXPECT_FALSE(fs::exists(folder + "/02-b/exit-status.txt"));

    // In Python every folder holds model.py in place of model.tcl, and the suite says so.
    Settings python = s;
    python.SCRIPT_LANGUAGE = 2;
    EXPECT_EQ(suiteScriptName(python), "model.py");
    // The records are the same as in the last call, so it is the language alone that marks both
    // folders as changed.
    w = writeSuite(prepareSuite(model, "column.s2k", python, {{a, 9810, 1}, {b, 500, 2}}), folder);
    EXPECT_EQ(w.changed, (std::vector<bool>{true, true}));
    // The script in the other language has to be removed with the old status, or the folder would
    // hold two scripts.
    EXPECT_FALSE(fs::exists(folder + "/01-a/model.tcl"));
    EXPECT_FALSE(fs::exists(folder + "/01-a/exit-status.txt"));
    EXPECT_NE(readBytes(folder + "/02-b/model.py").find("iGMfile = ['b.gm.txt']\r\n"),
              std::string::npos);
    EXPECT_EQ(readSuite(folder).settings.SCRIPT_LANGUAGE, 2);

    // A suite runs time histories only; a bad record stops it before anything is written.
    s.ANA_TYPE = MODAL_ANALYSIS;
    EXPECT_THROW(prepareSuite(model, "column.s2k", s, {{a, 1, 1}}), CommandError);
    // Set back to a valid type so that the next refusal comes from the second record, which has no
    // proper heading, and not from the analysis type. The different exception types tell the two
    // apart.
    s.ANA_TYPE = TIME_HISTORY;
    EXPECT_THROW(
        prepareSuite(model, "column.s2k", s, {{a, 1, 1}, {dir.write("c.AT2", "PEER\n"), 1, 1}}),
        InputError);
}

TEST(Suite, BadSuiteFilesNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"Kavrin project\n", 1,
         "not a suite file of this program: it starts with 'Kavrin project', not 'Kavrin suite "
         "1'"},
        {"Kavrin suite 1\nsetting ANA_TYPE=five\n", 2,
         "ANA_TYPE: 'five' is not a valid integer value"},
        {"Kavrin suite 1\nrecord 01-a 1 1\n", 2,
         "a record line reads record FOLDER FACTOR DIRECTION FILE"},
        {"Kavrin suite 1\n\nrecord ../x 1 1 a.AT2\n", 3,
         "the record folder '../x' is not a plain folder name of the suite"},
        {"Kavrin suite 1\nrecord 01-a 1 4 a.AT2\n", 2, "the direction must be 1, 2 or 3, not '4'"},
        // Values outside their ranges are the file's errors too.
        {"Kavrin suite 1\nsetting ANA_TYPE=0\n", 2, "ANA_TYPE must be from 1 to 7, not 0"},
        {"Kavrin suite 1\n\nsetting GM_DIR=9\n", 3, "GM_DIR must be 1, 2 or 3, not 9"},
        {"Kavrin suite 1\nrecord 01-a 0 1 a.AT2\n", 2,
         "the factor must be from -1000000 to 1000000 other than 0, not 0"},
        {"Kavrin suite 1\nrecord 01-a 1 1 a\nrecord 01-a 1 1 b\n", 3,
         "the record folder 01-a comes twice"},
        {"Kavrin suite 1\nrun 01-a\n", 2,
         "a line of a suite file starts with setting or record, not 'run 01-a'"},
    };
    for (const Case& c : cases) {
        try {
            parseSuite(c.text, "suite.txt");
            ADD_FAILURE() << c.message;
        } catch (const InputError& e) {
            EXPECT_EQ(e.file(), "suite.txt");
            EXPECT_EQ(e.line(), c.line) << c.message;
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // Settings of a newer program are passed over; file names keep their blanks.
    const Suite s =
        parseSuite("Kavrin suite 1\nsetting GM_FUTURE=3\nrecord 01-a 1 1 my gm/a b.AT2\n", "s");
    // FILE is the last field of a record line, so it takes the rest of the line, blanks included.
    EXPECT_EQ(s.entries[0].record.file, "my gm/a b.AT2");
}

TEST(Suite, RunStatesFromTheLogAndTheExitStatus) {
    // The log can overrule the exit status: with status 0 a problem line still makes the run
    // failed, and the summary quotes the first such line. The harmless StaticAnalysis warning does
    // not count. When the status itself tells of the failure, the summary quotes the last line of
    // the log that is not blank, if there is one.
    struct Case {
        const char* log;   // nullptr: none
        const char* exit;  // nullptr: none
        RunState state;
        const char* summary;
    } cases[] = {
        {nullptr, nullptr, RunState::NotRun, "not run yet"},
        {"System\n", nullptr, RunState::Unfinished,
         "unfinished: OpenSees left a log but no exit status (it still runs, or was stopped)"},
        {"System\nrecorder\n", "0\n", RunState::Clean, "finished cleanly"},
        {"WARNING: analysis .. StaticAnalysis already exists => wipeAnalysis not invoked, "
         "problems may arise\n",
         "0", RunState::Clean, "finished cleanly"},
        {"System\nWARNING: the analysis failed at time 1.2\nfailed\n", "0", RunState::Failed,
         "failed: WARNING: the analysis failed at time 1.2"},
        {"System\n", "1", RunState::Failed, "failed: exit status 1 (its log ends with 'System')"},
        {"", "1", RunState::Failed, "failed: exit status 1"},
        {"model basic\r\nSegmentation fault in node 12\r\n\r\n", "crashed", RunState::Failed,
         "failed: OpenSees crashed (its log ends with 'Segmentation fault in node 12')"},
        {"", "crashed", RunState::Failed, "failed: OpenSees crashed"},
        {"", "cancelled", RunState::Cancelled, "cancelled"},
        {"", "what", RunState::Failed, "failed: exit-status.txt says 'what'"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since a missing file and an empty one mean different things
        // and leftovers would blur that.
        TempDir dir;
        if (c.log) dir.write("opensees.log", c.log);
        if (c.exit) dir.write("exit-status.txt", c.exit);
        const RunStatus status = readRunStatus(dir.path().string());
        EXPECT_EQ(status.state, c.state) << c.summary;
        EXPECT_EQ(status.summary, c.summary);
    }
}

// The names are taken from the script's text, in the order they appear there. Quoted and bare
// names both count, as do the period and modal property files, which no recorder writes. The names
// with a path and the recorder in a comment line are left out, so eight lines give four names.
TEST(Suite, TheFilesAScriptMakesOpenSeesWrite) {
    // Only plain names of the record's folder: nothing outside it is ever removed.
    EXPECT_EQ(
        scriptOutputFiles("wipe\r\n"
                          "recorder Node -file node0.out -time -nodeRange 1 2 -dof 1 2 3 disp\r\n"
                          "recorder Element -file \"ele1.out\" -time -eleRange 1 2 localForce\n"
                          "recorder Node -file ../other.out -time -node 1 disp\n"
                          "recorder Node -file /etc/passwd -time -node 1 disp\n"
                          "# recorder Node -file commented.out\n"
                          "set period \"Periods.txt\"\r\n"
                          "modalProperties -file \"ModalProperties.txt\"\r\n"),
        (std::vector<std::string>{"node0.out", "ele1.out", "Periods.txt", "ModalProperties.txt"}));
}

// A Python script makes OpenSeesPy write what its Tcl twin makes OpenSees write; a run folder of
// a Python script is cleared of them as one of a Tcl script.
TEST(Suite, TheFilesAPythonScriptMakesOpenSeesPyWrite) {
    Model model = importText(COLUMN);
    Settings settings;
    settings.ANA_TYPE = MODAL_ANALYSIS;
    settings.NUM_MODES = 1;
    settings.REC_MODAL = -1;
    // Both scripts come from the same model and settings, with the language as the one difference,
    // so their lists of files must agree in content and order.
    const std::string tcl = joinCrLf(GENOPENSEES(model, settings).lines);
    settings.SCRIPT_LANGUAGE = 2;
    const std::string python = joinCrLf(GENOPENSEES(model, settings).lines);
    const std::vector<std::string> files = scriptOutputFiles(tcl);
    EXPECT_EQ(files, (std::vector<std::string>{"node0.out", "eigen1_node0.out", "Periods.txt",
                                               "ModalProperties.txt"}));
    EXPECT_EQ(scriptOutputFiles(python), files);
    EXPECT_EQ(scriptOutputFiles("period = '../up.txt'\nops.recorder('Node', '-file', '/etc/x')\n"),
              std::vector<std::string>{});

    TempDir dir;
    // clearRunOutputs is given nothing but the folder, so it has to learn the names from the
    // script lying there.
    dir.write("model.py", python);
    for (const std::string& name : files)
        dir.write(name, "0.01 0\n");
    dir.write("opensees.log", "");
    clearRunOutputs(dir.path().string());
    // Of the six files, the script, four outputs and the log, just one may remain. A
    // default-constructed directory_iterator is the end of any folder, so the distance is the
    // number of entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Suite, LastRecordedTimeOfAGrowingFile) {
    // A last line without its line break may be half written, so 0.03 is passed over and 0.02 is
    // the answer. A first line counts if a line break stands before it, which shows that it is
    // whole.
    EXPECT_EQ(lastRecordedTime("\n0.01 1 2\n0.02 3 4\n0.03 5"), 0.02);
    EXPECT_EQ(lastRecordedTime("\n0.01 1 2\n"), 0.01);
    EXPECT_EQ(lastRecordedTime("01 1 2\n"), std::nullopt);  // a cut line
    EXPECT_EQ(lastRecordedTime(""), std::nullopt);
}

// The IDA judged a finished run by its node file's end as well: a last line of more than the
// tail read was taken for a whole line, and a missing file must give nothing.
TEST(Suite, LastRecordedTimeOfAFile) {
    TempDir dir;
    dir.write("short.out", "0.01 1 2\n0.02 3 4\n0.03 5");
    EXPECT_EQ(lastRecordedTimeOf(dir.file("short.out")), 0.02);
    dir.write("whole.out", "0.01 1 2\n");
    // The first line has no line break before it, yet it counts: the file is shorter than the tail
    // that is read, so its start is known to be the start of a line.
    EXPECT_EQ(lastRecordedTimeOf(dir.file("whole.out")), 0.01);
    // A line longer than the 64 KiB read: its start is not in the tail.
    dir.write("long.out", "0.01 " + std::string(70 * 1024, '1') + "\n");
    // With 70 KiB of digits in one line, the tail holds the end of the line but not its time, and
    // a number cut out of the middle must not pass for one.
    EXPECT_EQ(lastRecordedTimeOf(dir.file("long.out")), std::nullopt);
    EXPECT_EQ(lastRecordedTimeOf(dir.file("missing.out")), std::nullopt);
    EXPECT_EQ(lastRecordedTimeOf(dir.path().string()), std::nullopt);
}

// A stand-in for OpenSees: it prints, and writes a node file with the time of one step.
const char* const FAKE_OPENSEES =
    "#!/bin/bash\n"
    "echo \"OpenSees stand-in on $1 in $(basename \"$PWD\")\" >&2\n"
    "[ -f model.tcl ] || exit 3\n"
    "case \"$PWD\" in *-bad) echo 'WARNING - analysis failed';; esac\n"
    "echo '0.01 0 0 0' > node0.out\n";

TEST(Suite, SlurmTasksRunEachRecordInItsFolder) {
    TempDir dir;
    Suite suite;
    // The names are chosen to be awkward: an apostrophe in a record's name must not break the
    // shell script's quoting, and the ending -bad makes the fake solver print a warning.
    suite.entries = {{{"a.AT2", 1, 1}, "01-a"}, {{"it's.AT2", 1, 1}, "02-bad"}};
    for (const SuiteEntry& e : suite.entries) {
        fs::create_directory(dir.path() / e.folder);
        dir.write(e.folder + "/model.tcl", "wipe\n");
        dir.write(e.folder + "/exit-status.txt", "9\n");  // an old run's
    }
    // The blank in the program's name checks that the script quotes its path.
    const std::string fake = dir.write("fake OpenSees", FAKE_OPENSEES);
    fs::permissions(fake, fs::perms::owner_all);
    SlurmOptions options;
    options.maxTasks = 2;
    options.time = "0:30:00";
    options.memory = "500M";
    options.openSees = fake;
    const std::string script = slurmScript(suite, options);
    // One array task per record, numbered from 1, with at most maxTasks of them at a time after
    // the percent sign.
    EXPECT_NE(script.find("#SBATCH --array=1-2%2\n"), std::string::npos);
    EXPECT_NE(script.find("#SBATCH --time=0:30:00\n#SBATCH --mem=500M\n"), std::string::npos);
    dir.write("suite.sbatch", script);

    // Bash takes the #SBATCH lines for comments, so the script runs without Slurm once the task
    // number is in the environment.
    for (const char* task : {"1", "2"}) {
        // KAVRIN_OPENSEES would stand in for the program the script names.
        const ProcessResult r = runProcessIn(dir.path().string(), "/usr/bin/env",
                                             {"-u", "KAVRIN_OPENSEES",
                                              "SLURM_ARRAY_TASK_ID=" + std::string(task), "bash",
                                              "suite.sbatch"});
        // Task 2 ends with 0 as well, since the fake solver does. That its run failed shows in the
        // log alone, which readRunStatus finds below.
        EXPECT_EQ(r.status, 0) << task << r.err;
    }
    EXPECT_EQ(readRunStatus(dir.file("01-a")).state, RunState::Clean);
    // The fake solver prints this line to stderr and its warning to stdout, so the two checks
    // together show that both streams reach the log. The text also shows that it ran inside the
    // record's folder.
    EXPECT_EQ(readBytes(dir.file("01-a/opensees.log")), "OpenSees stand-in on model.tcl in 01-a\n");
    EXPECT_EQ(readRunStatus(dir.file("02-bad")).summary, "failed: WARNING - analysis failed");
    EXPECT_EQ(readBytes(dir.file("02-bad/node0.out")), "0.01 0 0 0\n");

    const ProcessResult outside = runProcessIn(
        dir.path().string(), "/usr/bin/env", {"SLURM_ARRAY_TASK_ID=3", "bash", "suite.sbatch"});
    // A task number beyond the records must stop with an error of its own, before any folder is
    // touched.
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.err, "array task 3 is not a record of this suite (1-2)\n");

    // The time is copied into an #SBATCH line, where a line break would begin a further directive.
    options.time = "1:00\n#SBATCH --x";
    EXPECT_THROW(slurmScript(suite, options), CommandError);
    // The time is put back to a plain value so that the second refusal is about the memory.
    options.time = "1:00";
    options.memory = "lots";
    EXPECT_THROW(slurmScript(suite, options), CommandError);
}

}  // namespace
}  // namespace kavrin::test
