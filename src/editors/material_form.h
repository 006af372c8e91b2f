// The "Nonlinear Material Setting" frame of the material window (TForm3, Define > Material): the
// parameters of the chosen model with their OpenSees names and units, and what "OK" and "Apply"
// store.
#pragma once

#include "model/material_models.h"
#include "model/model.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kavrin {

// One row of the frame: the parameter, its label ("Fy (N/mm2)" for a stress, "epsc0" for a
// strain or a ratio) and its value as the field shows it (the general format).
struct MaterialParameterField {
    const MaterialParameterInfo* parameter;
    std::string label;
    std::string value;
};

// The rows of model TY (none for Elastic) with MATERIAL's values, in MODEL's units.
std::vector<MaterialParameterField> materialParameterFields(const Model& model,
                                                            const TMAT& material, int TY);

// What the frame holds when "OK" or "Apply" is pressed: the chosen TY and the text of each
// parameter field, by parameter name.
struct NonlinearMaterialForm {
    int TY = ELASTIC;
    std::vector<std::pair<std::string, std::string>> values;
    bool operator==(const NonlinearMaterialForm&) const = default;
};

// "OK" / "Apply": stores TY and the parameters of FORM into MATERIAL, all or nothing. A field
// that is not a number throws FormatError naming it ("Fy: 'abc' is not a valid floating point
// value"); values that make no sense throw CommandError with the reason ("material S355: Fy must
// be above 0, not 0"). MATERIAL is then unchanged.
void storeNonlinearMaterialForm(const NonlinearMaterialForm& form, TMAT& material);

// What the chart draws while typing: MATERIAL with FORM stored into it, or, when "OK" would
// refuse FORM, why ("Fy: 'abc' is not a valid floating point value", "material S355: Fy must be
// above 0, not 0"): a value that would be refused is not drawn.
struct ChartMaterial {
    std::optional<TMAT> material;
    std::string refused;
};
ChartMaterial chartMaterialOf(const NonlinearMaterialForm& form, const TMAT& material);

}  // namespace kavrin
