// The length unit a model file names (SYSTEM block LENGTH=..., or the units of a table file) and
// what depends on it: whether coordinates are cleaned to one decimal, and the section starting
// values (s2k/import_rules.h), which are millimetre values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavrin {

// Millimetres in one UNIT (MM, CM, M, IN, FT in any case); nothing for a word not known here.
std::optional<double> millimetresPerUnit(std::string_view unit);

// Coordinates are rounded to one decimal for millimetre models and for files that name no unit
// (UNIT empty); models in any other unit keep them as read.
bool roundsCoordinatesToTenth(std::string_view unit);

// The warning for a unit word not known here, or nothing when UNIT is known or empty.
std::optional<std::string> unknownUnitWarning(std::string_view unit);

}  // namespace kavrin
