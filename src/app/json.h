// Minimal JSON text helpers for the command line's machine-readable output.
#pragma once

#include <string>
#include <string_view>

namespace kavrin {

// TEXT as a JSON string literal, quotes included. Bytes of 0x80 and above pass unchanged.
std::string jsonString(std::string_view text);

}  // namespace kavrin
