/*
 * Composes the messages of the error types. Each text is built once, in the constructor, and held
 * by std::runtime_error; InputError also keeps its parts, from which inFile() builds the message
 * again with a file name.
 */
#include "model/errors.h"

namespace kavrin {

namespace {

std::string describeInput(long long line, const std::string& message, const std::string& file) {
    std::string text;
    if (!file.empty()) text = file + ": ";
    if (line > 0) text += "line " + std::to_string(line) + ": ";
    return text + message;
}

}  // namespace

std::string shortText(std::string_view text) {
    constexpr size_t kLongest = 40;
    if (text.size() <= kLongest) return std::string(text);
    // Cut before a character, never inside the bytes of one UTF-8 character.
    size_t cut = kLongest;
    // text[cut] is the first byte dropped. If a two-byte character fills bytes 39 and 40, cut
    // steps back from 40 to 39 and the whole character goes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string quoteWord(std::string_view word) {
    return "'" + shortText(word) + "'";
}

// The base class is initialised first, so describeInput() reads message and file before they are
// moved into the members.
InputError::InputError(long long line, std::string message, std::string file)
    : std::runtime_error(describeInput(line, message, file)),
      line_(line),
      message_(std::move(message)),
      file_(std::move(file)) {}

FileError::FileError(const std::string& operation, const std::string& path,
                     const std::string& reason)
    : std::runtime_error(operation + " " + path + ": " + reason), path_(path) {}

FileError FileError::notRegularFile(const std::string& path) {
    return FileError(WholeMessage{}, path, path + " is not a regular file");
}

}  // namespace kavrin
