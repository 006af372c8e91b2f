// What the chart commands of kavrin-cli (curve, drift, moment-curvature) share: the kind of file
// -o names and the size of a chart.
#pragma once

#include <string>

namespace kavrin::cli {

enum class Output { Csv, Png, Svg };

// The kind of file PATH names by its extension (any case). Throws UsageError for another.
Output outputFormat(const std::string& path);

// A chart's size in pixels.
struct ChartSize {
    int width = 900, height = 600;
};

// --size WIDTHxHEIGHT, each side from 1 to 8192. Throws UsageError naming TEXT for anything else.
ChartSize parseChartSize(const std::string& text);

}  // namespace kavrin::cli
