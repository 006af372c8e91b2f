/*
 * Checks names against a fixed ASCII set and turns paths into stems of that set; the ranges are
 * compared directly, so the locale has no say.
 */
#include "model/plain_names.h"

namespace kavrin {

namespace {

bool isPlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == '+';
}

}  // namespace

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!isPlainCharacter(c)) return false;
    return true;
}

std::string plainStem(std::string_view path, std::size_t longest) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A dot in first place starts the name, not an extension: ".profile" stays whole, while
    // "a.tar.gz" loses only its last part and gives "a.tar".
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    std::string stem;
    for (char c : name.substr(0, longest))
        stem += isPlainCharacter(c) ? c : '_';
    return stem;
}

}  // namespace kavrin
