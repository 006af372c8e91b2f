// Error types shared by every reader, writer and command.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kavrin {

// WORD in single quotes for a message: its first 40 characters and "..." when it is longer, so
// that a huge word of a file cannot flood the message ('1234...' rather than 50 MB of digits).
std::string quoteWord(std::string_view word);
// The same without the quotes: a name or an option's text as a message shows it.
std::string shortText(std::string_view text);

// A text that had to be a number and is not. The message is the one the user sees,
// for example "'abc' is not a valid floating point value".
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bad input in a file: where (file, 1-based line) and what. what() reads
// "line 12: MESSAGE", or "FILE: line 12: MESSAGE" once a file name is attached.
class InputError : public std::runtime_error {
public:
    InputError(long long line, std::string message, std::string file = {});

    long long line() const { return line_; }
    const std::string& message() const { return message_; }
    const std::string& file() const { return file_; }

    // The same error, naming the file it came from.
    InputError inFile(std::string file) const {
        return InputError(line_, message_, std::move(file));
    }

private:
    long long line_;  // 0 when the error concerns no line; a recorder file may pass 2^31
    std::string message_;
    std::string file_;
};

// An operating-system failure: the operation, the path and the system's reason.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& operation, const std::string& path, const std::string& reason);

    // "PATH is not a regular file": a folder, a pipe or a device named where a file is read.
    static FileError notRegularFile(const std::string& path);

    const std::string& path() const { return path_; }

private:
    struct WholeMessage {};
    FileError(WholeMessage, const std::string& path, const std::string& message)
        : std::runtime_error(message), path_(path) {}

    std::string path_;
};

// A command that cannot run with the model or settings as they are
// (for example "Load Steps must not be 0").
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kavrin
