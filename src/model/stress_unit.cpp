/*
 * Turns the force and length units named by a model into a conversion factor from MPa, a label and
 * a note for the user. The three share the same fallbacks, N and mm, each applied on its own, so
 * the label always describes the unit the factor converts to.
 */
#include "model/stress_unit.h"

#include "model/errors.h"
#include "model/length_unit.h"
#include "model/text_file.h"

namespace kavrin {

namespace {

bool knownForce(const Model& model) {
    return newtonsPerUnit(model.forceUnit).has_value();
}
bool knownLength(const Model& model) {
    return millimetresPerUnit(model.lengthUnit).has_value();
}

}  // namespace

std::optional<double> newtonsPerUnit(std::string_view unit) {
    struct Unit {
        const char* name;
        double newtons;
    };
    static constexpr Unit units[] = {
        {"N", 1},
        {"KN", 1e3},
        {"MN", 1e6},
        {"KGF", 9.80665},
        {"TONF", 9806.65},
        {"LB", 4.4482216152605},
        {"KIP", 4448.2216152605},
    };
    // The table's capitals do not matter: "Kgf" matches "KGF".
    for (const Unit& u : units)
        if (equalsIgnoringCase(unit, u.name)) return u.newtons;
    return std::nullopt;
}

double stressPerMPa(const Model& model) {
    const double mm = millimetresPerUnit(model.lengthUnit).value_or(1);
    const double newtons = newtonsPerUnit(model.forceUnit).value_or(1);
    // 1 MPa is 1 N/mm2. For KN and m this gives 1000 * 1000 / 1000 = 1000 KN/m2.
    return mm * mm / newtons;
}

std::string stressUnitText(const Model& model) {
    const std::string force = knownForce(model) ? model.forceUnit : "N";
    const std::string length = knownLength(model) ? model.lengthUnit : "mm";
    return force + "/" + length + "2";
}

std::optional<std::string> stressUnitNote(const Model& model) {
    const std::string unit = stressUnitText(model);
    // An empty name is also unknown, so it must be tested first to get its own wording.
    if (model.forceUnit.empty())
        return "the model file names no force unit: stresses are taken in " + unit;
    if (!knownForce(model))
        return "force unit " + quoteWord(model.forceUnit) +
               " is not known: stresses are taken in " + unit;
    if (!knownLength(model)) return "the length unit is not known: stresses are taken in " + unit;
    return std::nullopt;
}

}  // namespace kavrin
