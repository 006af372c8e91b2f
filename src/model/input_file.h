// A file opened for reading, refused unless it is a regular file: a folder, a pipe (which would
// wait forever for a writer) or a device such as /dev/zero (which never ends) named where a model,
// a project or a recorder file is expected gives an error that names it instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kavrin {

class InputFile {
public:
    // Opens PATH. Throws FileError when it cannot be opened or is not a regular file.
    explicit InputFile(std::string path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const { return path_; }
    // The size when the file was opened; it may grow while it is read.
    std::uint64_t size() const { return size_; }

    // Reads up to BYTES bytes from byte OFFSET into BUFFER; fewer only at the end of the file.
    // Safe to call from several threads at once. Throws FileError with the system's reason.
    size_t read(std::uint64_t offset, char* buffer, size_t bytes) const;

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// Calls EACH(LINE) for every line of FILE as far as it was when opened, without its break (CR LF,
// LF or CR; a last line without one counts), reading a piece at a time: a log of any size takes
// little memory. A line longer than LONGEST bytes is given as its first LONGEST bytes. Throws
// FileError.
void forEachLine(const InputFile& file, size_t longest,
                 const std::function<void(std::string_view line)>& each);

}  // namespace kavrin
