/*
 * Holds the parameter and model tables and the rules on their values. A model row points at rows
 * of the parameter table, and each of those carries a pointer to a TMAT field, so checking and
 * rounding are loops over the chosen model's parameters. startMaterialParameters() fills the
 * fields of every model at once, whatever TY is, so a later change of type finds starting values
 * in place.
 */
#include "model/material_models.h"

#include "model/number_format.h"
#include "model/stress_unit.h"

#include <cmath>
#include <limits>

namespace kavrin {

namespace {

using K = ParameterKind;

const MaterialParameterInfo* parameter(const char* name) {
    return findMaterialParameter(name);
}

// The values of a kind whose range includes its ends; nothing for the kinds that must lie
// strictly on one side of 0.
std::optional<ValueRange> rangeOf(ParameterKind kind) {
    // An infinite end leaves that side of the range open.
    constexpr double none = std::numeric_limits<double>::infinity();
    switch (kind) {
        case K::NonPositiveStress:
            return ValueRange{-none, 0};
        case K::NonNegativeStress:
        case K::NonNegative:
            return ValueRange{0, none};
        case K::Fraction:
            return ValueRange{0, 1};
        default:
            return std::nullopt;
    }
}

}  // namespace

const std::vector<MaterialParameterInfo>& materialParameterTable() {
    // Built on the first call and never changed afterwards, so the pointers
    // findMaterialParameter() returns stay valid while the program runs.
    static const std::vector<MaterialParameterInfo> table = {
        {"Fy", &TMAT::Fy, K::PositiveStress, "yield stress"},
        {"E0", &TMAT::E0, K::PositiveStress, "initial elastic tangent"},
        {"b", &TMAT::b, K::Fraction, "strain-hardening ratio"},
        {"R0", &TMAT::R0, K::Positive, "transition from elastic to plastic"},
        {"cR1", &TMAT::cR1, K::NonNegative, "transition parameter cR1"},
        {"cR2", &TMAT::cR2, K::NonNegative, "transition parameter cR2"},
        {"fpc", &TMAT::fpc, K::NegativeStress, "compressive strength"},
        {"epsc0", &TMAT::epsc0, K::NegativeStrain, "strain at the compressive strength"},
        {"fpcu", &TMAT::fpcu, K::NonPositiveStress, "crushing strength"},
        {"epsU", &TMAT::epsU, K::NegativeStrain, "strain at the crushing strength"},
        {"lambda", &TMAT::lambda, K::Fraction, "unloading slope ratio at epsU"},
        {"ft", &TMAT::ft, K::NonNegativeStress, "tensile strength"},
        {"Ets", &TMAT::Ets, K::NonNegativeStress, "tension softening stiffness"},
    };
    return table;
}

const std::vector<MaterialModelInfo>& materialModelTable() {
    // Row order is part of the contract: materialModel() takes row TY - 1, so TY 4 must be the
    // fourth row. A new row also needs the upper end of kMaterialTypes raised. Names must match
    // the parameter table exactly, because parameter() gives nullptr for others and the loops over
    // a model's parameters dereference without a test.
    static const std::vector<MaterialModelInfo> table = {
        {ELASTIC, "Elastic", {}},
        {STEEL01, "Steel01", {parameter("Fy"), parameter("E0"), parameter("b")}},
        {CONCRETE01,
         "Concrete01",
         {parameter("fpc"), parameter("epsc0"), parameter("fpcu"), parameter("epsU")}},
        {STEEL02,
         "Steel02",
         {parameter("Fy"), parameter("E0"), parameter("b"), parameter("R0"), parameter("cR1"),
          parameter("cR2")}},
        {CONCRETE02,
         "Concrete02",
         {parameter("fpc"), parameter("epsc0"), parameter("fpcu"), parameter("epsU"),
          parameter("lambda"), parameter("ft"), parameter("Ets")}},
    };
    return table;
}

const MaterialModelInfo* materialModel(int TY) {
    const auto& table = materialModelTable();
    if (TY < 1 || TY > int(table.size())) return nullptr;
    return &table[size_t(TY - 1)];
}

const MaterialParameterInfo* findMaterialParameter(std::string_view name) {
    for (const auto& info : materialParameterTable())
        if (name == info.name) return &info;
    return nullptr;
}

bool isNonlinearMaterial(int TY) {
    return TY != ELASTIC && materialModel(TY) != nullptr;
}

bool isSteelModel(int TY) {
    return TY == STEEL01 || TY == STEEL02;
}

bool isConcreteModel(int TY) {
    return TY == CONCRETE01 || TY == CONCRETE02;
}

bool isStress(ParameterKind kind) {
    return kind == K::PositiveStress || kind == K::NegativeStress || kind == K::NonPositiveStress ||
           kind == K::NonNegativeStress;
}

std::optional<std::string> parameterProblem(const MaterialParameterInfo& parameter, double value) {
    // Kinds with a closed range end here. Those left must lie strictly on one side of 0, and the
    // isfinite() test below turns away infinities and NaN for them.
    if (auto range = rangeOf(parameter.kind)) return rangeProblem(*range, false, value);
    const bool positive = parameter.kind == K::PositiveStress || parameter.kind == K::Positive;
    if (std::isfinite(value) && (positive ? value > 0 : value < 0)) return std::nullopt;
    return std::string("must be ") + (positive ? "above 0" : "below 0 (compression is negative)") +
           ", not " + formatGeneral(value);
}

std::optional<std::string> materialProblem(const TMAT& material) {
    const MaterialModelInfo* model = materialModel(material.TY);
    // The dereference relies on rangeProblem() finding fault with each TY that has no model, so
    // kMaterialTypes and the model table must cover the same numbers.
    if (!model)
        return "material " + material.NAME + ": TY " +
               *rangeProblem(kMaterialTypes, true, material.TY);
    // Only the chosen model's parameters are checked: a Fy of 0 does not matter to a concrete
    // model.
    for (const MaterialParameterInfo* p : model->parameters)
        if (auto problem = parameterProblem(*p, material.*(p->field)))
            return "material " + material.NAME + ": " + p->name + " " + *problem;
    // Compression is negative, so "beyond" means smaller. With epsc0 = -0.002, an epsU of -0.004
    // passes, while -0.001 and -0.002 itself are refused.
    const bool concrete = isConcreteModel(material.TY);
    // The softening branch runs from epsc0 to epsU: the other way round it would stiffen.
    if (concrete && material.epsU >= material.epsc0)
        return "material " + material.NAME + ": epsU must lie beyond epsc0 (" +
               formatGeneral(material.epsc0) + "), not at " + formatGeneral(material.epsU);
    // With fpc = -30, an fpcu of -35 is refused; -30 is allowed and means no loss of strength.
    if (concrete && material.fpcu < material.fpc)
        return "material " + material.NAME + ": fpcu must not be stronger than fpc (" +
               formatGeneral(material.fpc) + "), not " + formatGeneral(material.fpcu);
    return std::nullopt;
}

// Fields the chosen model does not use keep their full precision, and a TY without a model gives
// back a plain copy.
TMAT writtenParameters(const TMAT& material, int digits) {
    TMAT written = material;
    if (const MaterialModelInfo* model = materialModel(material.TY))
        for (const MaterialParameterInfo* p : model->parameters)
            written.*(p->field) = roundedToSignificant(material.*(p->field), digits);
    return written;
}

void startMaterialParameters(TMAT& m, const MaterialFacts& facts, const Model& model) {
    // One MPa in the model's stress unit: multiplying by it brings MPa into the model's units,
    // dividing takes a model stress back to MPa.
    const double MPa = stressPerMPa(model);
    m.DESIGN = facts.design;
    // Both flags are true for an unknown design type, which is how such a material gets both sets
    // of strengths.
    const bool steel = facts.design != DesignType::Concrete;
    const bool concrete = facts.design == DesignType::Concrete || facts.design == DesignType::Unknown;

    m.Fy = facts.Fy.value_or(steel ? 355 * MPa : 0);
    m.E0 = m.E;
    m.b = 0.01;
    m.R0 = 18;
    m.cR1 = 0.925;
    m.cR2 = 0.15;

    // E = 4700 sqrt(f'c), both in MPa.
    const double fromE = concrete && m.E > 0 ? std::pow(m.E / MPa / 4700, 2) * MPa : 0;
    // The sign of a stated Fc is dropped, so either convention works. With no Fc, E = 23500 MPa
    // gives (23500 / 4700)^2 = 25 MPa.
    const double fc = std::abs(facts.Fc.value_or(fromE));
    // The test keeps a strength of 0 from becoming -0. A concrete model chosen while fpc is 0 is
    // refused by materialProblem() until a strength is set.
    m.fpc = fc > 0 ? -fc : 0;
    // Following the 25 MPa example: epsc0 = -50 / 23500, about -0.0021, then fpcu = -5, epsU about
    // -0.0043, ft = 2.5 and Ets = 1250 MPa. Without E or a strength, -0.002 stands in, which
    // avoids a division by 0 and still leaves epsU beyond epsc0.
    m.epsc0 = m.E > 0 && fc > 0 ? 2 * m.fpc / m.E : -0.002;
    m.fpcu = 0.2 * m.fpc;
    m.epsU = 2 * m.epsc0;
    m.lambda = 0.1;
    m.ft = 0.1 * fc;
    m.Ets = m.ft / 0.002;
}

}  // namespace kavrin
