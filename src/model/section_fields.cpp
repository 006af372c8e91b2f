/*
 * Reads, checks, stores and prints section fields by name through one static table that pairs each
 * name with a pointer to member and a range. Callers look up a row, then pass it on with a
 * section; the kind of member pointer in the row decides whether the value is treated as an
 * integer or a real. Setting a single field and checking a finished section go through the same
 * range test, so both accept the same values.
 */
#include "model/section_fields.h"

#include "model/errors.h"
#include "model/number_format.h"

namespace kavrin {

namespace {

// As an upper limit, infinity leaves only the lower bound to matter.
constexpr double kNone = std::numeric_limits<double>::infinity();
// Counts of fibres and bars, and lengths and areas: none of them below 0.
constexpr ValueRange kCount{0, kNone};
constexpr ValueRange kSize{0, kNone};

bool isWhole(const SectionFieldInfo& info) {
    return std::holds_alternative<int TSECTION::*>(info.field);
}

}  // namespace

const std::vector<SectionFieldInfo>& sectionFieldTable() {
    // Built on the first call and kept until the program ends, so the row pointers
    // findSectionField() hands out stay valid.
    static const std::vector<SectionFieldInfo> table = {
        {"TY", &TSECTION::TY, {1, 8}},  {"FIBTY", &TSECTION::FIBTY, {1, 2}},
        {"FX", &TSECTION::FX, kCount},  {"FY", &TSECTION::FY, kCount},
        {"NX", &TSECTION::NX, kCount},  {"NY", &TSECTION::NY, kCount},
        {"AS1", &TSECTION::AS1, kSize}, {"ASX", &TSECTION::ASX, kSize},
        {"ASY", &TSECTION::ASY, kSize}, {"GEO_TRANSF", &TSECTION::GEO_TRANSF, {1, 3}},
        {"LPI", &TSECTION::LPI, kSize}, {"LPJ", &TSECTION::LPJ, kSize},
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
        // The last name is joined with " or ", the ones between with ", ": "TY, FIBTY, ..., LPI or
        // LPJ".
        if (k > 0) names += k + 1 == table.size() ? " or " : ", ";
        names += table[k].name;
    }
    return names;
}

std::optional<std::string> sectionFieldProblem(const SectionFieldInfo& info, double value) {
    return rangeProblem(info.range, isWhole(info), value);
}

double sectionFieldValue(const TSECTION& section, const SectionFieldInfo& info) {
    if (auto field = std::get_if<int TSECTION::*>(&info.field)) return section.*(*field);
    return section.*std::get<double TSECTION::*>(info.field);
}

void assignSectionField(TSECTION& section, const SectionFieldInfo& info, std::string_view value) {
    // An integer field refuses "2.5" here with a FormatError. A 32-bit integer fits a double
    // exactly, so the cast back to int below loses nothing.
    const double number = isWhole(info) ? double(parseInt(value)) : parseReal(value);
    // Checked before the store, so that a refused value leaves the section as it was.
    if (auto problem = sectionFieldProblem(info, number))
        throw CommandError(std::string(info.name) + " " + *problem);
    if (auto field = std::get_if<int TSECTION::*>(&info.field))
        section.*(*field) = int(number);
    else
        section.*std::get<double TSECTION::*>(info.field) = number;
}

void checkSectionFields(const TSECTION& section) {
    for (const SectionFieldInfo& info : sectionFieldTable())
        if (auto problem = sectionFieldProblem(info, sectionFieldValue(section, info)))
            throw CommandError("section " + section.NAME + ": " + info.name + " " + *problem);
}

std::string sectionFieldText(const TSECTION& section, const SectionFieldInfo& info) {
    if (auto field = std::get_if<int TSECTION::*>(&info.field)) return formatInt(section.*(*field));
    return formatGeneral(section.*std::get<double TSECTION::*>(info.field));
}

std::optional<std::string> shellFormulationProblem(int NON_TY) {
    return rangeProblem(kShellFormulations, true, NON_TY);
}

}  // namespace kavrin
