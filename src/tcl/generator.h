// OpenSees script generation: turns the model and the settings into the lines of a Tcl script.
#pragma once

#include "model/model.h"
#include "model/settings.h"

#include <string>
#include <vector>

namespace kavrin {

// The generated script and what the generator found worth telling (never fatal).
struct Script {
    std::vector<std::string> lines;  // SCRIPT_LINES; saving ends every line with CR LF
    std::vector<std::string> warnings;
};

// Gen_tcl > OpenSEES tcl File > "Generate"; kavrin-cli generate.
// Recomputes the integration points, section properties and fibre tables of MODEL (the only
// change it makes to the model), then writes the whole script. Throws CommandError when the
// model or the settings make generation impossible ("the model has no nodes", "ANA_NSTEP must be
// 1 or more, not 0", "section B300: TY must be from 1 to 8, not 99"); nothing is returned then,
// so the caller keeps its previous script.
Script GENOPENSEES(Model& model, const Settings& settings);

}  // namespace kavrin
