/*
 * Gives the tests throwaway folders, child processes with captured output, and the paths of the
 * external programs some of them run. Both ways of running a process go through spawnWithFiles,
 * which sends output to files in a TempDir: runProcessIn waits and reads them back at once, while
 * StartedProcess keeps the folder and the process number as long as it lives. The program finders
 * return a path or an empty string, which a caller has to check before running anything;
 * pythonCompileProblem and writeFakePython build on them.
 */
#include "support/test_support.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

// POSIX leaves this declaration to the program. It has to stay outside the namespace, or it would
// name another variable than the C library's.
extern char** environ;

namespace kavrin::test {

std::string fixturePath(const std::string& relative) {
    return std::string(KAVRIN_FIXTURES_DIR) + "/" + relative;
}
std::string examplePath(const std::string& relative) {
    return std::string(KAVRIN_EXAMPLES_DIR) + "/" + relative;
}
std::string testsPath(const std::string& relative) {
    return std::string(KAVRIN_TESTS_DIR) + "/" + relative;
}

const std::vector<std::string>& importProgress() {
    static const std::vector<std::string> messages = {
        "Import Model:",
        "Import Node Information",
        "Import Diaphram Information",
        "Import Nodal Support Information",
        "Import Mass Information",
        "Import Material Information",
        "Import FrameSection Information",
        "Import AreaSection Information",
        "Import Frame Information",
        "Import Shell Information",
        "Import SolidElement Information",
        "Import Loading Information",
        "Import RigidLink Information",
        "Finished!",
    };
    return messages;
}

TextLines linesOf(const std::string& text) {
    return TextLines::fromText(text);
}

TempDir::TempDir() {
    std::random_device random;
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    path_ = std::filesystem::temp_directory_path() / ("kavrin-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code does not throw for a file that cannot be removed; an
    // exception leaving a destructor would end the whole test run.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::string path = file(name);
    // NAME may hold folders of its own: for "sub/a.txt" the folder sub is made first, since
    // ofstream creates no folders.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed out.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    // A file that cannot be opened yields an empty string here, not an error.
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

// Starts PROGRAM with ARGS in WORK_DIR (the current folder when empty), its standard output and
// error going to the files OUT_PATH and ERR_PATH; returns its process number.
pid_t spawnWithFiles(const std::string& workDir, const std::string& program,
                     const std::vector<std::string>& args, const std::string& outPath,
                     const std::string& errPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The actions run in the order they were added, so the output files are opened before the
    // change of folder and their paths are still taken from the caller's folder.
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer. The others point into
    // PROGRAM and ARGS, which must outlive the call.
    argv.push_back(nullptr);
    pid_t pid;
    // PROGRAM must be a path, as posix_spawn does not search PATH. It returns the error number
    // itself instead of setting errno.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + program);
    return pid;
}

}  // namespace

// dir_ is declared before pid_ and so is built first; the other way round the output paths would
// come from a folder not yet made.
StartedProcess::StartedProcess(const std::string& program, const std::vector<std::string>& args)
    : pid_(spawnWithFiles("", program, args, dir_.file("out"), dir_.file("err"))) {}

StartedProcess::~StartedProcess() {
    // Once wait() has collected the process, its number may belong to another one, so no signal
    // may be sent to it.
    if (ended_) return;
    kill(pid_, SIGKILL);
    // Collecting the killed process leaves no zombie, and it is gone before dir_ removes the files
    // it was writing.
    waitpid(pid_, nullptr, 0);
}

int StartedProcess::wait(int timeoutMs) {
    // Polls every 10 ms, so a limit of 50 looks six times, at 0, 10, 20, 30, 40 and 50; even a
    // limit of 0 looks once.
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            // This is the raw status, to be read with WIFEXITED and WEXITSTATUS: on Linux an exit
            // code of 3 arrives as 768.
            return status;
        }
        usleep(10000);
    }
    return -1;
}

bool processExists(int pid) {
    // Signal 0 delivers nothing and only tests the number. A refusal for lack of permission still
    // proves that the process is there; ESRCH alone says it is not.
    return kill(pid, 0) == 0 || errno != ESRCH;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args) {
    return runProcessIn("", program, args);
}

ProcessResult runProcessIn(const std::string& workDir, const std::string& program,
                           const std::vector<std::string>& args) {
    TempDir dir;
    const std::string outPath = dir.file("out"), errPath = dir.file("err");
    const pid_t pid = spawnWithFiles(workDir, program, args, outPath, errPath);
    int status = 0;
    // Output goes to files and not to pipes, so the child cannot block on a full pipe during this
    // wait.
    waitpid(pid, &status, 0);

    ProcessResult result;
    // A process ended by a signal has no exit code and is reported as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readBytes(outPath);
    result.err = readBytes(errPath);
    return result;
}

ProcessResult runCli(const std::vector<std::string>& args) {
    return runProcess(KAVRIN_CLI_PATH, args);
}

std::string cliPath() {
    return KAVRIN_CLI_PATH;
}

namespace {

// The program NAME in the first folder of PATH that holds it; "" when none does.
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH is treated as an empty one, so the loop is skipped and nothing is found.
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string folder(folders.substr(0, colon));
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty entry, as in "/a::/b", means the current folder to a shell; here it is passed
        // over.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// The program the variable NAME gives, as an absolute path; "" when it is not set.
std::string programFromVariable(const char* name) {
    const char* given = std::getenv(name);
    // A variable set to nothing counts as not set.
    if (!given || !*given) return "";
    // A relative path is taken from where the tests were started, not from a test's folder.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(given, ec);
    return ec ? std::string(given) : absolute.string();
}

}  // namespace

std::string openSeesProgram() {
    // The variable wins without a look at whether the program exists; a wrong value does not fall
    // back on the PATH.
    if (std::string given = programFromVariable("KAVRIN_OPENSEES"); !given.empty()) return given;
    return findOnPath("OpenSees");
}

std::string openSeesMissing() {
    return "OpenSees not found: set KAVRIN_OPENSEES to the OpenSees program (or put OpenSees on "
           "the PATH) to run the tests against real OpenSees";
}

std::string openSeesPyProgram() {
    return programFromVariable("KAVRIN_OPENSEESPY");
}

std::string openSeesPyMissing() {
    return "OpenSeesPy not given: set KAVRIN_OPENSEESPY to a Python 3 in which `import "
           "openseespy.opensees` works to run the tests against real OpenSeesPy";
}

std::string pythonProgram() {
    if (std::string given = openSeesPyProgram(); !given.empty()) return given;
    return findOnPath("python3");
}

std::string pythonCompileProblem(const std::string& path) {
    const std::string python = pythonProgram();
    // A missing Python is returned as a problem, so a script that was never compiled does not pass
    // for a good one.
    if (python.empty()) return "python3 not found (scripts/setup installs it)";
    // The compiled file goes into a folder of its own, not beside the script.
    const TempDir cache;
    const ProcessResult result = runProcess(
        python, {"-X", "pycache_prefix=" + cache.path().string(), "-m", "py_compile", path});
    if (result.status == 0) return "";
    return "python3 -m py_compile " + path + " failed:\n" + result.out + result.err;
}

std::string writeFakePython(const TempDir& dir, const std::string& name, FakePython kind,
                            const std::string& run) {
    // The lines for a call with "-c". Each variant ends in an exit, so the check never runs on
    // into the compile step or RUN.
    std::string answer;
    switch (kind) {
        case FakePython::WithOpenSeesPy:
            answer = "  echo 3.11; exit 0\n";
            break;
        case FakePython::WithoutOpenSeesPy:
            answer = "  echo 3.11\n  echo 'Traceback (most recent call last):' >&2\n"
                     "  echo \"ModuleNotFoundError: No module named 'openseespy'\" >&2\n  exit 1\n";
            break;
        case FakePython::Python2:
            answer = "  echo 2.7\n  echo 'ImportError: No module named openseespy.opensees' >&2\n"
                     "  exit 1\n";
            break;
    }
    // The script it is given is compiled by a real Python first, as every script a test writes.
    std::string compile;
    if (const std::string python = pythonProgram(); !python.empty())
        compile = "if [ \"$1\" = -u ]; then '" + python + "' -X pycache_prefix='" +
                  dir.file("pycache") + "' -m py_compile \"$2\" || exit 5; fi\n";
    const std::string path = dir.write(name, "#!/bin/bash\nif [ \"$1\" = -c ]; then\n" + answer +
                                                 "fi\n" + compile + run + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

}  // namespace kavrin::test
