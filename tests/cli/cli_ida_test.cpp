// kavrin-cli ida and spectrum without OpenSees: the options they refuse, each with its message,
// an IDA folder of another model, outputs that would replace inputs, the Slurm job array, an IDA
// stopped by a signal and a second IDA in a folder where one runs, and spectra as CSV.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace kavrin {
namespace {

using test::runCli;

// The file names matter below: messages quote frame3.s2k and pulse.AT2, and the run folders of
// this record start with 01-pulse.
const std::string kFrame = test::fixturePath("frame3/frame3.s2k");
const std::string kPulse = test::fixturePath("frame3/pulse.AT2");

// Each case adds its options to one valid base command, so the refusal can only come from what the
// case adds.
TEST(CliIda, BadInputIsRefusedWithWhatAndWhere) {
    test::TempDir dir;
    const std::string out = dir.file("ida");
    // ANA_TYPE=5 is set here because the frame's own type, 1, would be refused for itself, as the
    // last check of this test shows. /bin/true ends at once, so no real analysis could start if a
    // case got past the checks.
    const std::vector<std::string> base = {"ida", kFrame, "--set",      "ANA_TYPE=5",
                                           "-o",  out,    "--opensees", "/bin/true"};
    // The message stands without the "kavrin-cli: " in front and the line end behind, which the
    // loop adds.
    struct Case {
        std::vector<std::string> extra;
        std::string message;
    } cases[] = {
        {{"--record", kPulse, "--levels", "0.2,0.1"},
         "--levels must increase: 0.1 comes after 0.2"},
        {{"--record", kPulse, "--levels", "0,0.1"}, "--levels must be above 0 g, not 0"},
        {{"--record", kPulse, "--levels", "0.1", "--period", "0"},
         "--period must be above 0 s, not '0'"},
        {{"--record", kPulse, "--levels", "0.1", "--collapse-drift", "0"},
         "--collapse-drift must be above 0 % and at most 100 %, not 0"},
        {{"--record", kPulse + ":gal", "--levels", "0.1"},
         "unknown unit 'gal' of the record pulse.AT2: give g, m/s2, cm/s2, mm/s2, in/s2 or ft/s2"},
        {{"--record", kPulse}, "an IDA takes either --levels LIST or --hunt, not neither"},
        {{"--record", kPulse, "--levels", "0.1", "--hunt"},
         "an IDA takes either --levels LIST or --hunt, not both"},
        {{"--record", kPulse, "--levels", "0.1", "--runs", "4"},
         "--runs, --first and --step belong to --hunt"},
        {{"--record", kPulse, "--hunt", "--runs", "0"},
         "--runs must be a whole number above 0, not '0'"},
        {{"--record", kPulse, "--levels", "0.1", "--im", "pgv"},
         "--im must be sa (Sa at the first period) or pga, not 'pgv'"},
    };
    for (const Case& c : cases) {
        // A fresh copy for every case, so that options of one case don't reach the next.
        std::vector<std::string> args = base;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const test::ProcessResult r = runCli(args);
        EXPECT_EQ(r.status, 1) << c.message;
        // All of standard error is compared, so an extra warning or a second error line fails the
        // case too.
        EXPECT_EQ(r.err, "kavrin-cli: " + c.message + "\n");
        // The refusal must come before the output folder is made. The cases share this folder, so
        // one left behind by an early case would also fail the later ones.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
    }
    // The analysis an IDA runs is a time history.
    const test::ProcessResult r = runCli({"ida", kFrame, "--record", kPulse, "-o", out, "--levels",
                                          "0.1", "--opensees", "/bin/true"});
    // This command leaves out --set ANA_TYPE=5, so the type that the model brings, 1, is the one
    // named in the message.
    EXPECT_EQ(r.err,
              "kavrin-cli: an IDA runs time histories: ANA_TYPE must be 5 (Time History "
              "Analysis) or 6 (D+L+Time Hist Analysis), not 1\n");
}

// Two IDAs go to the same folder. The first writes ida.txt, the second has a moved joint and must
// be refused with ida.txt left as it was.
TEST(CliIda, FolderOfAnotherModelIsRefused) {
    test::TempDir dir;
    const std::string out = dir.file("ida");
    // The Slurm array needs no OpenSees when the period is given: it writes the runs' folders.
    test::ProcessResult r =
        runCli({"ida", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", out, "--levels",
                "0.1,0.2", "--period", "0.5", "--slurm", "--time", "0:10:00"});
    // An assertion and not an expectation, since the checks that follow read files this run has to
    // write.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string sbatch = test::readBytes(out + "/ida.sbatch");
    // One record at two levels makes two runs, and the tasks of the array count from 1. The list
    // of folders must keep the order of the levels, because a task finds its run by its place.
    EXPECT_NE(sbatch.find("#SBATCH --array=1-2\n"), std::string::npos) << sbatch;
    EXPECT_NE(sbatch.find("  '01-pulse/0.1g'\n  '01-pulse/0.2g'\n"), std::string::npos) << sbatch;
    EXPECT_TRUE(std::filesystem::exists(out + "/01-pulse/0.2g/model.tcl"));
    // Read before the second IDA, to compare with what is there after the refusal.
    const std::string manifest = test::readBytes(out + "/ida.txt");

    // The same frame with its roof's corner moved: another model.
    std::string shifted = test::readBytes(kFrame);
    // The replaced text is 20 characters long. If the fixture no longer held it, find would return
    // npos and replace would throw, so the test can't go on with an unchanged model by mistake.
    shifted.replace(shifted.find("X=6000  Y=0  Z=10400"), 20, "X=6100  Y=0  Z=10400");
    const std::string other = dir.write("other.s2k", shifted);
    r = runCli({"ida", other, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", out, "--levels",
                "0.1", "--period", "0.5", "--slurm"});
    EXPECT_EQ(r.status, 1);
    // The message is checked in two pieces, before and after the first digest, so that the test
    // doesn't depend on the digests' values.
    EXPECT_TRUE(r.err.starts_with("kavrin-cli: " + out +
                                  " holds the IDA of another model "
                                  "(frame3.s2k, digest "))
        << r.err;
    EXPECT_NE(r.err.find("); this one is other.s2k (digest "), std::string::npos) << r.err;
    EXPECT_EQ(test::readBytes(out + "/ida.txt"), manifest);
}

// Run from a project, the IDA names the project's model, as the suite and the IDA window do;
// its folder keeps the project to draw the results again.
TEST(CliIda, AnIdaOfAProjectNamesItsModel) {
    test::TempDir dir;
    const std::string out = dir.file("ida");
    const std::string project = dir.file("frame.kavrin");
    ASSERT_EQ(runCli({"project", kFrame, "-o", project}).status, 0);
    // The command gets only the project file, so the name frame3.s2k in the manifest has to come
    // from the project.
    test::ProcessResult r = runCli({"ida", project, "--set", "ANA_TYPE=5", "--record", kPulse, "-o",
                                    out, "--levels", "0.1", "--period", "0.5", "--slurm"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string manifest = test::readBytes(out + "/ida.txt");
    // The space before and the line end after tie the match to a whole name at the end of a line.
    // The next check wants a slash before frame.kavrin, so the project must be kept with a path
    // and not as a bare name.
    EXPECT_NE(manifest.find(" frame3.s2k\n"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("/frame.kavrin\n"), std::string::npos) << manifest;

    std::string shifted = test::readBytes(kFrame);
    shifted.replace(shifted.find("X=6000  Y=0  Z=10400"), 20, "X=6100  Y=0  Z=10400");
    r = runCli({"ida", dir.write("other.s2k", shifted), "--set", "ANA_TYPE=5", "--record", kPulse,
                "-o", out, "--levels", "0.1", "--period", "0.5", "--slurm"});
    EXPECT_EQ(r.status, 1);
    // The folder was made from frame.kavrin, yet the refusal names frame3.s2k, the model inside
    // the project.
    EXPECT_TRUE(r.err.starts_with("kavrin-cli: " + out +
                                  " holds the IDA of another model (frame3.s2k, digest "))
        << r.err;
}

// An IDA of Python scripts: model.py in every run folder, run by the Python of the tasks.
TEST(CliIda, PythonScriptsInTheSlurmArray) {
    test::TempDir dir;
    const std::string out = dir.file("ida");
    const test::ProcessResult r =
        runCli({"ida", kFrame, "--set", "ANA_TYPE=5", "--record", kPulse, "-o", out, "--levels",
                "0.1,0.2", "--period", "0.5", "--slurm", "--language", "python", "--python",
                "/opt/py/bin/python3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string sbatch = test::readBytes(out + "/ida.sbatch");
    // The shell's ${NAME:-default} takes KAVRIN_OPENSEESPY if it is set and not empty when the job
    // runs, and otherwise the path given to --python. The path need not exist on the machine that
    // writes the array.
    EXPECT_NE(sbatch.find("python=${KAVRIN_OPENSEESPY:-'/opt/py/bin/python3'}\n"),
              std::string::npos)
        << sbatch;
    // With -u Python doesn't buffer its output, so opensees.log grows while the run goes on and
    // keeps its last lines if the run is killed.
    EXPECT_NE(sbatch.find("\"$python\" -u model.py > opensees.log 2>&1\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out + "/01-pulse/0.2g/model.tcl"));
    EXPECT_EQ(test::pythonCompileProblem(out + "/01-pulse/0.2g/model.py"), "");
}

// An output can meet an input in two ways: both have the same path, or the output's path is a link
// to the input. Both must be noticed before anything is written.
TEST(CliIda, OutputsNeverReplaceInputs) {
    test::TempDir dir;
    const std::string out = dir.file("ida");
    // The folder a run would use is made beforehand: the record r.txt gives 01-r and the level 0.1
    // gives 0.1g. The link below needs it to exist.
    std::filesystem::create_directories(out + "/01-r/0.1g");
    // A record where the IDA writes its results; one where a run's copy of it goes (a link).
    const std::string inResults = dir.write("ida/ida.csv", "0 0.1 -0.1 0\n");
    const std::string record = dir.write("r.txt", "0 0.2 -0.2 0\n");
    // A relative link is resolved from the folder it lies in. From ida/01-r/0.1g three steps up
    // lead to the temporary folder, so writing to r.gm.txt would write through the link into
    // r.txt.
    std::filesystem::create_symlink("../../../r.txt", out + "/01-r/0.1g/r.gm.txt");
    // GM_DT is given because a plain record has no time step of its own; without it the command
    // could stop for that reason and not for the clash.
    const std::vector<std::string> base = {
        "ida", kFrame,     "--set", "ANA_TYPE=5", "--set", "GM_DT=0.01", "-o",
        out,   "--levels", "0.1",   "--period",   "0.5",   "--opensees", "/bin/true"};
    struct Case {
        std::string record, message;
    } cases[] = {
        {inResults, out + "/ida.csv is the record " + inResults +
                        ": an output never replaces its input; choose another file"},
        {record, out + "/01-r/0.1g/r.gm.txt is the record " + record +
                     ": an output never replaces its input; choose another file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = base;
        args.insert(args.end(), {"--record", c.record});
        const test::ProcessResult r = runCli(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "kavrin-cli: " + c.message + "\n");
    }
    // The message alone is not enough: the records must still hold their bytes after the refusals.
    EXPECT_EQ(test::readBytes(inResults), "0 0.1 -0.1 0\n");
    EXPECT_EQ(test::readBytes(record), "0 0.2 -0.2 0\n");
}

// Notes its process number, and sleeps in the runs of the slow record.
const char* const SLOW_OPENSEES =
    "#!/bin/bash\n"
    "echo $$ > opensees.pid\n"
    "case \"$PWD\" in *slow*) exec sleep 60;; esac\n"
    "echo '1.5 0 0 0 0 0 0 1 0 0 1 0 0 2 0 0 2 0 0 3 0 0 3 0 0' > node0.out\n";

struct RunFixture {
    test::TempDir dir;
    std::string fake, slow;
    RunFixture() {
        // The script notes $$ and then replaces itself with sleep by exec, which keeps the process
        // number. The number in opensees.pid is therefore that of the sleeping process itself and
        // not of a shell that waits for it.
        fake = dir.write("fake-opensees", SLOW_OPENSEES);
        std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
        slow = dir.write("slow.AT2", test::readBytes(kPulse));
    }
    // Two levels and --jobs 2 let both runs be under way together, which the stop test needs: it
    // waits for both numbers before it sends the signal.
    std::vector<std::string> args(const std::string& record) const {
        return {"ida",           kFrame,     "--set",   "ANA_TYPE=5", "--record", record,   "-o",
                dir.file("ida"), "--levels", "0.1,0.2", "--period",   "0.5",      "--jobs", "2",
                "--opensees",    fake};
    }
    // The process number the stand-in of the run in FOLDER noted, once it runs.
    int runningPid(const std::string& folder) const {
        const std::string path = dir.file("ida/" + folder + "/opensees.pid");
        // Up to 1000 looks with 10 ms between them, so about ten seconds before the wait gives up
        // with -1.
        for (int k = 0; k < 1000; ++k, usleep(10000)) {
            const std::string text = test::readBytes(path);
            // The file can be seen while echo has yet to fill it. The line end comes last, so a
            // text that ends with it holds the whole number.
            if (!text.empty() && text.back() == '\n') return std::stoi(text);
        }
        return -1;
    }
};

// Stopping the command must end its runs, mark them as cancelled and then end the command by the
// same signal.
TEST(CliIda, AStoppedIdaStopsEveryRun) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        RunFixture f;
        test::StartedProcess ida(test::cliPath(), f.args(f.slow));
        // Both runs must have started before the signal is sent, or a run that never began would
        // pass as one that was stopped.
        const int low = f.runningPid("01-slow/0.1g"), high = f.runningPid("01-slow/0.2g");
        ASSERT_GT(low, 0);
        ASSERT_GT(high, 0);
        kill(ida.pid(), signal);
        const int status = ida.wait();
        // WIFSIGNALED holds only if the signal itself ended the process. An ordinary exit with an
        // error code would fail here, and a calling shell could not tell it from a failed IDA.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_FALSE(test::processExists(low));
        EXPECT_FALSE(test::processExists(high));
        for (const char* run :
             {"ida/01-slow/0.1g/exit-status.txt", "ida/01-slow/0.2g/exit-status.txt"})
            EXPECT_EQ(test::readBytes(f.dir.file(run)), "cancelled\n") << run;
    }
}

TEST(CliIda, ASecondIdaInTheFolderIsRefusedWhileOneRuns) {
    RunFixture f;
    auto ida = std::make_unique<test::StartedProcess>(test::cliPath(), f.args(f.slow));
    // The second command may start only once a run of the first is going; started earlier, it
    // could be the one that gets the folder.
    ASSERT_GT(f.runningPid("01-slow/0.1g"), 0);
    const test::ProcessResult second = runCli(f.args(f.slow));
    EXPECT_EQ(second.status, 1);
    // The number in the message is that of the kavrin-cli process, the one to stop, and not of a
    // run it started.
    EXPECT_EQ(second.err, "kavrin-cli: another IDA runs in " + f.dir.file("ida") + " (process " +
                              std::to_string(ida->pid()) +
                              "): wait until it ends, or stop it, before running this one\n");
    // Without this the first IDA would sleep on in the fixture's folder after the checks are done.
    kill(ida->pid(), SIGTERM);
    ida->wait();
}

TEST(CliSpectrum, CsvInTheUnitsItNames) {
    test::TempDir dir;
    // One record in g and the same in cm/s2: the same spectrum.
    std::string inCm;
    // 1 g is taken as 981 cm/s2, so 0.1 becomes 98.1 and -0.2 becomes -196.2, one value a line and
    // no header.
    for (double v : {0.0, 0.1, -0.2, 0.15, 0.0})
        inCm += std::to_string(v * 981) + "\n";
    const std::string plain = dir.write("quake.txt", inCm);
    const std::string csv = dir.file("s.csv");
    // The unit follows the file name after a colon. --dt serves the plain record, and 0.1:1:10
    // asks for 10 periods from 0.1 to 1 s.
    const test::ProcessResult r = runCli(
        {"spectrum", kPulse, plain + ":cm/s2", "--dt", "0.01", "--periods", "0.1:1:10", "-o", csv});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote the spectra of 2 records at 10 periods to " + csv + "\n");
    std::istringstream in(test::readBytes(csv));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "record,period,Sa,Sv,Sd");
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        std::istringstream fields(line);
        std::string name, t, sa, sv, sd;
        std::getline(fields, name, ',');
        std::getline(fields, t, ',');
        std::getline(fields, sa, ',');
        std::getline(fields, sv, ',');
        std::getline(fields, sd, ',');
        // The circular frequency of the row's period: 0.5 s gives about 12.57 rad/s. Nothing is
        // compared with stored spectra; each row is checked against itself.
        const double w = 2 * 3.14159265358979 / std::stod(t);
        // Sa in g, Sv in m/s, Sd in m: Sa g = w Sv = w^2 Sd with g = 9.81 m/s2.
        EXPECT_NEAR(std::stod(sa) * 9.81, w * std::stod(sv), 1e-6 * w * std::stod(sv)) << line;
        // The tolerance grows with the value, one part in a million, so the CSV has to carry
        // enough digits for small values as well.
        EXPECT_NEAR(std::stod(sv), w * std::stod(sd), 1e-6 * std::stod(sv)) << line;
    }
    // Two records at 10 periods. This also catches a file with no rows, for which the loop would
    // check nothing.
    EXPECT_EQ(rows, 20);
    // The same record without --dt must be refused, as a plain list of values can't say how far
    // apart they are.
    const test::ProcessResult bad = runCli({"spectrum", plain, "-o", csv});
    EXPECT_EQ(bad.err,
              "kavrin-cli: the plain record quake.txt has no time step of its own: give "
              "it (--dt, GM_DT)\n");
}

}  // namespace
}  // namespace kavrin
