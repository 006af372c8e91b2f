/*
 * Turns the text of picture options into checked values, throwing UsageError with the offending
 * text quoted.
 */
#include "cli/cli_outputs.h"

#include "cli/cli_options.h"
#include "model/errors.h"
#include "model/number_format.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kavrin::cli {

Output outputFormat(const std::string& path) {
    // Without a dot rfind gives npos, which min cuts to the path's length, so the suffix is empty
    // and the path ends in the error below; "a.b.PNG" gives ".png".
    std::string suffix = path.substr(std::min(path.size(), path.rfind('.')));
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (suffix == ".csv") return Output::Csv;
    if (suffix == ".png") return Output::Png;
    if (suffix == ".svg") return Output::Svg;
    throw UsageError{"-o must name a .csv, .png or .svg file, not " + quoteWord(path)};
}

ImageSize parseImageSize(const std::string& text, int largest) {
    auto side = [&](std::string_view s) {
        auto value = tryParseInt(s);
        if (!value || *value < 1 || *value > largest || s.starts_with("+"))
            throw UsageError{"--size must be WIDTHxHEIGHT with sides from 1 to " +
                             std::to_string(largest) + ", not " + quoteWord(text)};
        return *value;
    };
    const size_t x = text.find('x');
    const std::string_view all(text);
    ImageSize size;
    size.width = side(x == std::string::npos ? all : all.substr(0, x));
    // The first x splits the text: "1015x593" gives 1015 and 593, "1x2x3" leaves "2x3" for the
    // height. Without an x the height gets an empty text.
    size.height = side(x == std::string::npos ? std::string_view() : all.substr(x + 1));
    return size;
}

}  // namespace kavrin::cli
