// What the picture commands of kavrin-cli share: the kind of file -o names (curve, drift,
// moment-curvature, spectrum) and the size of a picture (those, ida and render).
#pragma once

#include <string>

namespace kavrin::cli {

enum class Output { Csv, Png, Svg };

// The kind of file PATH names by its extension (any case). Throws UsageError for another.
Output outputFormat(const std::string& path);

// A picture's size in pixels: a chart's unless given.
struct ImageSize {
    int width = 900, height = 600;
};

// The largest side --size may give a chart and a view of the model (render).
inline constexpr int kLargestChartSide = 8192;
inline constexpr int kLargestViewSide = 16384;

// --size WIDTHxHEIGHT, each side from 1 to LARGEST. Throws UsageError naming TEXT for anything
// else.
ImageSize parseImageSize(const std::string& text, int largest = kLargestChartSide);

}  // namespace kavrin::cli
