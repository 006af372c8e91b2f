// The analysis settings checked against the model where they are chosen as well as where the
// script is written.
#pragma once

#include "model/model.h"
#include "model/settings.h"

#include <optional>
#include <string>

namespace kavrin {

// Analysis Setting "OK"; Gen_tcl > "Generate" and kavrin-cli generate (GENOPENSEES refuses with
// the message). The first reason a displacement-controlled analysis (ANA_TYPE 2 or 3) of MODEL
// with SETTINGS cannot push: a load vector ANA_LVEC that names no load case (as a model without
// load cases leaves it), a control node the model lacks or that a diaphragm ties in CTRL_DOF (the
// integrator cannot drive it), gravity and pushover on one load case
// (both patterns would take its number as their tag), a load vector with no load along CTRL_DOF
// (a pushover on the dead load stops at its first step). Nothing otherwise. The message names
// the setting: "control node 7 is not a node of the model (it has 6 nodes)".
std::optional<SettingProblem> analysisProblem(const Model& model, const Settings& settings);

}  // namespace kavrin
