// The values a setting or a field may take, kept in the tables that describe them (settingTable(),
// sectionFieldTable()) so that kavrin-cli, project files, the windows and the script writer all
// refuse the same values with the same words.
#pragma once

#include <limits>
#include <optional>
#include <string>

namespace kavrin {

// Values from MIN to MAX, both included (MIN left out when ABOVE_MIN); whole numbers when WHOLE.
// A real must also be finite. ZERO says how 0 stands to them: as any other value, taken besides
// them (where 0 stands for "the default": a time step of 0 takes the record's own), or refused
// among them (a factor of 0 would scale everything away).
struct ValueRange {
    enum class Zero { AsAnyValue, AlsoTaken, Refused };

    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;
    Zero zero = Zero::AsAnyValue;

    bool contains(double value) const {
        if (value == 0 && zero != Zero::AsAnyValue) return zero == Zero::AlsoTaken;
        return (aboveMin ? value > min : value >= min) && value <= max;
    }

    // The range in words: "1, 2 or 3", "from 1 to 7", "1 or more", "0 or more", "above 0",
    // "any number", "0 or from 1E-6 to 10", "from -1000 to 1000 other than 0".
    std::string text(bool whole) const;
};

// "must be from 1 to 7, not 99" when VALUE lies outside RANGE; nothing when it lies inside.
std::optional<std::string> rangeProblem(const ValueRange& range, bool whole, double value);

}  // namespace kavrin
