/*
 * Reads and sets a material's fields by name. TY is handled apart because it is a whole number;
 * other names go through findMaterialParameter() to a pointer to member, so a new row in the
 * parameter table is reached here without a change.
 */
#include "model/material_fields.h"

#include "model/errors.h"
#include "model/material_models.h"
#include "model/number_format.h"

namespace kavrin {

std::vector<std::string> materialFieldNames() {
    std::vector<std::string> names{"TY"};
    for (const MaterialParameterInfo& p : materialParameterTable())
        names.emplace_back(p.name);
    return names;
}

bool isMaterialField(std::string_view name) {
    return name == "TY" || findMaterialParameter(name) != nullptr;
}

std::string materialFieldList() {
    const std::vector<std::string> names = materialFieldNames();
    std::string list;
    for (size_t k = 0; k < names.size(); ++k) {
        // The last name gets " or " before it: TY, Fy and E0 would read "TY, Fy or E0".
        if (k > 0) list += k + 1 == names.size() ? " or " : ", ";
        list += names[k];
    }
    return list;
}

void assignMaterialField(TMAT& material, std::string_view name, std::string_view value) {
    if (name == "TY") {
        const int TY = parseInt(value);
        if (auto problem = rangeProblem(kMaterialTypes, true, TY))
            throw CommandError("TY " + *problem);
        material.TY = TY;
        return;
    }
    const MaterialParameterInfo* p = findMaterialParameter(name);
    if (!p) throw CommandError("unknown material field " + quoteWord(name));
    const double number = parseReal(value);
    // Checked before the store, so a throw leaves the old value. Only this value is judged; how
    // fields must relate, such as epsU to epsc0, is left to materialProblem().
    if (auto problem = parameterProblem(*p, number))
        throw CommandError(std::string(p->name) + " " + *problem);
    material.*(p->field) = number;
}

std::string materialFieldText(const TMAT& material, std::string_view name) {
    if (name == "TY") return formatInt(material.TY);
    const MaterialParameterInfo* p = findMaterialParameter(name);
    // An unknown name gives empty text here, where assignMaterialField() throws.
    return p ? formatGeneral(material.*(p->field)) : std::string();
}

}  // namespace kavrin
