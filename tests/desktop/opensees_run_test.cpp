// Running OpenSees: where it is looked for, a run with a stand-in program that records its
// arguments and working folder, a missing OpenSees and several runs at once.
#include "run/opensees_run.h"
#include "desktop/main_window.h"
#include "gui_test_support.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace kavrin {
namespace {

namespace fs = std::filesystem;
using test::qtPath;
using test::ScriptedPrompts;

// A stand-in OpenSees: writes its working folder and its arguments (one a line) into files of
// the working folder, prints to both channels and ends with status 3.
const char* const kStandIn =
    "#!/bin/sh\n"
    "pwd -P > ran-in.txt\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > arguments.txt\n"
    "echo \"stand-in for OpenSees\"\n"
    "echo \"to the error channel\" >&2\n"
    "sleep \"${STAND_IN_SLEEP:-0}\"\n"
    "exit 3\n";

std::string installStandIn(const test::TempDir& dir, const std::string& relative) {
    std::string path = dir.write(relative, kStandIn);
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// Puts a program in each place that is searched, then takes the places away one by one, so that
// each row shows which place comes next.
TEST(LocateOpenSees, LooksAtTheLocatedProgramThenTheProgramFolderThenPath) {
    test::TempDir dir;
    std::string located = installStandIn(dir, "chosen/any name");
    std::string beside = installStandIn(dir, "app/OpenSees");
    std::string onPath = installStandIn(dir, "bin/OpenSees");
    fs::create_directories(dir.path() / "empty");
    installStandIn(dir, "bin2/opensees");  // another name: not taken
    const QString app = qtPath(dir.file("app")), empty = qtPath(dir.file("empty"));
    // The folder with the differently named file comes first, so the search has to pass over it
    // and go on to the second folder.
    const QString path = qtPath(dir.file("bin2")) + QDir::listSeparator() + qtPath(dir.file("bin"));

    struct Case {
        OpenSeesSearch search;
        std::string expected;
    };
    // Row by row: the located program wins over the two others; a located path that does not exist
    // falls back to the program folder; an empty program folder falls back to PATH; a PATH with
    // just the other name finds nothing.
    const Case cases[] = {
        {{qtPath(located), app, path}, located},
        {{qtPath(dir.file("chosen/gone")), app, path}, beside},
        {{QString(), empty, path}, onPath},
        {{QString(), empty, qtPath(dir.file("bin2"))}, ""},
    };
    for (const Case& c : cases) {
        OpenSeesLocation location = locateOpenSees(c.search);
        EXPECT_EQ(location.program, qtPath(c.expected)) << c.expected;
    }
    // The same search as the last row. With no located program there are two entries: the full
    // path tried in the program folder, and one entry for PATH with its folders.
    OpenSeesLocation missing = locateOpenSees({QString(), empty, qtPath(dir.file("bin2"))});
    EXPECT_EQ(missing.lookedAt,
              QStringList({empty + "/OpenSees",
                           "OpenSees in the folders of PATH (" + qtPath(dir.file("bin2")) + ")"}));
}

// The folder and file names hold blanks, an apostrophe, a semicolon and double quotes, which a
// shell would split or interpret. The run works only if the paths reach the process unchanged.
TEST(RunOpenSees, StartsTheProgramOnTheScriptInTheScriptsFolder) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    installStandIn(dir, "my app's folder/OpenSees");
    std::string script = dir.write("my scripts; \"run\" here/pushover one.tcl", "wipe\r\n");
    window.setProgramFolder(qtPath(dir.file("my app's folder")));
    // Sets the search path explicitly, so that the result rests on the program folder and not on
    // what is installed on the machine.
    window.setOpenSeesSearchPath(QString());

    // The answer for the file dialog that the command opens to ask for the script.
    prompts.openAnswers = {qtPath(script)};
    window.action("RunOpenSees")->trigger();
    EXPECT_EQ(prompts.openFilters, QStringList({"OpenSees script (*.tcl *.py)"}));
    // An ASSERT, because first() needs a list that is not empty.
    ASSERT_EQ(window.openSeesRuns().size(), 1);
    OpenSeesRunWindow* run = window.openSeesRuns().first();
    EXPECT_EQ(run->windowTitle(), QStringLiteral("OpenSees Run"));
    EXPECT_TRUE(run->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return !run->isRunning(); }));

    fs::path folder = fs::path(script).parent_path();
    EXPECT_EQ(test::readBytes((folder / "arguments.txt").string()), script + "\n");
    // The result windows look for the recorder files where OpenSees ran.
    EXPECT_EQ(window.scriptFolder().path, qtPath(folder.string()));
    EXPECT_EQ(test::readBytes((folder / "ran-in.txt").string()),
              fs::canonical(folder).string() + "\n");

    QString log = run->log()->toPlainText();
    // The lines come from three sources: the header the window writes, both output channels of the
    // program, and the closing line with the exit status.
    const QString expected[] = {
        "Command: " +
            commandLineText(qtPath(dir.file("my app's folder/OpenSees")), {qtPath(script)}),
        "Working folder: " + qtPath(folder.string()),
        "stand-in for OpenSees",
        "to the error channel",
        "OpenSees ended with exit status 3 and reported 1 problem.",
    };
    for (const QString& line : expected)
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
    EXPECT_TRUE(prompts.errors.isEmpty());
}

// Runs the stand-in SCRIPT as OpenSees on a script in DIR and waits for it to end.
OpenSeesRunWindow* runStandIn(MainWindow& window, const test::TempDir& dir,
                              const std::string& standIn) {
    // Written where the program folder search looks, under the name it looks for, so no question
    // is asked.
    std::string program = dir.write("app/OpenSees", standIn);
    fs::permissions(program, fs::perms::owner_all);
    window.setProgramFolder(qtPath(dir.file("app")));
    window.setOpenSeesSearchPath(QString());
    OpenSeesRunWindow* run = window.runOpenSees(qtPath(dir.write("model/run.tcl", "wipe\r\n")));
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. The null test
    // comes first so that a run that did not start is not dereferenced; callers check the returned
    // pointer themselves.
    EXPECT_TRUE(run && test::waitUntil([&] { return !run->isRunning(); }));
    return run;
}

TEST(RunOpenSees, ARunThatReportedProblemsLooksFailedEvenWithStatusZero) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    OpenSeesRunWindow* run =
        runStandIn(window, dir,
                   "#!/bin/sh\n"
                   "echo gravity\n"
                   "echo 'WARNING integrator DisplacementControl node 1 dof 1 - Node does not "
                   "exist'\n"
                   "echo 'WARNING: analysis .. StaticAnalysis already exists => wipeAnalysis "
                   "not invoked, problems may arise'\n"
                   "echo 'StaticAnalysis::analyze() - the Algorithm failed at step: 0' >&2\n"
                   "printf 'OpenSees > analyze failed, returned: -3 error flag'\n"
                   "exit 0\n");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->heading()->text(),
              QStringLiteral("OpenSees ended with exit status 0 and reported 3 problems."));
    // A coloured heading marks the failure; a clean run leaves the style sheet empty, as the next
    // test checks.
    EXPECT_TRUE(run->heading()->styleSheet().contains("color"));
    ASSERT_EQ(run->problemLines().size(), 3);
    // One highlighted selection in the log for each problem line.
    EXPECT_EQ(run->log()->extraSelections().size(), 3);
    QTextDocument* log = run->log()->document();
    // Problem lines are stored as block numbers of the log's document, which is why they can be
    // looked up there directly.
    EXPECT_TRUE(log->findBlockByNumber(run->problemLines()[0]).text().startsWith("WARNING integ"));
    EXPECT_TRUE(log->findBlockByNumber(run->problemLines()[2]).text().startsWith("OpenSees >"));

    EXPECT_TRUE(run->firstProblemButton()->isEnabled());
    // Puts the cursor at the end first, so that finding it on the first problem afterwards can
    // only come from the button.
    run->log()->moveCursor(QTextCursor::End);
    run->firstProblemButton()->click();
    EXPECT_EQ(run->log()->textCursor().blockNumber(), run->problemLines()[0]);
}

TEST(RunOpenSees, ACleanRunSaysHowLongItTookAndWhatItWrote) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    dir.write("model/GMX.txt", "0.1\n");  // there before the run: not counted
    // The word errors goes to /dev/null and does not reach the log. The three files written next
    // are the ones to be counted; GMX.txt, already there, would make four.
    OpenSeesRunWindow* run = runStandIn(window, dir,
                                        "#!/bin/sh\n"
                                        "echo 'errors: none' > /dev/null\n"
                                        "echo 1 > node0.out\n"
                                        "echo 2 > node1.out\n"
                                        "echo 3 > Periods.txt\n"
                                        "exit 0\n");
    ASSERT_TRUE(run);
    const QString heading = run->heading()->text();
    // The duration differs from run to run, so a pattern is matched: digits, a point and one
    // decimal, as in 0.1 s.
    EXPECT_TRUE(QRegularExpression("^OpenSees ended with exit status 0 after \\d+\\.\\d s; 3 "
                                   "recorder files appeared beside the script\\.$")
                    .match(heading)
                    .hasMatch())
        << heading.toStdString();
    EXPECT_TRUE(run->heading()->styleSheet().isEmpty());
    // With no problem lines there is nothing to jump to, so the button is off.
    EXPECT_FALSE(run->firstProblemButton()->isEnabled());
    EXPECT_TRUE(run->problemLines().isEmpty());
}

// A time history says which damping it runs with, as its script writes it.
TEST(RunOpenSees, ATimeHistorySaysItsDamping) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    std::string program = dir.write("app/OpenSees", "#!/bin/sh\nexit 0\n");
    fs::permissions(program, fs::perms::owner_all);
    window.setProgramFolder(qtPath(dir.file("app")));
    window.setOpenSeesSearchPath(QString());
    // The message is built from the script's text: xDamp 0.03 gives 3 %, nEigenI and nEigenJ give
    // modes 1 and 3, and $betaKinit as the third rayleigh factor, with zeros around it, puts the
    // stiffness part on the initial stiffness.
    const std::string script = dir.write(
        "model/th.tcl", " \r\nset xDamp 0.03;\r\nset nEigenI 1;\r\nset nEigenJ 3;\r\n"
                        "rayleigh $alphaM 0 $betaKinit 0  \r\n");
    OpenSeesRunWindow* run = window.runOpenSees(qtPath(script));
    ASSERT_TRUE(run && test::waitUntil([&] { return !run->isRunning(); }));
    // The line ends at both sides of the expected text require it to stand as a line of its own.
    EXPECT_TRUE(run->log()->toPlainText().contains(
        "\nDamping: Rayleigh, 3 % of critical at modes 1 and 3, its stiffness part on the initial "
        "stiffness\n"))
        << run->log()->toPlainText().toStdString();

    // A script without damping settings gets no damping line at all, not one that says zero.
    OpenSeesRunWindow* plain = window.runOpenSees(qtPath(dir.write("model/run.tcl", "wipe\r\n")));
    ASSERT_TRUE(plain && test::waitUntil([&] { return !plain->isRunning(); }));
    EXPECT_FALSE(plain->log()->toPlainText().contains("Damping:"));
}

TEST(RunOpenSees, CommandLineQuotesPathsWithBlanksAndQuotes) {
    // A path with blanks is put in double quotes, and the quotes inside it get a backslash: "one"
    // becomes \"one\". The plain program path in front stays as it is.
    EXPECT_EQ(commandLineText("/opt/OpenSees", {"/home/me/my scripts/run \"one\".tcl"}),
              QStringLiteral("/opt/OpenSees \"/home/me/my scripts/run \\\"one\\\".tcl\""));
    EXPECT_EQ(commandLineText("/opt/OpenSees", {"/home/me/run.tcl"}),
              QStringLiteral("/opt/OpenSees /home/me/run.tcl"));
}

TEST(RunOpenSees, MissingOpenSeesSaysWhereItLookedAndStartsNothing) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    // Both searched folders exist but hold no program, so the search fails because nothing is in
    // them.
    fs::create_directories(dir.path() / "app");
    fs::create_directories(dir.path() / "bin");
    std::string script = dir.write("run.tcl", "wipe\r\n");
    window.setProgramFolder(qtPath(dir.file("app")));
    window.setOpenSeesSearchPath(qtPath(dir.file("bin")));

    prompts.openAnswers = {qtPath(script)};
    window.action("RunOpenSees")->trigger();  // the question is dismissed
    // The whole list is compared, so exactly one question was asked, and it names both places
    // searched. No choice is queued, which dismisses it.
    EXPECT_EQ(
        prompts.questions,
        QStringList({"OpenSees not found: install it or locate it.\nNothing was started. "
                     "Looked for:\n  " +
                     qtPath(dir.file("app")) + "/OpenSees\n  OpenSees in the folders of PATH (" +
                     qtPath(dir.file("bin")) + ")"}));
    // A dismissed question leaves no run window behind.
    EXPECT_TRUE(window.openSeesRuns().isEmpty());
    EXPECT_FALSE(fs::exists(dir.path() / "ran-in.txt"));

    // Cancelling the script dialog asks nothing and starts nothing.
    window.action("RunOpenSees")->trigger();
    // The first call used up the only file answer, so the second dialog counts as cancelled, and
    // the number of questions stays at one.
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_TRUE(window.openSeesRuns().isEmpty());
}

TEST(RunOpenSees, LocatedProgramIsUsedForTheRestOfTheRun) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    fs::create_directories(dir.path() / "app");
    // Neither its folder nor its name is one that the search tries, so it can be reached only by
    // locating it.
    std::string program = installStandIn(dir, "tools/OpenSees 3.8");
    std::string script = dir.write("run.tcl", "wipe\r\n");
    window.setProgramFolder(qtPath(dir.file("app")));
    window.setOpenSeesSearchPath(QString());

    prompts.choices = {0};  // "Locate OpenSees..."
    // Used up in order: the script for the first run, the program for the question that follows,
    // the script for the second run.
    prompts.openAnswers = {qtPath(script), qtPath(program), qtPath(script)};
    window.action("RunOpenSees")->trigger();
    window.action("RunOpenSees")->trigger();
    // Two runs but one question: the second run takes the program located during the first.
    EXPECT_EQ(prompts.questions.size(), 1);
    ASSERT_EQ(window.openSeesRuns().size(), 2);
    for (OpenSeesRunWindow* run : window.openSeesRuns()) {
        ASSERT_TRUE(test::waitUntil([&] { return !run->isRunning(); }));
        EXPECT_EQ(run->process().program(), qtPath(program));
    }

    // A file that cannot be started is refused.
    std::string text = dir.write("notes.txt", "not a program");
    window.setProgramFolder(qtPath(dir.file("app")));
    // A second window knows nothing of the program located in the first, so it has to ask again.
    // It shares the prompts, whose lists are therefore set anew below.
    MainWindow fresh(prompts);
    fresh.setProgramFolder(qtPath(dir.file("app")));
    fresh.setOpenSeesSearchPath(QString());
    prompts.choices = {0};
    prompts.openAnswers = {qtPath(text)};
    // The file has no execute permission. The refusal comes before a run window is made, so the
    // result is null.
    EXPECT_EQ(fresh.runOpenSees(qtPath(script)), nullptr);
    // Comparing the whole list also shows that the two runs above reported no error.
    EXPECT_EQ(prompts.errors,
              QStringList({qtPath(text) + " is not a program that can be started."}));
}

TEST(RunOpenSees, SeveralRunsGoOnAtOnceAndQuittingAsksFirst) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    installStandIn(dir, "app/OpenSees");
    window.setProgramFolder(qtPath(dir.file("app")));
    window.setOpenSeesSearchPath(QString());
    qputenv("STAND_IN_SLEEP", "3");  // long enough to be caught running on a busy machine
    OpenSeesRunWindow* first = window.runOpenSees(qtPath(dir.write("a/run.tcl", "")));
    OpenSeesRunWindow* second = window.runOpenSees(qtPath(dir.write("b/run.tcl", "")));
    qunsetenv("STAND_IN_SLEEP");
    ASSERT_TRUE(first && second);
    // Waits for Running in both, not just Starting, so that the question about quitting is asked
    // with two live programs to count.
    ASSERT_TRUE(test::waitUntil([&] {
        return first->process().state() == QProcess::Running &&
               second->process().state() == QProcess::Running;
    }));

    window.show();
    // close() returns false when the window refuses to close, as it does here with two runs going
    // and no choice queued.
    EXPECT_FALSE(window.close());  // the question is dismissed: the window stays
    ASSERT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(prompts.questions[0],
              QStringLiteral("2 runs of OpenSees are still going. Quitting Kavrin stops them."));
    EXPECT_TRUE(window.isVisible());

    // Closing a run's window while it runs only hides it; its end shows it again.
    first->close();
    EXPECT_TRUE(first->isRunning());
    // The first run goes on while its window is hidden; hiding does not stop the program.
    ASSERT_TRUE(test::waitUntil([&] { return !first->isRunning(); }));
    EXPECT_TRUE(first->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return !second->isRunning(); }));
    EXPECT_TRUE(second->log()->toPlainText().contains("OpenSees ended with exit status 3"));
    // With no run left the window closes without asking, so the number of questions checked below
    // is still one.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(prompts.questions.size(), 1);
}

TEST(RunOpenSees, OpenSeesCanBeLocatedAgainAtAnyTime) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    std::string first = installStandIn(dir, "old/OpenSees");
    std::string second = installStandIn(dir, "new/OpenSees-3.8");
    std::string script = dir.write("run.tcl", "wipe\r\n");
    // The search alone would find this older program; the test shows that a located one goes
    // before it.
    window.setProgramFolder(qtPath(dir.file("old")));  // found without asking
    window.setOpenSeesSearchPath(QString());

    QAction* locate = window.action("LocateOpenSees");
    ASSERT_NE(locate, nullptr);
    EXPECT_TRUE(locate->isEnabled());
    // The command opens a file dialog and takes its answer as the program for the following runs.
    prompts.openAnswers = {qtPath(second)};
    locate->trigger();
    OpenSeesRunWindow* run = window.runOpenSees(qtPath(script));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->process().program(), qtPath(second));
    // Waits for the end, so that the program is no longer going when the next step, or the end of
    // the test, comes.
    ASSERT_TRUE(test::waitUntil([&] { return !run->isRunning(); }));

    // Cancelled: the program located before stays; a file that cannot be started is refused.
    locate->trigger();
    // The cancelled dialog used no answer; this one picks a file without execute permission.
    prompts.openAnswers = {qtPath(dir.write("notes.txt", "not a program"))};
    locate->trigger();
    EXPECT_EQ(prompts.errors, QStringList({qtPath(dir.file("notes.txt")) +
                                           " is not a program that can be started."}));
    // After a cancel and a refusal the choice must be unchanged: neither cleared nor replaced by
    // the bad file.
    run = window.runOpenSees(qtPath(script));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->process().program(), qtPath(second));
    ASSERT_TRUE(test::waitUntil([&] { return !run->isRunning(); }));
}

TEST(RunOpenSees, AClosedRunWindowCanBeShownAgainAndAnnouncesTheEnd) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    window.show();
    test::TempDir dir;
    installStandIn(dir, "app/OpenSees");
    window.setProgramFolder(qtPath(dir.file("app")));
    window.setOpenSeesSearchPath(QString());
    QAction* show = window.action("ShowOpenSeesRuns");
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->isEnabled());  // nothing ran yet

    qputenv("STAND_IN_SLEEP", "3");
    OpenSeesRunWindow* run = window.runOpenSees(qtPath(dir.write("run.tcl", "")));
    qunsetenv("STAND_IN_SLEEP");
    ASSERT_NE(run, nullptr);
    // A QPointer turns null when its object is deleted, so the test can see the window go without
    // touching a dangling pointer.
    QPointer<OpenSeesRunWindow> kept = run;
    run->close();
    EXPECT_FALSE(run->isVisible());
    EXPECT_TRUE(run->isRunning());
    // The command is on as soon as there is a run window, hidden or not.
    EXPECT_TRUE(show->isEnabled());
    show->trigger();  // the way back to its log and its Stop button
    EXPECT_TRUE(run->isVisible());

    // Closed again while it runs: the end brings it back, with how it ended.
    run->close();
    // The null test stands first: had the window been deleted on closing, calling isRunning() on
    // it would be undefined.
    ASSERT_TRUE(test::waitUntil([&] { return kept.isNull() || !run->isRunning(); }));
    // While the run was going, closing must have hidden the window and not deleted it.
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(run->isVisible());
    EXPECT_TRUE(run->heading()->text().contains("exit status 3"))
        << run->heading()->text().toStdString();

    // Closed after its end it goes, and there is nothing left to show.
    run->close();
    // The deletion need not have happened when close() returns, so it is waited for. From here on
    // run must not be used.
    ASSERT_TRUE(test::waitUntil([&] { return kept.isNull(); }));
    EXPECT_FALSE(show->isEnabled());
}

// --- Python scripts, run in a Python with OpenSeesPy.

// The stand-in's run, for a fake Python given "-u SCRIPT".
const std::string kPythonRun =
    "pwd -P > ran-in.txt\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > arguments.txt\n"
    "echo 'analysis reached step 1 of 1'\n"
    "exit 0\n";

// Puts a Python on the search path and an OpenSees in the program folder; the .py ending of the
// script decides which of them is started.
TEST(RunOpenSees, APythonScriptRunsInThePythonOnThePath) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    // The fake Python answers the check for OpenSeesPy and, when given a script, runs the
    // recording body.
    const std::string python =
        test::writeFakePython(dir, "bin/python3", test::FakePython::WithOpenSeesPy, kPythonRun);
    installStandIn(dir, "app/OpenSees");  // not for a Python script
    window.setProgramFolder(qtPath(dir.file("app")));
    window.setOpenSeesSearchPath(qtPath(dir.file("bin")));
    const std::string script = dir.write("my scripts/model.py", "import openseespy.opensees as ops\r\n");

    prompts.openAnswers = {qtPath(script)};
    window.action("RunOpenSees")->trigger();
    ASSERT_EQ(window.openSeesRuns().size(), 1);
    OpenSeesRunWindow* run = window.openSeesRuns().first();
    ASSERT_TRUE(test::waitUntil([&] { return !run->isRunning(); }));
    EXPECT_EQ(run->process().program(), qtPath(python));
    const fs::path folder = fs::path(script).parent_path();
    // Two arguments where a Tcl script has one. Python's -u turns off output buffering, so lines
    // reach the log as they are printed.
    EXPECT_EQ(test::readBytes((folder / "arguments.txt").string()), "-u\n" + script + "\n");
    const QString log = run->log()->toPlainText();
    EXPECT_TRUE(log.contains("Command: " + commandLineText(qtPath(python), {"-u", qtPath(script)})))
        << log.toStdString();
    EXPECT_TRUE(log.contains("analysis reached step 1 of 1"));
    // Just the beginning is compared, because the duration that follows varies.
    EXPECT_TRUE(run->heading()->text().startsWith("OpenSees ended with exit status 0 after "))
        << run->heading()->text().toStdString();
    // The Python was found on the search path, so nothing had to be asked.
    EXPECT_TRUE(prompts.questions.isEmpty());
}

// A Python that has no OpenSeesPy, or is Python 2, is not started on the script: the run window
// says which and how to choose another.
TEST(RunOpenSees, APythonThatCannotRunOpenSeesPyRunsNothing) {
    // Each row pairs a kind of fake Python with the part of the heading that differs; the path
    // before it and the advice after it are the same for both.
    const std::pair<test::FakePython, std::string> cases[] = {
        {test::FakePython::WithoutOpenSeesPy,
         " (Python 3.11) has no OpenSeesPy: import openseespy.opensees fails with "
         "ModuleNotFoundError: No module named 'openseespy'"},
        {test::FakePython::Python2, " is Python 2.7, and OpenSeesPy needs Python 3"},
    };
    for (const auto& [kind, problem] : cases) {
        // New prompts, window and folder for each case, so that no located program and no written
        // file carries over.
        ScriptedPrompts prompts;
        MainWindow window(prompts);
        test::TempDir dir;
        const std::string python = test::writeFakePython(dir, "bin/python3", kind, kPythonRun);
        window.setOpenSeesSearchPath(qtPath(dir.file("bin")));
        const std::string script = dir.write("model.py", "");
        OpenSeesRunWindow* run = window.runOpenSees(qtPath(script));
        // A Python that was found but cannot be used still gets a run window, which carries the
        // message. When no Python is found at all, the result is null, as in the next test.
        ASSERT_NE(run, nullptr);
        // The heading has its final text only once the run window no longer counts as running.
        ASSERT_TRUE(test::waitUntil([&] { return !run->isRunning(); }));
        EXPECT_EQ(run->heading()->text(),
                  qtPath(python) + QString::fromStdString(problem) +
                      ". Nothing was run: install OpenSeesPy into a Python 3 (python3 -m pip "
                      "install openseespy), or choose another Python with Gen_tcl > Locate "
                      "Python...");
        // The recording body would have left this file beside the script, so its absence shows
        // that the script was not run.
        EXPECT_FALSE(fs::exists(dir.file("arguments.txt")));
        EXPECT_EQ(run->process().state(), QProcess::NotRunning);
    }
}

TEST(RunOpenSees, MissingPythonSaysWhereItLookedAndCanBeLocated) {
    ScriptedPrompts prompts;
    MainWindow window(prompts);
    test::TempDir dir;
    fs::create_directories(dir.path() / "bin");
    // An OpenSees in the searched folder does not help a Python script; it is there for the Tcl
    // script at the end of the test.
    installStandIn(dir, "bin/OpenSees");
    // The file name py3 and its folder are both outside the search, so this Python has to be
    // located by hand.
    const std::string python =
        test::writeFakePython(dir, "tools/py3", test::FakePython::WithOpenSeesPy, kPythonRun);
    window.setOpenSeesSearchPath(qtPath(dir.file("bin")));
    const std::string script = dir.write("model.py", "");

    // Null, with no run window: there is no program whose output could be shown.
    EXPECT_EQ(window.runOpenSees(qtPath(script)), nullptr);  // the question is dismissed
    EXPECT_EQ(prompts.questions,
              QStringList({"Python not found: install Python 3 with OpenSeesPy (python3 -m pip "
                           "install openseespy) or locate it.\nNothing was started. Looked "
                           "for:\n  python3 or python in the folders of PATH (" +
                           qtPath(dir.file("bin")) + ")"}));
    EXPECT_FALSE(fs::exists(dir.file("arguments.txt")));

    // The same call again, now with an answer to the question and a file for the dialog it opens.
    prompts.choices = {0};  // "Locate Python..."
    prompts.openAnswers = {qtPath(python)};
    OpenSeesRunWindow* run = window.runOpenSees(qtPath(script));
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !run->isRunning(); }));
    EXPECT_EQ(run->process().program(), qtPath(python));
    // Missing after the dismissed question and present now, so the file comes from this run.
    EXPECT_TRUE(fs::exists(dir.file("arguments.txt")));

    // Located at any time, for the rest of the session; a Tcl script still runs in OpenSees.
    const std::string other =
        test::writeFakePython(dir, "other/python", test::FakePython::WithOpenSeesPy, kPythonRun);
    // Given to the menu command, which asks for a file directly; this Python then replaces the one
    // located through the question.
    prompts.openAnswers = {qtPath(other)};
    window.action("LocatePython")->trigger();
    run = window.runOpenSees(qtPath(script));
    ASSERT_TRUE(run && test::waitUntil([&] { return !run->isRunning(); }));
    EXPECT_EQ(run->process().program(), qtPath(other));
    run = window.runOpenSees(qtPath(dir.write("run.tcl", "wipe\r\n")));
    ASSERT_TRUE(run && test::waitUntil([&] { return !run->isRunning(); }));
    // The located Python is kept apart from the program for Tcl scripts, which is still found by
    // the search.
    EXPECT_EQ(run->process().program(), qtPath(dir.file("bin/OpenSees")));
    // The dismissed question and the answered one; locating from the menu and the two later runs
    // added none.
    EXPECT_EQ(prompts.questions.size(), 2);
}

}  // namespace
}  // namespace kavrin
