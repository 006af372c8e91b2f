// The frame section fields the section editor sets, as a table of names: what kavrin-cli's
// --section options and project files address a section's modelling choices by, with the values
// each may take. The shell section's one choice (NON_TY) has its range here too.
#pragma once

#include "model/model.h"
#include "model/value_range.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavrin {

struct SectionFieldInfo {
    const char* name;  // "TY", "FIBTY", "FX", ...
    std::variant<int TSECTION::*, double TSECTION::*> field;
    ValueRange range = {};
};

// TY, FIBTY, FX, FY, NX, NY, AS1, ASX, ASY, GEO_TRANSF, LPI, LPJ, then the reinforced concrete
// fields REBAR_MAT, CORE_MAT, HOOP_AREA, HOOP_S, HOOP_FY, HOOP_LEGS_2, HOOP_LEGS_3 and
// HOOP_SPIRAL, in this order.
const std::vector<SectionFieldInfo>& sectionFieldTable();

// The row named NAME (exact), or nullptr.
const SectionFieldInfo* findSectionField(std::string_view name);

// "TY, FIBTY, ... or LPJ": the names for a message.
std::string sectionFieldNames();

// "must be from 1 to 8, not 99" when VALUE lies outside the field's range; nothing otherwise.
std::optional<std::string> sectionFieldProblem(const SectionFieldInfo& info, double value);

// The field's value in SECTION as a number.
double sectionFieldValue(const TSECTION& section, const SectionFieldInfo& info);

// Stores VALUE into the field. Throws FormatError when VALUE is not a number of the field's
// kind, and CommandError ("GEO_TRANSF must be 1, 2 or 3, not 4") when it lies outside the
// field's range; SECTION is then unchanged.
void assignSectionField(TSECTION& section, const SectionFieldInfo& info, std::string_view value);

// Throws CommandError ("section B300: TY must be from 1 to 8, not 99") for the first field of
// SECTION whose value lies outside its range.
void checkSectionFields(const TSECTION& section);

// The first reason SECTION's fields do not fit MODEL, naming the section: a REBAR_MAT or a
// CORE_MAT that names no material of it ("section NCOL600: REBAR_MAT must be 0 (the model-wide
// setting) or a material from 1 to 2, not 5"), or hoops that cannot confine a core that asks for
// them (confinement.h: hoopProblem()); nothing when they fit.
std::optional<std::string> sectionModelProblem(const Model& model, const TSECTION& section);

// Copies the choices of a section, the fields of sectionFieldTable() and COLOR, from FROM to TO
// (the frame section editor's "OK", projects).
void copySectionChoices(const TSECTION& from, TSECTION& to);

// The field's value as text ("%D" for whole numbers, the general format for reals).
std::string sectionFieldText(const TSECTION& section, const SectionFieldInfo& info);

// The shell formulations a shell section may choose (TAREASEC.NON_TY): 0 ShellMITC4, 1 ShellDKGQ.
inline constexpr ValueRange kShellFormulations{0, 1};

// "must be 0 or 1, not 5" for a formulation outside kShellFormulations; nothing otherwise.
std::optional<std::string> shellFormulationProblem(int NON_TY);

}  // namespace kavrin
