// Options that several kavrin-cli commands share: the changes to the settings and the model
// that are applied once the model is imported (--set, --section, --shell-section, --material,
// --language), and the
// error for a bad command line.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "project/project.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace kavrin::cli {

// A command-line mistake; its message is what the user sees after "kavrin-cli: ".
struct UsageError {
    std::string message;
};

// An option whose value changes the model or the settings once the model is imported.
struct Change {
    std::string option;  // "--set", "--section", "--shell-section", "--material" or "--language"
    std::string value;
};

// The words of a command that takes one model, an output file and changes:
// MODEL [-o OUT] [--set ...]... [--section ...]... [--shell-section ...]...
struct ModelOptions {
    std::string model;
    std::optional<std::string> output;
    std::vector<Change> changes;
};

// Reads ARGS as ModelOptions. Throws UsageError, ending in USAGE, for anything else.
ModelOptions parseModelOptions(const std::vector<std::string>& args, const std::string& usage);

// Whether ARG is one of the options a Change holds.
bool isChangeOption(const std::string& arg);

// Applies CHANGES in the order given:
//   --set NAME=VALUE                    a setting of the analysis and recorder windows
//   --language tcl|python               the language of the script (SCRIPT_LANGUAGE)
//   --section NAME:FIELD=VALUE          a field of every frame section named NAME
//   --shell-section NAME:NON_TY=VALUE   the formulation of every shell section named NAME
//   --material NAME:FIELD=VALUE         TY or a nonlinear parameter of every material named NAME;
//                                       the materials changed are then checked as a whole
// A GM_FILE naming an .AT2 record sets GM_DT and GM_NSTEP to 0 (the header's values) unless
// they are given too. Throws UsageError naming the option for anything it cannot apply, values
// outside the range of their setting or field included.
void applyChanges(const std::vector<Change>& changes, Model& model, Settings& settings);

// Whether CHANGES choose the script's language (--language, --set SCRIPT_LANGUAGE=...).
bool choosesLanguage(const std::vector<Change>& changes);

// The script file PATH chooses the language by its extension (.tcl, .py) where CHANGES choose
// none; another extension leaves SETTINGS as they are. Throws UsageError when the extension
// names another language than CHANGES chose.
void chooseLanguageByName(const std::vector<Change>& changes, const std::string& path,
                          Settings& settings);

// What a command works on: a model file imported with the default settings, or a project file
// with its model imported and its choices applied.
struct Input {
    std::string path;       // as given on the command line
    std::string modelPath;  // the model file (the project's model for a project)
    Model model;
    Settings settings;
    ResultDisplay display;
    std::vector<std::string> warnings;  // the import's, then what a project could not apply
};

// Reads PATH, a model (.s2k) or a project (.kavrin). Throws InputError or FileError.
Input loadInput(const std::string& path);

// Keeps VALUE until the process ends instead of freeing it when the command returns: giving a
// large model's memory back piece by piece took a tenth of an import, and the end of the process
// gives it all back at once. What was kept before is freed then, so that commands run one after
// another in one process hold one of each at most.
template <class T>
void keepUntilExit(T&& value) {
    static auto* kept = new std::optional<std::decay_t<T>>;
    kept->emplace(std::forward<T>(value));
}

// The name of INPUT's model file, without its folder, as suites record it.
std::string modelFileName(const Input& input);

// drift, forces, curve and render --results FOLDER: refuses the results of a suite that was run
// for another model than INPUT's (run/suite.h). Throws CommandError.
void checkResultsFolder(const Input& input, const std::string& folder);

// Throws CommandError when the output file OUTPUT is one of INPUT's files (its model or its
// project), naming both.
void refuseToReplaceInput(const Input& input, const std::string& output);

// Writes the warnings of INPUT to ERR, one "kavrin-cli: PATH: warning: ..." line each.
void printWarnings(const Input& input, std::ostream& err);

// The value VALUE of option OPTION as a number, and as a whole number above 0. Throw UsageError
// naming both.
double realOf(const std::string& option, const std::string& value);
int positiveCount(const std::string& option, const std::string& value);

// The number of MODEL's frame section named NAME (the last of several), 0 when none.
int sectionNamed(const Model& model, const std::string& name);

// "--section FIELD=VALUE" (OPTION TEXT) applied to one section. Throws UsageError.
void applySectionField(TSECTION& section, const std::string& option, const std::string& text);

}  // namespace kavrin::cli
