// What the material window (TForm3, Define > Material) and the shell section window (TForm13,
// Define > Shell Section) show of one record, and the one field the shell section window stores.
#pragma once

#include "model/model.h"

#include <array>
#include <string>

namespace kavrin {

// typeList "Type" of the material window: the material models (TMAT.TY).
inline constexpr std::array<const char*, 5> kMaterialTypeItems = {
    "Elastic", "Steel01", "Concrete01", "Steel02", "Concrete02"};
// nonlinearTypeList "Shell Nonlinear Type" of the shell section window; the index is NON_TY itself.
inline constexpr std::array<const char*, 2> kShellTypeItems = {"ShellMITC4", "ShellDKGQ"};

struct MaterialForm {
    std::string name;  // nameEdit
    int type = -1;     // typeList: TY
    std::string E;     // elasticModulusEdit "Elastic Modulus", "%0.0F"
    std::string G;     // shearModulusEdit "Shear Modulus", "%0.0F"
    std::string U;     // poissonRatioEdit "Poisson's Ratio", "%0.3F"
};

// The material window's fields for MATERIAL (E 200000, G 76923.08, U 0.3 show as 200000, 76923
// and 0.300). The window stores nothing.
MaterialForm loadMaterialForm(const TMAT& material);

struct ShellSectionForm {
    std::string name;        // nameEdit "Shell Sec Name"
    std::string thickness;   // thicknessEdit "Shell Thickness", "%0.0F"
    std::string material;    // materialEdit "Sec Material": the name of the section's material
    int nonlinearType = -1;  // nonlinearTypeList: NON_TY, -1 for a value without an item
};

// The shell section window's fields for SECTION of MODEL; a section without a material shows the
// empty name of the zero record.
ShellSectionForm loadShellSectionForm(const Model& model, const TAREASEC& section);

// "Modify": NON_TY of SECTION := the chosen item's index (0 ShellMITC4, 1 ShellDKGQ). Nothing is
// stored when no item is chosen (-1). The other fields are never stored.
void storeShellNonlinearType(int nonlinearType, TAREASEC& section);

}  // namespace kavrin
