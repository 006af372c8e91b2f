// The force unit a model file names and the stress unit it makes with the length unit: what the
// starting values of the nonlinear materials (given in MPa) are converted into.
#pragma once

#include "model/model.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrin {

// Newtons in one UNIT (N, KN, MN, Kgf, Tonf, Lb, Kip in any case); nothing for a word not known.
std::optional<double> newtonsPerUnit(std::string_view unit);

// The model's stress unit per MPa: a stress of 1 MPa is this many units of force per length
// squared. An unknown or missing force unit counts as N and length unit as mm.
double stressPerMPa(const Model& model);

// The stress unit as the windows show it next to the values: "N/mm2", "KN/m2"; "N/mm2" for a
// model whose units are not known.
std::string stressUnitText(const Model& model);

// What to say next to stresses when the file does not tell the force unit: "the model file names
// no force unit: stresses are taken in N/mm2". Nothing when both units are known.
std::optional<std::string> stressUnitNote(const Model& model);

}  // namespace kavrin
