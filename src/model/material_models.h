// The material models a material may choose (TMAT.TY) and their parameters, as tables: what the
// script writer writes, the material dialog shows, and kavrin-cli --material and project files
// address a material's fields by. A new model is one new row here.
#pragma once

#include "model/model.h"
#include "model/value_range.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// What a parameter measures, which decides its unit and the values it may take.
enum class ParameterKind {
    PositiveStress,     // above 0 (Fy, E0)
    NegativeStress,     // below 0 (fpc)
    NonPositiveStress,  // 0 or less (fpcu)
    NonNegativeStress,  // 0 or more (ft, Ets)
    NegativeStrain,     // below 0 (epsc0, epsU)
    Fraction,           // from 0 to 1 (b, lambda)
    NonNegative,        // 0 or more, no unit (cR1, cR2)
    Positive,           // above 0, no unit (R0)
};

struct MaterialParameterInfo {
    const char* name;  // the OpenSees name: "Fy", "E0", ...
    double TMAT::*field;
    ParameterKind kind;
    const char* meaning;  // for the dialog's tips: "yield stress"
};

struct MaterialModelInfo {
    int TY;
    const char* name;  // "Elastic", "Steel01", ...: the dialog's item and the OpenSees command
    std::vector<const MaterialParameterInfo*> parameters;  // in the order OpenSees takes them
};

// The material models a material may choose (TMAT.TY).
inline constexpr ValueRange kMaterialTypes{1, 5};

// Every parameter of every model, each once: Fy, E0, b, R0, cR1, cR2, fpc, epsc0, fpcu, epsU,
// lambda, ft, Ets.
const std::vector<MaterialParameterInfo>& materialParameterTable();

// The five models, TY 1 to 5 in this order.
const std::vector<MaterialModelInfo>& materialModelTable();

// The model TY names, or nullptr for a TY outside 1..5.
const MaterialModelInfo* materialModel(int TY);

// The parameter named NAME (exact), or nullptr.
const MaterialParameterInfo* findMaterialParameter(std::string_view name);

// Whether a material of type TY yields, cracks or crushes (any type but Elastic).
bool isNonlinearMaterial(int TY);

// Whether TY is a steel model (Steel01, Steel02) or a concrete model (Concrete01, Concrete02).
bool isSteelModel(int TY);
bool isConcreteModel(int TY);

// Whether the parameter stands for a stress (and so has the model's stress unit).
bool isStress(ParameterKind kind);

// "must be below 0 (compression is negative), not 5", "must be from 0 to 1, not 2" when VALUE
// is not one PARAMETER may take; nothing otherwise.
std::optional<std::string> parameterProblem(const MaterialParameterInfo& parameter, double value);

// The first reason MATERIAL's parameters for its type make no sense ("material C35: fpc must be
// below 0, not 30", "material C35: epsU must lie beyond epsc0 (-0.002), not at -0.001"), or
// nothing when they all do (and always for an elastic material).
std::optional<std::string> materialProblem(const TMAT& material);

// MATERIAL with the parameters of its model rounded to DIGITS significant digits, as the script
// writes them ("%0.nE"): what OpenSees is given.
TMAT writtenParameters(const TMAT& material, int digits);

// What a file says of a material that the starting values follow from.
struct MaterialFacts {
    DesignType design = DesignType::Unknown;
    std::optional<double> Fy;  // the steel data's yield stress, in the model's units
    std::optional<double> Fc;  // the concrete data's compressive strength, in the model's units
};

// Gives MATERIAL (its E read) its design type and the starting values of every parameter, from
// FACTS where the file
// states them, else from its design type and E, in the units of MODEL (stressPerMPa()). Steel:
// Fy 355 MPa, E0 = E, b 0.01, R0 18, cR1 0.925, cR2 0.15. Concrete: f'c from E = 4700 sqrt(f'c)
// in MPa, fpc = -f'c, epsc0 = 2 fpc / E (the initial tangent is E), fpcu = 0.2 fpc,
// epsU = 2 epsc0, lambda 0.1, ft = 0.1 f'c, Ets = ft / 0.002. A steel (or rebar) material gets no
// fpc and a concrete one no Fy (0: the engineer states them); a material of unknown design type
// gets both.
void startMaterialParameters(TMAT& material, const MaterialFacts& facts, const Model& model);

}  // namespace kavrin
