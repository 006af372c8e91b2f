// The frame section fields the section editor sets, as a table of names: what kavrin-cli's
// --section options and project files address a section's modelling choices by.
#pragma once

#include "model/model.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavrin {

struct SectionFieldInfo {
    const char* name;  // "TY", "FIBTY", "FX", ...
    std::variant<int TSECTION::*, double TSECTION::*> field;
};

// TY, FIBTY, FX, FY, NX, NY, AS1, ASX, ASY, GEO_TRANSF, LPI, LPJ, in this order.
const std::vector<SectionFieldInfo>& sectionFieldTable();

// The row named NAME (exact), or nullptr.
const SectionFieldInfo* findSectionField(std::string_view name);

// "TY, FIBTY, ... or LPJ": the names for a message.
std::string sectionFieldNames();

// Stores VALUE into the field. Throws FormatError when VALUE is not a number of the field's
// kind, and CommandError when GEO_TRANSF is not 1, 2 or 3.
void assignSectionField(TSECTION& section, const SectionFieldInfo& info, std::string_view value);

// The field's value as text ("%D" for whole numbers, the general format for reals).
std::string sectionFieldText(const TSECTION& section, const SectionFieldInfo& info);

}  // namespace kavrin
