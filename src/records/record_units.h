// The units of ground-motion records and the acceleration of gravity in a model's units. A record
// is in g unless its unit is given ("FILE:cm/s2"); the model's g follows from its length unit,
// so that a record is scaled into the model without anyone typing 9810.
//
// g is 9.81 m/s2 for the metric units (9810 mm/s2, 981 cm/s2) and 386.09 in/s2 for the imperial
// ones (32.174 ft/s2), as engineers take it; a record in cm/s2 is turned into g with 981, one in
// in/s2 with 386.09.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

struct AccelerationUnit {
    const char* name;  // "g", "m/s2", "cm/s2", "mm/s2", "in/s2", "ft/s2"
    double perG;       // how many of the unit make 1 g (1 for g itself)
};

// Every unit a record may be given in, g first.
const std::vector<AccelerationUnit>& accelerationUnits();

// The unit named NAME (any case; "m/s^2" and "m/s/s" are read as "m/s2"), or nullptr.
const AccelerationUnit* findAccelerationUnit(std::string_view name);

// The names of the units for a message: "g, m/s2, cm/s2, mm/s2, in/s2 or ft/s2".
std::string accelerationUnitNames();

// The acceleration of gravity in the length unit of a model (MM, CM, M, IN, FT in any case) per
// second squared; millimetres when UNIT is empty. Nothing for a unit not known here.
std::optional<double> gravityInLengthUnit(std::string_view unit);

// gravityInLengthUnit(UNIT), or 9810 (millimetres) when UNIT is not known, with the note NOTE
// saying so. Gen_tcl > Run IDA; kavrin-cli ida.
double modelGravity(std::string_view unit, std::string* note = nullptr);

}  // namespace kavrin
