// The material and shell section windows' fields, and the one field "Modify" stores.
#include "editors/property_forms.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

TEST(MaterialForm, ShowsModuliWithoutDecimalsAndTheRatioWithThree) {
    TMAT steel;
    steel.NAME = "S355";
    steel.TY = STEEL01;
    steel.E = 200000;
    steel.U = 0.3;
    steel.G = steel.E / 2 / (steel.U + 1);  // 76923.08
    const MaterialForm form = loadMaterialForm(steel);
    EXPECT_EQ(form.name, "S355");
    EXPECT_EQ(form.type, 1);
    EXPECT_EQ(form.E, "200000");
    EXPECT_EQ(form.G, "76923");
    EXPECT_EQ(form.U, "0.300");

    TMAT unknown;
    unknown.TY = 0;
    unknown.E = 2.5;
    unknown.U = 0.0005;
    EXPECT_EQ(loadMaterialForm(unknown).type, -1);
    EXPECT_EQ(loadMaterialForm(unknown).E, "3");
    EXPECT_EQ(loadMaterialForm(unknown).U, "0.001");
}

TEST(ShellSectionForm, ShowsThicknessMaterialNameAndFormulation) {
    Model model;
    model.MATS.rebuild(2);
    model.MATS[2].NAME = "C30";
    model.AREASECS.rebuild(3);
    TAREASEC& slab = model.AREASECS[1];
    slab.NAME = "SLAB250", slab.THICK = 250, slab.MAT = 2, slab.TY = 1, slab.NON_TY = 1;
    TAREASEC& wall = model.AREASECS[2];
    wall.NAME = "WALL", wall.THICK = 199.5, wall.MAT = 0, wall.TY = 1, wall.NON_TY = 5;

    const ShellSectionForm form = loadShellSectionForm(model, slab);
    EXPECT_EQ(form.name, "SLAB250");
    EXPECT_EQ(form.thickness, "250");
    EXPECT_EQ(form.material, "C30");
    EXPECT_EQ(form.nonlinearType, 1);

    // No material: the empty name of the zero record; a formulation without an item: none.
    const ShellSectionForm other = loadShellSectionForm(model, wall);
    EXPECT_EQ(other.thickness, "200");
    EXPECT_EQ(other.material, "");
    EXPECT_EQ(other.nonlinearType, -1);
    // A slot without a section shows empty fields.
    EXPECT_EQ(loadShellSectionForm(model, model.AREASECS[3]).name, "");
}

TEST(ShellSectionForm, ModifyStoresTheChosenFormulationOnly) {
    TAREASEC section;
    section.NON_TY = 0;
    storeShellNonlinearType(1, section);
    EXPECT_EQ(section.NON_TY, 1);
    storeShellNonlinearType(-1, section);  // no item chosen
    EXPECT_EQ(section.NON_TY, 1);
    storeShellNonlinearType(0, section);
    EXPECT_EQ(section.NON_TY, 0);
}

}  // namespace
}  // namespace kavrin
