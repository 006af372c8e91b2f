/*
 * Opens a file once, checks its type on the open descriptor and reads at explicit offsets, so that
 * concurrent reads share no file position.
 */
#include "model/input_file.h"

#include "model/errors.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavrin {

InputFile::InputFile(std::string path) : path_(std::move(path)) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer before anything could be checked.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw FileError("Cannot open", path_, std::strerror(errno));
    struct stat status;
    if (::fstat(fd_, &status) != 0) {
        // close may change errno, so the reason is saved before it.
        const int error = errno;
        ::close(fd_);
        throw FileError("Cannot read", path_, std::strerror(error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd_);
        throw FileError::notRegularFile(path_);
    }
    size_ = std::uint64_t(status.st_size);
}

InputFile::~InputFile() {
    ::close(fd_);
}

size_t InputFile::read(std::uint64_t offset, char* buffer, size_t bytes) const {
    size_t done = 0;
    while (done < bytes) {
        // pread may deliver less than asked for, so each pass continues at offset + done until the
        // request is met or 0 marks the end of the file.
        const ssize_t got = ::pread(fd_, buffer + done, bytes - done, off_t(offset + done));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError("Cannot read", path_, std::strerror(errno));
        }
        done += size_t(got);
    }
    return done;
}

}  // namespace kavrin
