/*
 * Formats material and shell section records as text for their windows, and writes back the
 * shell's nonlinear type.
 */
#include "editors/property_forms.h"

#include "editors/frame_section_form.h"
#include "model/number_format.h"

namespace kavrin {

MaterialForm loadMaterialForm(const TMAT& material) {
    MaterialForm form;
    form.name = material.NAME;
    form.type = listIndexOf(material.TY, int(kMaterialTypeItems.size()));
    form.E = formatF(material.E, 0);
    form.G = formatF(material.G, 0);
    form.U = formatF(material.U, 3);
    return form;
}

ShellSectionForm loadShellSectionForm(const Model& model, const TAREASEC& section) {
    ShellSectionForm form;
    form.name = section.NAME;
    form.thickness = formatF(section.THICK, 0);
    form.material = model.MATS.atOrZero(section.MAT).NAME;
    // listIndexOf() expects values counted from 1, as TY is, but NON_TY counts from 0, hence the +
    // 1: NON_TY 1 goes in as 2 and comes back as index 1, ShellDKGQ.
    form.nonlinearType = listIndexOf(section.NON_TY + 1, int(kShellTypeItems.size()));
    return form;
}

void storeShellNonlinearType(int nonlinearType, TAREASEC& section) {
    if (nonlinearType < 0) return;
    section.NON_TY = nonlinearType;
}

}  // namespace kavrin
