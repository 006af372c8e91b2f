/*
 * Wraps the system calls behind page mapping, number parsing, program lookup and child processes,
 * choosing the Linux or the plain branch at compile time. mapsPages() and populatesPages() report
 * which branch was built, not whether a call succeeds. runningProgram() asks the kernel first and
 * falls back on programFromArgv0(), which walks a search path.
 */
#include "model/platform.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

#if defined(__linux__)
#include <csignal>
#include <locale.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#endif

namespace kavrin {

bool mapsPages() {
#if defined(__linux__)
    return true;
#else
    return false;
#endif
}

void* mapPages(std::size_t bytes) noexcept {
#if defined(__linux__)
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so it is translated for callers that
    // test for nullptr.
    return mapped == MAP_FAILED ? nullptr : mapped;
#else
    (void)bytes;
    return nullptr;
#endif
}

void unmapPages(void* data, std::size_t bytes) noexcept {
#if defined(__linux__)
    munmap(data, bytes);
#else
    (void)data;
    (void)bytes;
#endif
}

void adviseWholeHugePages(void* data, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(data, bytes, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

bool populatesPages() {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    return true;
#else
    return false;
#endif
}

void populatePages(void* data, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    madvise(data, bytes, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

double parseCReal(const char* text, char** end) {
#if defined(__linux__)
    // Made once, on the first call, and kept for the life of the process; initialization of a
    // local static is safe when several threads parse at once.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text, end, cLocale);
#else
#error "parseCReal needs a strtod that takes the C locale (strtod_l, or _strtod_l on Windows)"
#endif
}

std::filesystem::path runningProgram(std::string_view argv0) {
#if defined(__linux__)
    std::error_code error;
    // The error_code overload does not throw, so an unreadable link simply leads on to the PATH
    // search.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
#endif
    const char* path = std::getenv("PATH");
    return programFromArgv0(argv0, path ? path : "");
}

std::filesystem::path programFromArgv0(std::string_view argv0, std::string_view searchPath) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (argv0.empty()) return {};
    if (argv0.find('/') != std::string_view::npos) {
        fs::path found = fs::absolute(fs::path(argv0), error);
        return error ? fs::path() : found;
    }
    // A bare name was found in the first folder of the PATH that holds a program of that name;
    // an empty entry is the working folder.
    for (size_t at = 0; at <= searchPath.size();) {
        const size_t colon = std::min(searchPath.find(':', at), searchPath.size());
        const std::string_view folder = searchPath.substr(at, colon - at);
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / fs::path(argv0);
        // X_OK also holds for a folder that may be entered, hence the second test for a regular
        // file.
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate, error)) {
            fs::path found = fs::absolute(candidate, error);
            return error ? fs::path() : found;
        }
        at = colon + 1;
    }
    return {};
}

long processId() {
    return long(getpid());
}

void stopWhenParentEnds(long parent) noexcept {
#if defined(__linux__)
    // The signal is requested before the parent is checked; in the other order a parent ending in
    // between would go unnoticed. PARENT must be the id taken before the fork, since getppid()
    // here already names the new parent once the old one is gone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before the call took effect.
    if (long(getppid()) != parent) _exit(1);
#else
    (void)parent;
#endif
}

}  // namespace kavrin
