// SHA-256 of a model file, which a project keeps to notice that the model changed since it was
// saved.
#pragma once

#include <string>
#include <string_view>

namespace kavrin {

// The SHA-256 of BYTES as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace kavrin
