#include "results/modal_properties.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "model/tokenizer.h"

#include <array>
#include <string_view>

namespace kavrin {

namespace {

constexpr std::string_view kRatios = "MODAL PARTICIPATION MASS RATIOS (%)";
constexpr std::string_view kCumulative = "(cumulative)";

// The columns of X, Y and RZ ("MX", "MY", "RMZ"), in the order of the rows' values.
constexpr std::array<std::string_view, 3> kColumns = {"MX", "MY", "RMZ"};

// One section's rows: per mode the ratios along X, Y and about Z.
using Rows = std::vector<std::array<double, 3>>;

// The first line of the section whose heading names RATIOS, with or without "(cumulative)".
int sectionStart(const TextLines& lines, bool cumulative, const std::string& path) {
    for (int k = 0; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        if (!line.starts_with("*") || line.find(kRatios) == std::string_view::npos) continue;
        if ((line.find(kCumulative) != std::string_view::npos) == cumulative) return k;
    }
    throw InputError(0,
                     "the file has no section \"" + std::string(kRatios) +
                         (cumulative ? " " + std::string(kCumulative) : std::string()) + "\"",
                     path);
}

// The rows of the section from line FIRST on: the column names on the comment line that starts
// with MODE, then a row of numbers per mode up to the first line that is neither.
Rows readSection(const TextLines& lines, int first, const std::string& path) {
    std::array<int, 3> column = {-1, -1, -1};  // word number of MX, MY, RMZ; -1 none
    int columns = 0;
    Rows rows;
    for (int k = first + 1; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        size_t at = 0;
        std::string_view word = nextBlankWord(line, at);
        if (word == "#") {
            if (nextBlankWord(line, at) != "MODE") continue;
            columns = 1;
            for (word = nextBlankWord(line, at); !word.empty(); word = nextBlankWord(line, at)) {
                for (size_t c = 0; c < kColumns.size(); ++c)
                    if (word == kColumns[c]) column[c] = columns;
                ++columns;
            }
            continue;
        }
        if (word.empty() || word.starts_with("*")) break;
        if (columns == 0) throw InputError(k + 1, "a row before the column names", path);
        const auto mode = tryParseInt(word);
        if (mode != int(rows.size()) + 1)
            throw InputError(k + 1,
                             quoteWord(word) + " is not mode " + std::to_string(rows.size() + 1),
                             path);
        std::array<double, 3>& row = rows.emplace_back();
        int n = 1;
        for (word = nextBlankWord(line, at); !word.empty(); word = nextBlankWord(line, at), ++n) {
            const auto value = tryParseReal(word);
            if (!value) throw InputError(k + 1, invalidRealMessage(word), path);
            for (size_t c = 0; c < kColumns.size(); ++c)
                if (column[c] == n) row[c] = *value;
        }
        if (n != columns)
            throw InputError(k + 1,
                             "mode " + std::to_string(*mode) + " has " + std::to_string(n - 1) +
                                 " values for " + std::to_string(columns - 1) + " columns",
                             path);
    }
    if (rows.empty()) throw InputError(first + 1, "the section holds no mode", path);
    return rows;
}

}  // namespace

std::vector<ModalMassRatio> readModalMassRatios(const std::string& path) {
    const TextLines lines = readTextFile(path);
    const Rows ratios = readSection(lines, sectionStart(lines, false, path), path);
    const int cumulativeStart = sectionStart(lines, true, path);
    const Rows sums = readSection(lines, cumulativeStart, path);
    if (sums.size() != ratios.size())
        throw InputError(cumulativeStart + 1,
                         "the cumulative ratios are of " + std::to_string(sums.size()) +
                             " modes, the ratios of " + std::to_string(ratios.size()),
                         path);
    std::vector<ModalMassRatio> modes(ratios.size());
    for (size_t k = 0; k < modes.size(); ++k) {
        const auto& [x, y, rz] = ratios[k];
        const auto& [sx, sy, srz] = sums[k];
        modes[k] = {int(k) + 1, x, y, rz, sx, sy, srz};
    }
    return modes;
}

int firstModeReaching(const std::vector<ModalMassRatio>& ratios,
                      double ModalMassRatio::*cumulative, double percent) {
    for (const ModalMassRatio& r : ratios)
        if (r.*cumulative >= percent) return r.mode;
    return 0;
}

}  // namespace kavrin
