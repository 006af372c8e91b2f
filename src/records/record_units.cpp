/*
 * Converts between record units, length units and g from two constants, one metric and one
 * imperial. A unit name is first brought to the "/s2" spelling and then compared without regard to
 * case against one table; the list of names for messages comes from the same table, so a unit
 * added there is both found and named. The gravity of a model is derived through millimetres
 * instead.
 */
#include "records/record_units.h"

#include "model/errors.h"
#include "model/length_unit.h"
#include "model/text_file.h"

namespace kavrin {

namespace {

constexpr double kMetricG = 9810;     // mm/s2
constexpr double kImperialG = 386.09;  // in/s2

bool isImperial(std::string_view lengthUnit) {
    return equalsIgnoringCase(lengthUnit, "IN") || equalsIgnoringCase(lengthUnit, "FT");
}

// "m/s^2" and "m/s/s" as "m/s2".
std::string plainUnitName(std::string_view name) {
    std::string plain(name);
    for (std::string_view spelling : {"/s^2", "/s/s", "/sec2", "/sec^2"}) {
        // The name must be longer than the spelling, so a bare "/s^2" with no length before it
        // stays as it is and the subtraction cannot wrap below zero.
        if (plain.size() > spelling.size() &&
            equalsIgnoringCase(std::string_view(plain).substr(plain.size() - spelling.size()),
                               spelling)) {
            plain = plain.substr(0, plain.size() - spelling.size()) + "/s2";
            break;
        }
    }
    return plain;
}

}  // namespace

const std::vector<AccelerationUnit>& accelerationUnits() {
    // Built once and kept until the program ends, so the pointers findAccelerationUnit returns
    // stay valid and two records in the same unit hold equal pointers.
    static const std::vector<AccelerationUnit> units = {
        {"g", 1},
        {"m/s2", kMetricG / 1000},
        {"cm/s2", kMetricG / 10},
        {"mm/s2", kMetricG},
        {"in/s2", kImperialG},
        {"ft/s2", kImperialG / 12},
    };
    return units;
}

const AccelerationUnit* findAccelerationUnit(std::string_view name) {
    const std::string plain = plainUnitName(name);
    for (const AccelerationUnit& unit : accelerationUnits())
        if (equalsIgnoringCase(plain, unit.name)) return &unit;
    return nullptr;
}

std::string accelerationUnitNames() {
    const auto& units = accelerationUnits();
    std::string names;
    for (size_t k = 0; k < units.size(); ++k) {
        if (k > 0) names += k + 1 == units.size() ? " or " : ", ";
        names += units[k].name;
    }
    return names;
}

std::optional<double> gravityInLengthUnit(std::string_view unit) {
    if (unit.empty()) return kMetricG;
    const std::optional<double> millimetres = millimetresPerUnit(unit);
    if (!millimetres) return std::nullopt;
    // The constant is taken in mm/s2 and divided by the unit's millimetres: 9810 / 1000 = 9.81 for
    // M, 386.09 * 25.4 / 304.8 = 32.174 for FT.
    return (isImperial(unit) ? kImperialG * 25.4 : kMetricG) / *millimetres;
}

double modelGravity(std::string_view unit, std::string* note) {
    if (auto g = gravityInLengthUnit(unit)) return *g;
    if (note)
        *note = "the model's length unit " + quoteWord(unit) +
                " is not known: g is taken as 9810 (millimetres per second squared)";
    return kMetricG;
}

}  // namespace kavrin
