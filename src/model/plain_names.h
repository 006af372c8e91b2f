// Plain names: of letters, digits and ". _ - +" only. The program gives such names to the files
// and folders it makes from the user's (a suite's record folders, a record's copy beside a
// script) and takes a name as it stands only when it is one, as it stays inside its folder and
// stands in a Tcl script's quotes and in a list as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrin {

// Whether NAME is plain: not empty, not "." or "..", and of plain characters only.
bool isPlainName(std::string_view name);

// The name of the file PATH without its folder ("/" or "\") and extension, its first LONGEST
// characters, each character that is not plain as "_"; empty when nothing is left.
std::string plainStem(std::string_view path, std::size_t longest = std::string_view::npos);

}  // namespace kavrin
