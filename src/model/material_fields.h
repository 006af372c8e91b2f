// The material fields an engineer sets (the type and the parameters of the nonlinear models), by
// name: what kavrin-cli's --material options and project files address a material by.
#pragma once

#include "model/model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// "TY" and the parameter names of materialParameterTable(), in that order.
std::vector<std::string> materialFieldNames();

// Whether NAME (exact) is one of them.
bool isMaterialField(std::string_view name);

// "TY, Fy, E0, ... or Ets": the names for a message.
std::string materialFieldList();

// Stores VALUE into the field NAME of MATERIAL. Throws FormatError when VALUE is not a number
// (a whole one for TY) and CommandError when it is not one the field may take ("TY must be from 1
// to 5, not 7", "Fy must be above 0, not -5"); MATERIAL is then unchanged.
void assignMaterialField(TMAT& material, std::string_view name, std::string_view value);

// The field's value as text ("%D" for TY, the general format for the parameters).
std::string materialFieldText(const TMAT& material, std::string_view name);

}  // namespace kavrin
