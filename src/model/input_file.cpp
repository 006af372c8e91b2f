#include "model/input_file.h"

#include "model/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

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

void forEachLine(const InputFile& file, size_t longest,
                 const std::function<void(std::string_view line)>& each) {
    const std::uint64_t size = file.size();
    std::vector<char> piece(size_t(std::min<std::uint64_t>(size, 1 << 20)));
    std::string line;      // the part of a line that began in an earlier piece
    bool carry = false;    // a line has begun in an earlier piece and not ended
    bool afterCr = false;  // the last piece ended in a CR: an LF first in this one is its break
    auto keep = [&](const char* from, const char* to) {
        line.append(from, std::min(size_t(to - from), longest - std::min(longest, line.size())));
    };
    for (std::uint64_t at = 0; at < size;) {
        const size_t got =
            file.read(at, piece.data(), size_t(std::min<std::uint64_t>(piece.size(), size - at)));
        if (got == 0) break;  // shortened while read: what was there counts
        at += got;
        const char* p = piece.data();
        const char* end = p + got;
        if (afterCr && *p == '\n') ++p;
        afterCr = false;
        while (p < end) {
            const char* stop = p;
            while (stop < end && *stop != '\n' && *stop != '\r')
                ++stop;
            if (stop == end) {  // the line goes on in the next piece
                keep(p, stop);
                carry = true;
                break;
            }
            if (carry) {
                keep(p, stop);
                each(line);
                line.clear();
                carry = false;
            } else {
                each(std::string_view(p, std::min(size_t(stop - p), longest)));
            }
            p = stop + 1;
            if (*stop == '\r') {
                if (p < end && *p == '\n')
                    ++p;
                else if (p == end)
                    afterCr = true;
            }
        }
    }
    if (carry) each(line);
}

}  // namespace kavrin
