#include "model/errors.h"

namespace kavrin {

namespace {

std::string describeInput(int line, const std::string& message, const std::string& file) {
    std::string text;
    if (!file.empty()) text = file + ": ";
    if (line > 0) text += "line " + std::to_string(line) + ": ";
    return text + message;
}

}  // namespace

InputError::InputError(int line, std::string message, std::string file)
    : std::runtime_error(describeInput(line, message, file)),
      line_(line),
      message_(std::move(message)),
      file_(std::move(file)) {}

FileError::FileError(const std::string& operation, const std::string& path,
                     const std::string& reason)
    : std::runtime_error(operation + " " + path + ": " + reason), path_(path) {}

}  // namespace kavrin
