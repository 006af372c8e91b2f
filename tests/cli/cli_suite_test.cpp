// kavrin-cli suite and drift with a stand-in for OpenSees: one folder per record, runs side by
// side, a failed record that does not stop the others, skipping what finished cleanly, the Slurm
// job array, and the drift profile of what is there.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace kavrin {
namespace {

namespace fs = std::filesystem;
using test::runCli;

// The fixture paths come in two roles: the frame is the model of each suite here, and the AT2
// files are its records. The records' file names matter as much as their contents, since a run
// folder is called after the record's place and file name, as in 02-sweep.
const std::string kFrame = test::fixturePath("frame3/frame3.s2k");
const std::string kPulse = test::fixturePath("frame3/pulse.AT2");
const std::string kSweep = test::fixturePath("frame3/sweep.AT2");

// Prints like OpenSees, writes the node file of a short run (the frame's eight nodes, storeys
// moving 1, 2 and 3 mm in X) and fails where the folder name says so.
const std::string STAND_IN =
    "echo \"stand-in for OpenSees on $1\" >&2\n"
    "case \"$PWD\" in *sweep*) echo 'WARNING - the analysis failed to converge';; esac\n"
    "line='0 0 0 0 0 0'\n"
    "for u in 1 2 3; do line=\"$line $u 0 0 $u 0 0\"; done\n"
    "echo \"0.01 $line\" > node0.out\n";
const std::string FAKE_OPENSEES = "#!/bin/bash\n" + STAND_IN;

// Runs side by side end in an order nobody can foresee, so the lines are sorted before they are
// compared; the two-digit number at the start of each folder name then gives the order of the
// records. Text after the last newline is dropped, and an empty text gives no lines.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The end is set by the condition before the step reads it, so it needs no value at the start.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct Fixture {
    test::TempDir dir;
    std::string fake, python2;
    Fixture() {
        fake = dir.write("fake-opensees", FAKE_OPENSEES);
        // The suite starts this file as a program, so it needs the right to be executed, which a
        // file just written does not normally have.
        fs::permissions(fake, fs::perms::owner_all);
        python2 = test::writeFakePython(dir, "python2", test::FakePython::Python2);
    }
    // Each call uses the same output folder, so a second call in one test meets the results of the
    // first. Extra options go at the end. A call that runs the sweep ends with status 1, which the
    // tests expect.
    test::ProcessResult suite(std::vector<std::string> more) {
        // A record is given as FILE[:FACTOR[:DIRECTION]]. The two pulses differ in their factor,
        // 9810 against 19620; with the same factor and direction the suite would refuse them as
        // one record given twice.
        std::vector<std::string> args = {
            "suite",      kFrame, "--set",    "ANA_TYPE=5",        "--record", kPulse + ":9810",
            "--record",   kSweep, "--record", kPulse + ":19620:1", "-o",       dir.file("suite"),
            "--opensees", fake};
        args.insert(args.end(), more.begin(), more.end());
        return runCli(args);
    }
};

TEST(CliSuite, RunsEveryRecordAndReportsTheFailedOne) {
    Fixture f;
    test::ProcessResult r = f.suite({"--jobs", "2"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = sortedLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // The time taken differs from run to run, so only the start of the line is compared.
    EXPECT_TRUE(lines[0].starts_with("01-pulse: done in ")) << lines[0];
    EXPECT_TRUE(
        lines[1].starts_with("02-sweep: failed: WARNING - the analysis failed to converge (after "))
        << lines[1];
    EXPECT_TRUE(lines[2].starts_with("03-pulse: done in ")) << lines[2];
    EXPECT_EQ(test::readBytes(f.dir.file("suite/01-pulse/opensees.log")),
              "stand-in for OpenSees on model.tcl\n");
    EXPECT_TRUE(fs::exists(f.dir.file("suite/02-sweep/sweep.gm.txt")));

    // Again: the clean ones are not run again, the failed one is; --all runs everything.
    r = f.suite({});
    lines = sortedLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // With no time in the line of a skipped record, the whole line can be compared.
    EXPECT_EQ(lines[0], "01-pulse: done earlier (not run again)");
    EXPECT_TRUE(lines[1].starts_with("02-sweep: failed"));
    EXPECT_EQ(lines[2], "03-pulse: done earlier (not run again)");
    r = f.suite({"--all"});
    // Three lines without the word "earlier" mean that the two clean records were run again too,
    // not just the failed one.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3);
    EXPECT_EQ(r.out.find("earlier"), std::string::npos);

    // The drift profile of the two clean records; the failed one is named.
    r = runCli({"drift", kFrame, "--results", f.dir.file("suite"), "-o", f.dir.file("d.csv")});
    // A record without results does not make the command fail as long as others have some: it is
    // named on the standard error and left out of the columns and the mean.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "kavrin-cli: missing: 02-sweep: failed: WARNING - the analysis failed to converge\n");
    // The drifts are in % of the storey height. The floors move 1, 2 and 3 mm, so storey 1 has (1
    // - 0) / 4000 = 0.025 % and storey 2 has (2 - 1) / 3200 = 0.03125 %. Both records give the
    // same values, so the deviation is 0 and the last two columns are equal.
    EXPECT_EQ(test::readBytes(f.dir.file("d.csv")),
              "storey,level,height,01-pulse,03-pulse,mean,mean+1sd\n"
              "1,4000,4000,0.025,0.025,0.025,0.025\n"
              "2,7200,3200,0.03125,0.03125,0.03125,0.03125\n"
              "3,10400,3200,0.03125,0.03125,0.03125,0.03125\n"
              "roof displacement X,,,3,3,3,3\n");
    // The same command draws a picture when the output name ends in .svg, and the limit then
    // appears in it as a labelled line of text.
    r = runCli({"drift", kFrame, "--results", f.dir.file("suite"), "-o", f.dir.file("d.svg"),
                "--limit", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(test::readBytes(f.dir.file("d.svg")).find("Limit 2 %"), std::string::npos);
}

TEST(CliSuite, ResultsOfAnotherModelAreRefused) {
    Fixture f;
    // The folders have to be there before another model can be refused for them. Status 1 is the
    // sweep's failure and is expected; the record used below, 01-pulse, finished cleanly.
    ASSERT_EQ(f.suite({"--jobs", "3"}).status, 1);
    const std::string portal = test::examplePath("portal2d.s2k");
    const std::string suite = f.dir.file("suite"), record = f.dir.file("suite/01-pulse");
    const std::string png = f.dir.file("v.png"), csv = f.dir.file("out.csv");
    // The folder is the one the message has to name: the whole suite for the first case, a single
    // record's folder for the others.
    struct Case {
        std::vector<std::string> args;
        std::string folder;
    } cases[] = {
        {{"drift", portal, "--results", suite, "-o", csv}, suite},
        {{"drift", portal, "--results", record, "-o", csv}, record},
        {{"forces", portal, "--results", record, "-o", csv}, record},
        {{"curve", portal, "--results", record, "-o", csv}, record},
        {{"render", portal, "--results", record, "-o", png}, record},
    };
    for (const Case& c : cases) {
        const test::ProcessResult r = runCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.err, "kavrin-cli: the results in " + c.folder +
                             " were run for frame3.s2k, not for portal2d.s2k: give the model they "
                             "were run for\n");
        // No case may leave an output file behind, so the model has to be compared with the
        // results before anything is written. Both names are checked each time, whichever the
        // command would have used.
        EXPECT_FALSE(fs::exists(csv) || fs::exists(png)) << c.args[0];
    }
    // The same model under another name is the model the results belong to.
    const std::string copy = f.dir.file("copy.s2k");
    // The copy has the same contents and only another file name. That it is accepted shows that
    // the name alone does not decide which model the results belong to.
    fs::copy_file(kFrame, copy);
    EXPECT_EQ(runCli({"drift", copy, "--results", suite, "-o", csv}).status, 0);
}

// A stand-in for OpenSees that notes its process number, then runs a minute in the folders of
// records named "slow", a second in those named "medium", and at once elsewhere, where it writes
// ele1.out on the first run of the suite only.
const char* const SLOW_OPENSEES =
    "#!/bin/bash\n"
    "echo $$ > opensees.pid\n"
    "case \"$PWD\" in *slow*) exec sleep 60;; *medium*) sleep 1;; esac\n"
    "if [ ! -e ../../ran-before ]; then echo '0.01 1 2 3' > ele1.out; touch ../../ran-before; fi\n"
    "echo '0.01 0 0 0 0 0 0 1 0 0 1 0 0 2 0 0 2 0 0 3 0 0 3 0 0' > node0.out\n";

struct RunFixture {
    test::TempDir dir;
    std::string fake, slow, medium;
    RunFixture() {
        fake = dir.write("fake-opensees", SLOW_OPENSEES);
        fs::permissions(fake, fs::perms::owner_all);
        slow = dir.write("slow.AT2", test::readBytes(kPulse));
        medium = dir.write("medium.AT2", test::readBytes(kPulse));
    }
    // Three jobs let a quick, a medium and a slow record run at the same time, which the test of
    // the closed output depends on. Calls with the same fixture share one suite folder.
    std::vector<std::string> args(const std::vector<std::string>& records) const {
        std::vector<std::string> a = {"suite",      kFrame,
                                      "--set",      "ANA_TYPE=5",
                                      "--set",      "REC_ELE_FORCE=-1",
                                      "-o",         dir.file("suite"),
                                      "--opensees", fake,
                                      "--jobs",     "3"};
        for (const std::string& r : records)
            a.insert(a.end(), {"--record", r});
        return a;
    }
    // The process number the stand-in of FOLDER noted, once it runs.
    int runningPid(const std::string& folder) const {
        const std::string path = dir.file("suite/" + folder + "/opensees.pid");
        for (int k = 0; k < 1000; ++k, usleep(10000)) {
            const std::string text = test::readBytes(path);
            // The shell creates the file empty and then writes the number. Waiting for the newline
            // keeps a half-written file from being read as a number.
            if (!text.empty() && text.back() == '\n') return std::stoi(text);
        }
        return -1;
    }
};

TEST(CliSuite, AStoppedSuiteStopsItsRuns) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        // A new folder for each signal, so that no round meets the lock or the results of the one
        // before.
        RunFixture f;
        // Started without waiting for its end, unlike runCli, because the signal has to reach it
        // while its run is going on.
        test::StartedProcess suite(test::cliPath(), f.args({f.slow}));
        const int run = f.runningPid("01-slow");
        ASSERT_GT(run, 0);
        kill(suite.pid(), signal);
        const int status = suite.wait();
        // The suite has to end by the signal itself and not with an ordinary exit status, so that
        // whoever started it can see why it ended.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        // Looked up right after the suite ended, with no time allowed: the suite has to stop its
        // run before it goes.
        EXPECT_FALSE(test::processExists(run));
        EXPECT_EQ(test::readBytes(f.dir.file("suite/01-slow/exit-status.txt")), "cancelled\n");
    }
}

TEST(CliSuite, AClosedOutputStopsTheRunsAndIsReported) {
    // head takes the first line and goes; the line of the medium record cannot be written.
    RunFixture f;
    // PIPESTATUS[0] is the status of the suite and not that of head, and it has to be read by the
    // very next command. It goes to the standard error, so it ends up behind the suite's own
    // message.
    const std::string line = "\"$@\" | head -1; echo \"status ${PIPESTATUS[0]}\" >&2";
    // With -c, bash takes the first word after the command line as $0. The word "bash" fills that
    // place, so that "$@" begins with the program.
    std::vector<std::string> args = {"-c", line, "bash", test::cliPath()};
    // The pulse ends at once and its line satisfies head; the medium record ends about a second
    // later and finds the pipe closed; the slow one is still asleep then and has to be stopped.
    for (const std::string& a : f.args({kPulse + ":9810", f.medium, f.slow}))
        args.push_back(a);
    const test::ProcessResult r = test::runProcess("/bin/bash", args);
    EXPECT_TRUE(r.out.starts_with("01-pulse: done in ")) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    // Status 1 after a message is an orderly end. Had the broken pipe killed the suite, bash would
    // have reported 128 plus the number of the signal.
    EXPECT_EQ(r.err,
              "kavrin-cli: the standard output cannot be written any more (was its reader "
              "closed?): the runs are stopped\nstatus 1\n");
    // The suite is over here, so the number is read once, without waiting for it.
    const int slow = std::stoi(test::readBytes(f.dir.file("suite/03-slow/opensees.pid")));
    EXPECT_FALSE(test::processExists(slow));
    EXPECT_EQ(test::readBytes(f.dir.file("suite/03-slow/exit-status.txt")), "cancelled\n");
}

TEST(CliSuite, ASecondSuiteInTheFolderIsRefusedWhileOneRuns) {
    RunFixture f;
    const test::ProcessResult first = runCli(f.args({f.medium}));  // makes the folders
    ASSERT_EQ(first.status, 0) << first.err;
    // Held by a pointer so that the test can let go of the process before it runs another suite in
    // the same folder.
    auto suite = std::make_unique<test::StartedProcess>(test::cliPath(), f.args({f.slow}));
    const int run = f.runningPid("01-slow");
    ASSERT_GT(run, 0);
    const std::string refused = "kavrin-cli: another suite runs in " + f.dir.file("suite") +
                                " (process " + std::to_string(suite->pid()) +
                                "): wait until it ends, or stop it, before running this one\n";
    // The record is another one than that of the running suite, and its results are already there.
    // The folder as a whole is taken, not just the record.
    const test::ProcessResult second = runCli(f.args({f.medium}));
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, refused);
    EXPECT_EQ(second.out, "");

    // Killed, the suite takes its run and its lock with it: the folder is free again.
    kill(suite->pid(), SIGKILL);
    suite->wait();
    suite.reset();
    // The run may end a little after the suite, so it is given up to 500 times 10 ms, about 5
    // seconds.
    for (int k = 0; k < 500 && test::processExists(run); ++k)
        usleep(10000);
    EXPECT_FALSE(test::processExists(run));
    EXPECT_EQ(runCli(f.args({f.medium})).status, 0);
}

TEST(CliSuite, ARunAgainLeavesNoFileOfTheRunBefore) {
    // The first run writes ele1.out, the second not: the first one's must not stay.
    RunFixture f;
    ASSERT_EQ(runCli(f.args({kPulse})).status, 0);
    EXPECT_TRUE(fs::exists(f.dir.file("suite/01-pulse/ele1.out")));
    std::vector<std::string> all = f.args({kPulse});
    // Without --all the record would be skipped as done earlier, and nothing would be written
    // again.
    all.push_back("--all");
    const test::ProcessResult again = runCli(all);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(fs::exists(f.dir.file("suite/01-pulse/ele1.out")));
    EXPECT_TRUE(fs::exists(f.dir.file("suite/01-pulse/node0.out")));
}

// A suite of Python scripts: model.py in every folder, run by the Python given with -u; the
// scripts of the other language go.
TEST(CliSuite, PythonScriptsRunInThePythonGiven) {
    Fixture f;
    // The added lines end with status 3 unless the first argument is -u, then drop it, so that the
    // shared body sees model.py as $1 just as it saw model.tcl.
    const std::string python =
        test::writeFakePython(f.dir, "python3", test::FakePython::WithOpenSeesPy,
                              "[ \"$1\" = -u ] || exit 3\nshift\n" + STAND_IN);
    ASSERT_EQ(f.suite({}).status, 1);  // Tcl first: 02-sweep fails
    // The two pulses finished cleanly in Tcl, but the line expected below is "done in" and not
    // "done earlier": results of the other language do not count as done.
    test::ProcessResult r = f.suite({"--language", "python", "--python", python});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::vector<std::string> lines = sortedLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_TRUE(lines[0].starts_with("01-pulse: done in ")) << lines[0];
    EXPECT_EQ(test::readBytes(f.dir.file("suite/01-pulse/opensees.log")),
              "stand-in for OpenSees on model.py\n");
    EXPECT_FALSE(fs::exists(f.dir.file("suite/01-pulse/model.tcl")));
    EXPECT_EQ(test::pythonCompileProblem(f.dir.file("suite/01-pulse/model.py")), "");

    r = f.suite({"--language", "python", "--python", python, "--slurm"});
    // Status 0 although the suite holds the sweep: with --slurm the script is only written, so no
    // record can fail.
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string script = test::readBytes(f.dir.file("suite/suite.sbatch"));
    // A KAVRIN_OPENSEESPY set where the job runs goes before the path given here, which is only
    // the fallback.
    EXPECT_NE(script.find("python=${KAVRIN_OPENSEESPY:-'" + python + "'}\n"), std::string::npos)
        << script;
    EXPECT_NE(script.find("\"$python\" -u model.py > opensees.log 2>&1\n"), std::string::npos);
}

TEST(CliSuite, SlurmWritesTheJobArrayInsteadOfRunning) {
    Fixture f;
    const test::ProcessResult r =
        f.suite({"--slurm", "--max-tasks", "2", "--time", "0:20:00", "--mem", "1G"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string script = test::readBytes(f.dir.file("suite/suite.sbatch"));
    // Three records with at most two at a time: tasks 1 to 3, and %2 as the limit.
    EXPECT_NE(script.find("#SBATCH --array=1-3%2\n"), std::string::npos);
    EXPECT_NE(script.find("'02-sweep'"), std::string::npos);
    EXPECT_FALSE(fs::exists(f.dir.file("suite/01-pulse/opensees.log")));
    EXPECT_NE(r.out.find("sbatch suite.sbatch"), std::string::npos) << r.out;
    // The output also gives the command that collects the results once the array has run, with the
    // model and the folder already filled in.
    EXPECT_NE(r.out.find("kavrin-cli drift " + kFrame + " --results " + f.dir.file("suite")),
              std::string::npos)
        << r.out;

    // Before any task ran there is nothing to collect.
    const test::ProcessResult drift =
        runCli({"drift", kFrame, "--results", f.dir.file("suite"), "-o", f.dir.file("d.csv")});
    // Unlike a suite with some clean records, one with none has no statistics to give, so the
    // command fails and states the condition of each record.
    EXPECT_EQ(drift.status, 1);
    EXPECT_EQ(drift.err, "kavrin-cli: no record of the suite in " + f.dir.file("suite") +
                             " has finished cleanly yet (3 records): 01-pulse: not run yet; "
                             "02-sweep: not run yet; 03-pulse: not run yet\n");
}

TEST(CliSuite, MistakesAreOneLine) {
    Fixture f;
    // The whole standard error is compared, so a second line or an extra warning would fail the
    // case too. Records 1 and 3 of the third case are the same although written differently:
    // without a direction a record acts in direction 1, so :9810 and :9810:1 agree.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"suite", kFrame, "--record", kPulse, "-o", f.dir.file("s"), "--opensees", f.fake},
         "kavrin-cli: a suite runs time histories: ANA_TYPE must be 5 (Time History Analysis) or "
         "6 (D+L+Time Hist Analysis), not 1\n"},
        {{"suite", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse + ":1:7", "-o",
          f.dir.file("s"), "--opensees", f.fake},
         "kavrin-cli: --record " + kPulse +
             ":1:7: the direction must be 1 (X), 2 (Y) or 3 (Z), not 7\n"},
        {{"suite", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse + ":9810", "--record", kSweep,
          "--record", kPulse + ":9810:1", "-o", f.dir.file("s"), "--opensees", f.fake},
         "kavrin-cli: records 1 and 3 are both " + kPulse +
             " with factor 9810 in direction 1: a record counts once in a suite's statistics\n"},
        {{"suite", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", f.dir.file("s"),
          "--opensees", f.dir.file("none")},
         "kavrin-cli: --opensees " + f.dir.file("none") +
             " is not a program that can be started\n"},
        {{"suite", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", f.dir.file("s"),
          "--jobs", "0"},
         "kavrin-cli: --jobs must be a whole number above 0, not '0'\n"},
        {{"suite", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", f.dir.file("s"),
          "--time", "1:00"},
         "kavrin-cli: --max-tasks, --time and --mem belong to --slurm\n"},
        // The job array's options are checked before any folder is written.
        {{"suite", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", f.dir.file("s"),
          "--slurm", "--mem", "lots"},
         "kavrin-cli: --mem must be a Slurm memory size such as 2G or 500M, not 'lots'\n"},
        {{"suite", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", f.dir.file("s"),
          "--slurm", "--time", "1::00"},
         "kavrin-cli: --time must be a Slurm time such as 30, 2:00:00 or 1-12:00:00, not "
         "'1::00'\n"},
        {{"suite", kFrame, "--record", kPulse},
         "kavrin-cli: usage: kavrin-cli suite MODEL|PROJECT --record FILE[:FACTOR[:DIRECTION]]... "
         "-o SUITE_FOLDER [--jobs N] [--all] [--opensees PATH] [--language tcl|python] "
         "[--python PATH] [--slurm [--max-tasks M] [--time T] "
         "[--mem SIZE]] [--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... [--shell-section "
         "NAME:NON_TY=VALUE]... [--material NAME:FIELD=VALUE]...\n"},
        {{"suite", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", f.dir.file("s"),
          "--language", "python", "--python", f.python2},
         "kavrin-cli: " + f.python2 +
             " is Python 2.7, and OpenSeesPy needs Python 3; nothing was run: install OpenSeesPy "
             "into a Python 3 (python3 -m pip install openseespy), or give another with --python "
             "PATH or KAVRIN_OPENSEESPY\n"},
        {{"drift", kFrame, "--results", test::fixturePath("tower/time-history"), "-o",
          f.dir.file("d.csv"), "--direction", "3"},
         "kavrin-cli: --direction must be 1 (X) or 2 (Y), not '3'\n"},
        {{"drift", kFrame, "--results", test::fixturePath("tower/time-history"), "-o",
          f.dir.file("d.csv"), "--limit", "1e308"},
         "kavrin-cli: --limit must be a drift ratio in % from 0 to 100, not '1e308'\n"},
    };
    for (const Case& c : cases) {
        const test::ProcessResult r = runCli(c.args);
        EXPECT_EQ(r.status, 1) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
    // The suite cases that name a folder all name this one, so it would exist if a single one of
    // them had written before checking.
    EXPECT_FALSE(fs::exists(f.dir.file("s")));
}

TEST(CliGenerate, AnAt2RecordIsCopiedBesideTheScript) {
    test::TempDir dir;
    // The script names the record without a path, so the converted copy has to lie in the folder
    // of the script for OpenSees to find it there.
    const test::ProcessResult r =
        runCli({"generate", kFrame, "-o", dir.file("frame.tcl"), "--set", "ANA_TYPE=5", "--set",
                "GM_FILE=" + kPulse, "--set", "GM_FACTOR=9810"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string script = test::readBytes(dir.file("frame.tcl"));
    EXPECT_NE(script.find("set iGMfile \"pulse.gm.txt\";\r\n"), std::string::npos);
    // Neither the number of steps nor the time step was given, so both come from the record: 150
    // values, 0.01 s apart.
    EXPECT_NE(script.find("analyze 150 0.01\r\n"), std::string::npos);
    EXPECT_TRUE(test::readBytes(dir.file("pulse.gm.txt")).starts_with("0\r\n0.046232\r\n"));

    // Given with it, the time step and the steps are the user's; a time step that is not the
    // record's is worth a word.
    const test::ProcessResult given =
        runCli({"generate", kFrame, "--set", "ANA_TYPE=5", "--set", "GM_FILE=" + kPulse, "--set",
                "GM_NSTEP=200", "--set", "GM_DT=0.02"});
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("analyze 200 0.02\r\n"), std::string::npos);
    // At 0.02 s a step the 150 values last 150 x 0.02 = 3 s, while 200 steps last 4 s, so the
    // final second has no ground motion. These are warnings only: the status stays 0 and the
    // script keeps the values given.
    EXPECT_EQ(given.err,
              "kavrin-cli: warning: GM_DT 0.02 s is not the time step 0.01 s of " + kPulse +
                  ": the record is played at another speed\n"
                  "kavrin-cli: warning: GM_NSTEP is 200 but " +
                  kPulse +
                  " has 150 values: OpenSees takes the ground acceleration as 0 after 3 s\n"
                  "kavrin-cli: warning: the script reads pulse.gm.txt, which only a script "
                  "saved into a file gets beside it\n");
}

}  // namespace
}  // namespace kavrin
