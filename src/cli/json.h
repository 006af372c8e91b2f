// Minimal JSON text helpers for the command line's machine-readable output.
#pragma once

#include <string>
#include <string_view>

namespace kavrin {

// TEXT as a JSON string literal, quotes included: always valid JSON. Well-formed UTF-8 passes
// unchanged; a byte that is not part of one (an 8-bit file's name, a lone UTF-16 surrogate) is
// written as the Latin-1 character it stands for ("\u00c4").
std::string jsonString(std::string_view text);

}  // namespace kavrin
