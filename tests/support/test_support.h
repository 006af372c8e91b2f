// Helpers shared by the tests: fixture paths, in-memory S2K texts, temporary folders and
// running kavrin-cli as a process.
#pragma once

#include "model/text_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kavrin::test {

// Path of a file under tests/data, under examples/ or under tests/.
std::string fixturePath(const std::string& relative);
std::string examplePath(const std::string& relative);
std::string testsPath(const std::string& relative);

// The fourteen progress messages of an import, in order.
const std::vector<std::string>& importProgress();

// Lines of TEXT split at "\n" (a last line without a break counts).
TextLines linesOf(const std::string& text);

// A fresh folder that is removed with everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Path of NAME inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes BYTES to NAME inside the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

std::string readBytes(const std::string& path);

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs PROGRAM with ARGS (no shell) and collects its exit status and output.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);

// A process started and left running (its standard output and error go to files of its own).
// Dropped while it runs, it is killed and waited for.
class StartedProcess {
public:
    StartedProcess(const std::string& program, const std::vector<std::string>& args);
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    int pid() const { return pid_; }
    // Waits at most TIMEOUT_MS for the end; the wait status, or -1 when it still runs.
    int wait(int timeoutMs = 20000);
    std::string err() const { return readBytes(dir_.file("err")); }

private:
    TempDir dir_;
    int pid_ = -1;
    bool ended_ = false;
};

// Whether the process PID is still there (not ended, or ended and not waited for by its parent).
bool processExists(int pid);

// Runs the built kavrin-cli.
ProcessResult runCli(const std::vector<std::string>& args);
// Where the built kavrin-cli is.
std::string cliPath();

// Runs PROGRAM with ARGS in the folder DIR (no shell).
ProcessResult runProcessIn(const std::string& dir, const std::string& program,
                           const std::vector<std::string>& args);

// The real OpenSees program: $KAVRIN_OPENSEES, else OpenSees on the PATH; "" when neither is
// there. Tests that need it skip themselves without it (KAVRIN_REQUIRE_OPENSEES).
std::string openSeesProgram();

// The message of a test skipped for want of OpenSees.
std::string openSeesMissing();

// Skips the current test, saying how to run it, when there is no OpenSees to run.
#define KAVRIN_REQUIRE_OPENSEES()                                                    \
    do {                                                                             \
        if (::kavrin::test::openSeesProgram().empty())                               \
            GTEST_SKIP() << ::kavrin::test::openSeesMissing();                       \
    } while (0)

// OpenSeesPy: $KAVRIN_OPENSEESPY, a Python 3 in which `import openseespy.opensees` works; ""
// when the variable is not set. Tests that need it skip themselves without it.
std::string openSeesPyProgram();
std::string openSeesPyMissing();

#define KAVRIN_REQUIRE_OPENSEESPY()                                                  \
    do {                                                                             \
        if (::kavrin::test::openSeesPyProgram().empty())                             \
            GTEST_SKIP() << ::kavrin::test::openSeesPyMissing();                     \
    } while (0)

// A Python 3 for checking the scripts the tests write: $KAVRIN_OPENSEESPY, else python3 on the
// PATH; "" when neither is there.
std::string pythonProgram();

// What `python3 -m py_compile PATH` says of the Python script PATH; "" when it compiles.
std::string pythonCompileProblem(const std::string& path);

// A stand-in for a Python, written into DIR as NAME (executable): asked whether it can run
// OpenSeesPy scripts (run/python_check.h) it answers as KIND says; given "-u SCRIPT" it has a
// real Python (pythonProgram()) compile the script, ending with status 5 when it does not
// compile, then runs the bash lines RUN in the script's folder.
enum class FakePython { WithOpenSeesPy, WithoutOpenSeesPy, Python2 };
std::string writeFakePython(const TempDir& dir, const std::string& name, FakePython kind,
                            const std::string& run = "");

}  // namespace kavrin::test
