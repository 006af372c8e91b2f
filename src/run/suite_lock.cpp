/*
 * Takes an exclusive flock on the lock file of a folder and keeps it for the life of the object.
 * The constructor makes the folder and file, then either records its process number in the file or
 * reads the holder's number for the message it throws. The destructor closes the descriptor, which
 * ends the lock; the file itself stays.
 */
#include "run/suite_lock.h"

#include "model/errors.h"
#include "run/suite.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kavrin {

SuiteLock::SuiteLock(const std::string& folder, const std::string& kind) {
    std::error_code error;
    std::filesystem::create_directories(folder.empty() ? "." : folder, error);
    if (error) throw FileError("cannot make the folder", folder, error.message());
    const std::string path = (std::filesystem::path(folder) / kSuiteLock).string();
    // No O_TRUNC, since the file may hold the number of the process that has the lock. O_CLOEXEC
    // keeps a program started later from inheriting the descriptor and holding the lock on.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throw FileError("Cannot open", path, std::strerror(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close may overwrite errno.
        const int reason = errno;
        char text[32] = {};
        const ssize_t got = ::pread(fd_, text, sizeof text - 1, 0);
        ::close(fd_);
        fd_ = -1;
        if (reason != EWOULDBLOCK) throw FileError("Cannot lock", path, std::strerror(reason));
        const std::string holder = got > 0 ? std::string(text, size_t(got)) : std::string();
        const std::string process =
            holder.find_first_not_of("0123456789\n") == std::string::npos && !holder.empty()
                ? " (process " + holder.substr(0, holder.find('\n')) + ")"
                : "";
        throw CommandError("another " + kind + " runs in " + folder + process +
                           ": wait until it ends, or stop it, before running this one");
    }
    // Who holds it, for the message of the next one.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

SuiteLock::~SuiteLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kavrin
