/*
 * Checks the material models' parameters from their table to typed input: which parameters belong
 * to each type code, how starting values follow from E and the design data, which values are
 * refused, and how one field is assigned by name. Stresses depend on the model's force and length
 * units, so the conversion and start tests build a model that states them through withUnits. The
 * refusal tests change one value of an acceptable record at a time, so a message can be traced to
 * a single cause. Messages are compared whole, so a changed wording fails here as well.
 */
#include "model/material_models.h"
#include "model/material_fields.h"
#include "model/stress_unit.h"

#include "model/errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavrin {
namespace {

Model withUnits(const char* force, const char* length) {
    Model model;
    model.forceUnit = force;
    model.lengthUnit = length;
    return model;
}

TEST(MaterialModels, TablesNameTheParametersInOpenSeesOrder) {
    const auto& models = materialModelTable();
    ASSERT_EQ(models.size(), 5u);
    // Joins the model name and its parameter names into one string, so a missing, renamed or
    // misplaced parameter shows up as a single readable difference.
    auto names = [](const MaterialModelInfo& model) {
        std::string text = model.name;
        for (const MaterialParameterInfo* p : model.parameters)
            text += std::string(" ") + p->name;
        return text;
    };
    EXPECT_EQ(names(*materialModel(ELASTIC)), "Elastic");
    EXPECT_EQ(names(*materialModel(STEEL01)), "Steel01 Fy E0 b");
    EXPECT_EQ(names(*materialModel(CONCRETE01)), "Concrete01 fpc epsc0 fpcu epsU");
    EXPECT_EQ(names(*materialModel(STEEL02)), "Steel02 Fy E0 b R0 cR1 cR2");
    EXPECT_EQ(names(*materialModel(CONCRETE02)), "Concrete02 fpc epsc0 fpcu epsU lambda ft Ets");
    // Type codes run from 1 to 5. 0 and 6 are the nearest codes outside, and the lookup answers
    // both with null instead of a default model.
    EXPECT_EQ(materialModel(0), nullptr);
    EXPECT_EQ(materialModel(6), nullptr);
    EXPECT_FALSE(isNonlinearMaterial(ELASTIC));
    EXPECT_TRUE(isNonlinearMaterial(CONCRETE02));
    EXPECT_FALSE(isNonlinearMaterial(0));
}

// 1 MPa is 1 N/mm2. A square metre holds 1e6 mm2, so the same stress is 1e6 N/m2, or 1000 KN/m2.
// An unknown force unit counts as N while the length unit is still honoured, hence 1e6 for furlong
// and m.
TEST(StressUnit, ConvertsMegapascalsIntoTheModelsUnits) {
    struct Case {
        const char *force, *length;
        double perMPa;
        const char* unit;
        bool note;
    };
    const Case cases[] = {
        {"N", "mm", 1, "N/mm2", false},
        {"KN", "m", 1000, "KN/m2", false},
        {"kip", "in", 0.145037737730209, "kip/in2", false},
        {"Tonf", "m", 101.971621297793, "Tonf/m2", false},
        {"", "mm", 1, "N/mm2", true},         // no force unit: N
        {"furlong", "m", 1e6, "N/m2", true},  // an unknown one: N
    };
    for (const Case& c : cases) {
        const Model model = withUnits(c.force, c.length);
        // The tolerance scales with the factor, since the expected values run from about 0.145 to
        // 1e6.
        EXPECT_NEAR(stressPerMPa(model), c.perMPa, c.perMPa * 1e-12) << c.force;
        EXPECT_EQ(stressUnitText(model), c.unit) << c.force;
        EXPECT_EQ(stressUnitNote(model).has_value(), c.note) << c.force;
    }
    EXPECT_EQ(*stressUnitNote(withUnits("", "mm")),
              "the model file names no force unit: stresses are taken in N/mm2");
    EXPECT_EQ(*stressUnitNote(withUnits("furlong", "m")),
              "force unit 'furlong' is not known: stresses are taken in N/m2");
}

TEST(MaterialStart, ValuesFollowFromTheFileInTheModelsUnits) {
    // Concrete of E = 31500 MPa in kN and m: f'c = (31500 / 4700)^2 = 44.918 MPa.
    Model kNm = withUnits("KN", "m");
    TMAT concrete{"C35", ELASTIC, 31.5e6, 0.2, 0};
    startMaterialParameters(concrete, {DesignType::Concrete, {}, {}}, kNm);
    // The square root relation between E and strength holds in MPa, so E enters as 31500 and not
    // as the stored 31.5e6. The factor 1000 then turns 44.918 MPa into 44918 KN/m2.
    const double fc = std::pow(31500.0 / 4700, 2) * 1000;
    EXPECT_NEAR(concrete.fpc, -fc, 1e-6);
    // Compression is negative, so the strain is too: 2 * -44918 / 31.5e6 is about -0.00285.
    EXPECT_NEAR(concrete.epsc0, 2 * -fc / 31.5e6, 1e-15);  // the initial tangent is E
    EXPECT_NEAR(concrete.fpcu, -0.2 * fc, 1e-6);
    EXPECT_NEAR(concrete.epsU, 2 * concrete.epsc0, 1e-15);
    EXPECT_EQ(concrete.lambda, 0.1);
    EXPECT_NEAR(concrete.ft, 0.1 * fc, 1e-6);
    // The tensile strength of about 4492 KN/m2 spread over a strain of 0.002 gives about 2.25e6
    // KN/m2. The larger value gets the wider tolerance.
    EXPECT_NEAR(concrete.Ets, 0.1 * fc / 0.002, 1e-3);
    EXPECT_EQ(concrete.Fy, 0);  // the file knows no yield stress of a concrete
    EXPECT_EQ(concrete.TY, ELASTIC);

    // Steel: 355 MPa unless the steel data state Fy; E0 is E.
    TMAT steel{"S", ELASTIC, 2e8, 0.3, 0};
    startMaterialParameters(steel, {DesignType::Steel, {}, {}}, kNm);
    EXPECT_NEAR(steel.Fy, 355000, 1e-6);
    EXPECT_EQ(steel.E0, 2e8);
    EXPECT_EQ(steel.b, 0.01);
    EXPECT_EQ(steel.R0, 18);
    EXPECT_EQ(steel.cR1, 0.925);
    EXPECT_EQ(steel.cR2, 0.15);
    EXPECT_EQ(steel.fpc, 0);
    // Starting the same record again replaces the 355000 from before. A stated Fy is already in
    // the model's units and is stored without conversion.
    startMaterialParameters(steel, {DesignType::Steel, 420000.0, {}}, kNm);
    EXPECT_EQ(steel.Fy, 420000);

    // A stated f'c wins over E; a material of unknown design type gets both families.
    TMAT other{"O", ELASTIC, 30000, 0.2, 0};
    // The strength is stated as a positive 25 and stored as -25. Derived from E = 30000 it would
    // have been about 40.7.
    startMaterialParameters(other, {DesignType::Unknown, {}, 25.0}, withUnits("N", "mm"));
    EXPECT_EQ(other.fpc, -25);
    EXPECT_EQ(other.Fy, 355);
}

TEST(MaterialProblem, RefusesValuesThatMakeNoPhysicalSense) {
    TMAT good{"C", CONCRETE02, 30000, 0.2, 0};
    startMaterialParameters(good, {DesignType::Concrete, {}, {}}, withUnits("N", "mm"));
    // Starting as concrete leaves Fy at 0, which the steel models refuse, so the steel cases below
    // need a valid one.
    good.Fy = 355;
    good.fpc = -30, good.epsc0 = -0.002, good.fpcu = -6, good.epsU = -0.004;
    EXPECT_FALSE(materialProblem(good));

    struct Case {
        int TY;
        // A pointer to member lets each row name the field it spoils.
        double TMAT::*field;
        double value;
        const char* message;
    };
    const Case cases[] = {
        {CONCRETE02, &TMAT::fpc, 30,
         "material C: fpc must be below 0 (compression is negative), not 30"},
        {STEEL01, &TMAT::Fy, 0, "material C: Fy must be above 0, not 0"},
        {STEEL02, &TMAT::b, 1.5, "material C: b must be from 0 to 1, not 1.5"},
        {STEEL02, &TMAT::R0, -1, "material C: R0 must be above 0, not -1"},
        {CONCRETE01, &TMAT::epsU, -0.001,
         "material C: epsU must lie beyond epsc0 (-0.002), not at -0.001"},
        {CONCRETE01, &TMAT::fpcu, -50,
         "material C: fpcu must not be stronger than fpc (-30), not -50"},
        {CONCRETE02, &TMAT::ft, -1, "material C: ft must be 0 or more, not -1"},
        {7, &TMAT::Fy, 355, "material C: TY must be from 1 to 5, not 7"},
    };
    for (const Case& c : cases) {
        TMAT bad = good;
        bad.TY = c.TY;
        // The row with type 7 writes the Fy that is already there, so the type alone is at fault.
        bad.*(c.field) = c.value;
        auto problem = materialProblem(bad);
        ASSERT_TRUE(problem) << c.message;
        EXPECT_EQ(*problem, c.message);
    }
    // A parameter of another model is not judged.
    TMAT steel = good;
    // STEEL01 has no fpc, so the 30 that CONCRETE02 refused above passes here.
    steel.TY = STEEL01;
    steel.fpc = 30;
    EXPECT_FALSE(materialProblem(steel));
    // An elastic material has no parameters in the table, so even a negative Fy is not looked at.
    steel.TY = ELASTIC;
    steel.Fy = -1;
    EXPECT_FALSE(materialProblem(steel));
}

TEST(MaterialFields, AssignByNameOrRefuseWithTheReason) {
    EXPECT_EQ(materialFieldList(),
              "TY, Fy, E0, b, R0, cR1, cR2, fpc, epsc0, fpcu, epsU, lambda, ft or Ets");
    TMAT m{"S", ELASTIC, 200000, 0.3, 0};
    assignMaterialField(m, "TY", "4");
    assignMaterialField(m, "Fy", "420");
    // The type is STEEL02 by now, yet a concrete parameter can still be assigned.
    assignMaterialField(m, "epsc0", "-0.0025");
    EXPECT_EQ(m.TY, STEEL02);
    EXPECT_EQ(m.Fy, 420);
    EXPECT_EQ(m.epsc0, -0.0025);
    EXPECT_EQ(materialFieldText(m, "TY"), "4");
    EXPECT_EQ(materialFieldText(m, "epsc0"), "-0.0025");

    struct Case {
        const char *field, *value, *message;
    };
    const Case cases[] = {
        {"TY", "6", "TY must be from 1 to 5, not 6"},
        {"TY", "2.5", "'2.5' is not a valid integer value"},
        {"Fy", "-5", "Fy must be above 0, not -5"},
        {"fpc", "abc", "'abc' is not a valid floating point value"},
        {"lambda", "2", "lambda must be from 0 to 1, not 2"},
    };
    for (const Case& c : cases) {
        TMAT before = m;
        try {
            // The field's own range is checked whatever the type: lambda is refused although
            // STEEL02 has no such parameter.
            assignMaterialField(m, c.field, c.value);
            ADD_FAILURE() << c.field << "=" << c.value << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), std::string(c.message));
        }
        // A refused value must leave the record as it was, including when the text parses and only
        // the range is wrong.
        EXPECT_EQ(m.TY, before.TY);
        EXPECT_EQ(m.Fy, before.Fy);
        EXPECT_EQ(m.fpc, before.fpc);
        EXPECT_EQ(m.lambda, before.lambda);
    }
}

}  // namespace
}  // namespace kavrin
