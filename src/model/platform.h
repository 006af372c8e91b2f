// What Kavrin takes from Linux, in one place. The program is built and tested on Linux (Debian,
// x86-64); the rest of it is standard C++20, POSIX (reading files, model/input_file.cpp; the
// suites' stop signals and folder locks, run/stop_signals.cpp and run/suite_lock.cpp) and Qt 6.
// A port starts here: every function says what it does on Linux and what it does elsewhere, where
// it falls back to a plainer way that keeps the results and costs only speed, except where noted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace kavrin {

// Memory straight from the system, for model/big_memory.cpp.

// Whether mapPages() maps fresh memory: on Linux. Elsewhere big blocks come from operator new.
bool mapsPages();
// BYTES of fresh, zero-filled memory on whole 4 KiB pages (mmap); nullptr when the system has
// none to give.
void* mapPages(std::size_t bytes) noexcept;
// Gives back the pages [data, data + bytes) of a mapPages() block (munmap).
void unmapPages(void* data, std::size_t bytes) noexcept;
// Advises the kernel that [data, data + bytes), on whole 2 MiB pages, may be huge pages
// (madvise MADV_HUGEPAGE); elsewhere nothing.
void adviseWholeHugePages(void* data, std::size_t bytes) noexcept;
// Whether populatePages() brings pages in: on Linux 5.14 and later headers.
bool populatesPages();
// Brings in the pages of [data, data + bytes), DATA on a 4 KiB page, about to be filled
// (madvise MADV_POPULATE_WRITE); where the kernel refuses, or elsewhere, nothing: the filling
// brings them in.
void populatePages(void* data, std::size_t bytes) noexcept;

// Numbers.

// strtod in the "C" locale whatever the locale of the process (which Qt sets from the user's):
// strtod_l. A port must give its own locale-taking strtod here (_strtod_l on Windows); this does
// not compile elsewhere rather than read "1,5" as a number under a comma locale.
double parseCReal(const char* text, char** end);

// The running program.

// The path of the running program, to find the programs installed beside it: /proc/self/exe,
// elsewhere (or where it cannot be read) the path the program was started as, ARGV0, found as
// programFromArgv0() finds it; empty when neither gives one.
std::filesystem::path runningProgram(std::string_view argv0);
// ARGV0 as a shell found it: a name with a slash from the working folder, a bare name in the
// folders of SEARCH_PATH (as the PATH variable lists them, ":" between); empty when not found.
std::filesystem::path programFromArgv0(std::string_view argv0, std::string_view searchPath);

// Child processes.

// The process's own id (getpid).
long processId();
// Run in a child between fork and exec, so only async-signal-safe calls: makes the kernel stop
// the child with SIGKILL when its parent, PARENT, ends, however it ends (prctl
// PR_SET_PDEATHSIG), and ends the child at once when the parent ended before that took effect.
// Elsewhere nothing: an OpenSees run may then outlive a program that is killed.
void stopWhenParentEnds(long parent) noexcept;

}  // namespace kavrin
