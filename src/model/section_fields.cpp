#include "model/section_fields.h"

#include "model/errors.h"
#include "model/number_format.h"

namespace kavrin {

const std::vector<SectionFieldInfo>& sectionFieldTable() {
    static const std::vector<SectionFieldInfo> table = {
        {"TY", &TSECTION::TY},   {"FIBTY", &TSECTION::FIBTY},
        {"FX", &TSECTION::FX},   {"FY", &TSECTION::FY},
        {"NX", &TSECTION::NX},   {"NY", &TSECTION::NY},
        {"AS1", &TSECTION::AS1}, {"ASX", &TSECTION::ASX},
        {"ASY", &TSECTION::ASY}, {"GEO_TRANSF", &TSECTION::GEO_TRANSF},
        {"LPI", &TSECTION::LPI}, {"LPJ", &TSECTION::LPJ},
    };
    return table;
}

const SectionFieldInfo* findSectionField(std::string_view name) {
    for (const auto& info : sectionFieldTable())
        if (name == info.name) return &info;
    return nullptr;
}

std::string sectionFieldNames() {
    std::string names;
    const auto& table = sectionFieldTable();
    for (size_t k = 0; k < table.size(); ++k) {
        if (k > 0) names += k + 1 == table.size() ? " or " : ", ";
        names += table[k].name;
    }
    return names;
}

void assignSectionField(TSECTION& section, const SectionFieldInfo& info, std::string_view value) {
    if (auto field = std::get_if<int TSECTION::*>(&info.field)) {
        const int code = parseInt(value);
        // Only these three transformations exist; another code would write a script that
        // refers to a transformation that was never defined.
        if (*field == &TSECTION::GEO_TRANSF && (code < 1 || code > 3))
            throw CommandError("GEO_TRANSF must be 1, 2 or 3");
        section.*(*field) = code;
    } else {
        section.*std::get<double TSECTION::*>(info.field) = parseReal(value);
    }
}

std::string sectionFieldText(const TSECTION& section, const SectionFieldInfo& info) {
    if (auto field = std::get_if<int TSECTION::*>(&info.field)) return formatInt(section.*(*field));
    return formatGeneral(section.*std::get<double TSECTION::*>(info.field));
}

}  // namespace kavrin
