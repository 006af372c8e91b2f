// CSV fields as every CSV file of the program writes them.
#pragma once

#include <string>
#include <string_view>

namespace kavrin {

// TEXT as a CSV field: in double quotes (a quote doubled) when it holds a comma, a quote or a
// line break; as it stands otherwise.
std::string csvField(std::string_view text);

}  // namespace kavrin
