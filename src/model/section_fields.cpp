/*
 * Reads, checks, writes, copies and prints section fields through one table that pairs each name
 * with a pointer to member and a range. The pointer's type, int or double, decides how a value is
 * parsed, stored and formatted. Checks come in two stages: sectionFieldProblem() tests one value
 * against its fixed range, while sectionModelProblem() tests what depends on the model or on
 * several fields together. A text value passes through parsing and the range check before it
 * reaches the section.
 */
#include "model/section_fields.h"

#include "model/confinement.h"
#include "model/errors.h"
#include "model/number_format.h"

namespace kavrin {

namespace {

// As an upper bound, infinity leaves a field without a largest value.
constexpr double kNone = std::numeric_limits<double>::infinity();
// Counts of fibres and bars, and lengths and areas: none of them below 0.
constexpr ValueRange kCount{0, kNone};
constexpr ValueRange kSize{0, kNone};
constexpr ValueRange kPositive{0, kNone, true};

bool isWhole(const SectionFieldInfo& info) {
    return std::holds_alternative<int TSECTION::*>(info.field);
}

}  // namespace

const std::vector<SectionFieldInfo>& sectionFieldTable() {
    // A row added here is at once found by name, checked, copied and listed in messages; its place
    // decides which problem checkSectionFields() reports first. The table is built once and never
    // changes, so pointers from findSectionField() stay valid.
    static const std::vector<SectionFieldInfo> table = {
        {"TY", &TSECTION::TY, {1, 8}},  {"FIBTY", &TSECTION::FIBTY, {1, 2}},
        {"FX", &TSECTION::FX, kCount},  {"FY", &TSECTION::FY, kCount},
        {"NX", &TSECTION::NX, kCount},  {"NY", &TSECTION::NY, kCount},
        {"AS1", &TSECTION::AS1, kSize}, {"ASX", &TSECTION::ASX, kSize},
        {"ASY", &TSECTION::ASY, kSize}, {"GEO_TRANSF", &TSECTION::GEO_TRANSF, {1, 3}},
        {"LPI", &TSECTION::LPI, kSize}, {"LPJ", &TSECTION::LPJ, kSize},
        // Material numbers are checked against the model (sectionModelProblem).
        {"REBAR_MAT", &TSECTION::REBAR_MAT, kCount},
        {"CORE_MAT", &TSECTION::CORE_MAT, {-1, kNone}},
        {"HOOP_AREA", &TSECTION::HOOP_AREA, kPositive},
        {"HOOP_S", &TSECTION::HOOP_S, kPositive},
        {"HOOP_FY", &TSECTION::HOOP_FY, kPositive},
        {"HOOP_LEGS_2", &TSECTION::HOOP_LEGS_2, {2, kNone}},
        {"HOOP_LEGS_3", &TSECTION::HOOP_LEGS_3, {2, kNone}},
        {"HOOP_SPIRAL", &TSECTION::HOOP_SPIRAL, {0, 1}},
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
        // The last name is joined with " or ", the ones before it with commas: three names A, B
        // and C give "A, B or C".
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
    // Whole fields go through double as well, so that one range check serves both kinds; a double
    // holds every 32-bit int exactly. The check comes before the first write, so a throw leaves
    // the old value in place.
    const double number = isWhole(info) ? double(parseInt(value)) : parseReal(value);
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

std::optional<std::string> sectionModelProblem(const Model& model, const TSECTION& section) {
    // Completes the phrase "a material ..." in both messages below: "1" for a model with one
    // material, "from 1 to 3" for one with three.
    const std::string materials =
        model.NMAT() == 0 ? std::string("none: the model has no material")
        : model.NMAT() == 1 ? std::string("1")
                            : "from 1 to " + formatInt(model.NMAT());
    auto prefix = [&] { return "section " + section.NAME + ": "; };
    // Only the upper bound is tested here, as it depends on the model; negative numbers are left
    // to the field's range in the table, which checkSectionFields() applies.
    if (section.REBAR_MAT > model.NMAT())
        return prefix() + "REBAR_MAT must be 0 (the model-wide setting) or a material " +
               materials + ", not " + formatInt(section.REBAR_MAT);
    if (section.CORE_MAT > model.NMAT())
        return prefix() + "CORE_MAT must be 0 (the section's material), -1 (confined by the " +
               "hoops) or a material " + materials + ", not " + formatInt(section.CORE_MAT);
    // The hoop fields matter only to a core confined by them, so other sections pass whatever
    // their hoops are.
    if (section.CORE_MAT == kConfinedCore)
        if (auto problem = hoopProblem(section)) return prefix() + *problem;
    return std::nullopt;
}

void copySectionChoices(const TSECTION& from, TSECTION& to) {
    // The lambda is compiled for both pointer types, so each field is copied in its own type
    // without passing through text or double. Nothing is checked against the ranges here.
    for (const SectionFieldInfo& info : sectionFieldTable())
        std::visit([&](auto field) { to.*field = from.*field; }, info.field);
    to.COLOR = from.COLOR;
}

std::string sectionFieldText(const TSECTION& section, const SectionFieldInfo& info) {
    if (auto field = std::get_if<int TSECTION::*>(&info.field)) return formatInt(section.*(*field));
    return formatGeneral(section.*std::get<double TSECTION::*>(info.field));
}

std::optional<std::string> shellFormulationProblem(int NON_TY) {
    // The flag marks the value as a whole number, as isWhole() does for the table's int fields.
    return rangeProblem(kShellFormulations, true, NON_TY);
}

}  // namespace kavrin
