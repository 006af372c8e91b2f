// Options that several kavrin-cli commands share: the changes to the settings and the model
// that are applied once the model is imported (--set, --section, --shell-section), and the
// error for a bad command line.
#pragma once

#include "model/model.h"
#include "model/settings.h"

#include <string>
#include <vector>

namespace kavrin::cli {

// A command-line mistake; its message is what the user sees after "kavrin-cli: ".
struct UsageError {
    std::string message;
};

// An option whose value changes the model or the settings once the model is imported.
struct Change {
    std::string option;  // "--set", "--section" or "--shell-section"
    std::string value;
};

// Whether ARG is one of the options a Change holds.
bool isChangeOption(const std::string& arg);

// Applies CHANGES in the order given:
//   --set NAME=VALUE                    a setting of the analysis and recorder windows
//   --section NAME:FIELD=VALUE          a field of every frame section named NAME
//   --shell-section NAME:NON_TY=VALUE   the formulation of every shell section named NAME
// Throws UsageError naming the option for anything it cannot apply.
void applyChanges(const std::vector<Change>& changes, Model& model, Settings& settings);

// "--section FIELD=VALUE" (OPTION TEXT) applied to one section. Throws UsageError.
void applySectionField(TSECTION& section, const std::string& option, const std::string& text);

}  // namespace kavrin::cli
