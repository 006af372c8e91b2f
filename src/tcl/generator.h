// OpenSees script generation: turns the model and the settings into the lines of a Tcl script.
#pragma once

#include "model/model.h"
#include "model/settings.h"

#include <string>
#include <vector>

namespace kavrin {

// A file the script reads that goes beside it (the plain copy of a ground-motion record).
struct BesideFile {
    std::string name;
    std::vector<std::string> lines;
};

// The generated script and what the generator found worth telling (never fatal).
struct Script {
    std::vector<std::string> lines;  // SCRIPT_LINES; saving ends every line with CR LF
    std::vector<std::string> warnings;
    std::vector<BesideFile> besideFiles;  // to be written into the script's folder with it
};

// Gen_tcl > OpenSEES tcl File > "Generate"; kavrin-cli generate.
// Recomputes the integration points, section properties and fibre tables of MODEL (the only
// change it makes to the model), then writes the whole script. Throws CommandError when the
// model or the settings make generation impossible ("the model has no nodes", "ANA_NSTEP must be
// 1 or more, not 0", "section B300: TY must be from 1 to 8, not 99"), FileError or InputError
// when the ground-motion record of a time history cannot be read (tcl/ground_motion.h); nothing
// is returned then, so the caller keeps its previous script.
Script GENOPENSEES(Model& model, const Settings& settings);

// Gen_tcl > OpenSEES tcl File > "Save"; kavrin-cli generate -o. Writes the files SCRIPT wants
// beside it into the folder of SCRIPT_PATH. Throws FileError.
void writeBesideFiles(const Script& script, const std::string& scriptPath);

}  // namespace kavrin
