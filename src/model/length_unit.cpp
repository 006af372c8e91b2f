/*
 * Looks a unit word up in a small table, ignoring case, and builds the warning for a word the
 * table lacks.
 */
#include "model/length_unit.h"

#include "model/errors.h"
#include "model/text_file.h"

namespace kavrin {

std::optional<double> millimetresPerUnit(std::string_view unit) {
    struct Unit {
        const char* name;
        double millimetres;
    };
    static constexpr Unit units[] = {
        {"MM", 1}, {"CM", 10}, {"M", 1000}, {"IN", 25.4}, {"FT", 304.8},
    };
    for (const Unit& u : units)
        if (equalsIgnoringCase(unit, u.name)) return u.millimetres;
    return std::nullopt;
}

bool roundsCoordinatesToTenth(std::string_view unit) {
    // An unknown word such as "KM" gives false: it draws a warning, yet its coordinates stay as
    // read.
    return unit.empty() || equalsIgnoringCase(unit, "MM");
}

std::optional<std::string> unknownUnitWarning(std::string_view unit) {
    // Empty is tested on its own because the table has no empty name.
    if (unit.empty() || millimetresPerUnit(unit)) return std::nullopt;
    return "length unit " + quoteWord(unit) +
           " is not known: section starting values are in millimetres";
}

}  // namespace kavrin
