/*
 * Reads the options that commands share, loads the model or project they name, and applies the
 * changes asked for. Changes are first kept as pairs of option and text, because the model they
 * act on is loaded later; applyChanges then works through them in the order given, so a later one
 * wins. Checks that need several fields together wait until that pass is over. Bad input is
 * reported as UsageError with the option and the text that caused it.
 */
#include "cli/cli_options.h"

#include "records/ground_motion.h"
#include "tcl/script_language.h"

#include "model/errors.h"
#include "model/material_fields.h"
#include "model/material_models.h"
#include "model/number_format.h"
#include "model/section_fields.h"
#include "model/section_properties.h"
#include "model/text_file.h"
#include "model/type_rules.h"
#include "run/suite.h"
#include "s2k/importer.h"

#include <filesystem>
#include <ostream>
#include <utility>

namespace kavrin::cli {

namespace {

// "NAME=VALUE" split at the first "=" (names never hold one).
std::pair<std::string, std::string> splitAssignment(const std::string& option,
                                                    const std::string& text) {
    // Only the first "=" splits, so "A=B=C" gives "A" and "B=C". An empty value, as in "A=",
    // passes here and is left to the assignment to judge; an empty name does not.
    size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        throw UsageError{option + " " + shortText(text) + ": expected NAME=VALUE"};
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// "NAME:FIELD=VALUE" split at the last ":" that a FIELD=VALUE follows: a name may hold ":" and
// "=" (a table-layout file may name a material "S=355:x"), a field holds neither.
struct SectionAssignment {
    std::string name, field, value;
};

SectionAssignment splitSectionAssignment(const std::string& option, const std::string& text) {
    // Tries colons from the right until one has a proper FIELD= after it. In "W1:F=a:b" the last
    // colon has no "=" behind it, so the search moves back to the first, giving "W1", "F" and
    // "a:b"; in "S=355:x:F=3" the last colon fits at once and the name is "S=355:x". The test
    // colon > 0 refuses an empty name and keeps colon - 1 from wrapping round.
    for (size_t colon = text.rfind(':'); colon != std::string::npos && colon > 0;
         colon = text.rfind(':', colon - 1)) {
        const size_t equals = text.find('=', colon);
        if (equals == std::string::npos || equals == colon + 1) continue;
        // Another colon before the "=" would end up inside the field, as in "A:B:=3", which is
        // refused. When there is no further colon, find returns npos, which is never below equals.
        if (text.find(':', colon + 1) < equals) continue;
        return {text.substr(0, colon), text.substr(colon + 1, equals - colon - 1),
                text.substr(equals + 1)};
    }
    throw UsageError{option + " " + shortText(text) + ": expected NAME:FIELD=VALUE"};
}

const SectionFieldInfo& sectionField(const std::string& option, const std::string& text,
                                     const std::string& field) {
    const SectionFieldInfo* info = findSectionField(field);
    if (!info)
        throw UsageError{option + " " + shortText(text) + ": unknown field " + quoteWord(field) +
                         " (" + sectionFieldNames() + ")"};
    return *info;
}

void assignField(TSECTION& section, const SectionFieldInfo& info, const std::string& option,
                 const std::string& text, const std::string& value) {
    // The field's own message says what is wrong with the value; the option and its text are put
    // in front so the user can tell which of several assignments failed.
    try {
        assignSectionField(section, info, value);
    } catch (const std::runtime_error& error) {
        throw UsageError{option + " " + shortText(text) + ": " + error.what()};
    }
}

void applySetting(Settings& settings, const std::string& text) {
    auto [name, value] = splitAssignment("--set", text);
    const SettingInfo* info = findSetting(name);
    if (!info)
        throw UsageError{"--set " + shortText(text) + ": unknown setting " + quoteWord(name)};
    try {
        assignSetting(settings, *info, value);
    } catch (const std::runtime_error& error) {
        throw UsageError{"--set " + shortText(text) + ": " + error.what()};
    }
}

void applySection(Model& model, const std::string& text) {
    SectionAssignment a = splitSectionAssignment("--section", text);
    // The field is looked up before the loop, so an unknown field is reported even when no section
    // has the name.
    const SectionFieldInfo& info = sectionField("--section", text, a.field);
    bool found = false;
    // Sections are numbered from 1 and may share a name; each one that matches is changed.
    for (int s = 1; s <= model.NSECTION(); ++s) {
        if (model.SECTIONS[s].NAME != a.name) continue;
        assignField(model.SECTIONS[s], info, "--section", text, a.value);
        found = true;
    }
    if (!found)
        throw UsageError{"--section " + shortText(text) + ": the model has no frame section " +
                         quoteWord(a.name)};
}

void applyShellSection(Model& model, const std::string& text) {
    SectionAssignment a = splitSectionAssignment("--shell-section", text);
    if (a.field != "NON_TY")
        throw UsageError{"--shell-section " + shortText(text) + ": unknown field " +
                         quoteWord(a.field) + " (NON_TY)"};
    // The value is parsed and judged before the loop, so a bad one leaves the model untouched.
    int value = 0;
    try {
        value = parseInt(a.value);
    } catch (const FormatError& error) {
        throw UsageError{"--shell-section " + shortText(text) + ": " + error.what()};
    }
    if (auto problem = shellFormulationProblem(value))
        throw UsageError{"--shell-section " + shortText(text) + ": NON_TY " + *problem};
    bool found = false;
    for (int k = 1; k <= model.NAREASEC(); ++k) {
        // An area section of another type does not count even if its name matches; if nothing else
        // matches, the option fails as naming no shell section.
        if (model.AREASECS[k].TY != 1 || model.AREASECS[k].NAME != a.name) continue;
        model.AREASECS[k].NON_TY = value;
        found = true;
    }
    if (!found)
        throw UsageError{"--shell-section " + shortText(text) +
                         ": the model has no shell section " + quoteWord(a.name)};
}

// Sets the field of every material named NAME; returns their numbers.
std::vector<int> applyMaterial(Model& model, const std::string& text) {
    SectionAssignment a = splitSectionAssignment("--material", text);
    if (!isMaterialField(a.field))
        throw UsageError{"--material " + shortText(text) + ": unknown field " + quoteWord(a.field) +
                         " (" + materialFieldList() + ")"};
    // The numbers go back to applyChanges, which hands them to checkMaterials after the last
    // option.
    std::vector<int> changed;
    for (int m = 1; m <= model.NMAT(); ++m) {
        if (model.MATS[m].NAME != a.name) continue;
        try {
            assignMaterialField(model.MATS[m], a.field, a.value);
        } catch (const std::runtime_error& error) {
            throw UsageError{"--material " + shortText(text) + ": " + error.what()};
        }
        changed.push_back(m);
    }
    if (changed.empty())
        throw UsageError{"--material " + shortText(text) + ": the model has no material " +
                         quoteWord(a.name)};
    return changed;
}

void applyLanguage(Settings& settings, const std::string& word) {
    const std::optional<ScriptLanguage> language = parseScriptLanguage(word);
    if (!language) throw UsageError{"--language " + word + ": expected tcl or python"};
    setScriptLanguage(settings, *language);
}

// The materials changed are checked once all their fields are given: a type's parameters are
// judged together (epsU beyond epsc0), and a parameter not given keeps its starting value.
void checkMaterials(const Model& model, const std::vector<int>& changed) {
    // A number may come twice, when two options change the same material; the check only reads the
    // model, so that does no harm.
    for (int m : changed)
        if (auto problem = materialProblem(model.MATS[m]))
            throw UsageError{"--material: " + *problem};
}

}  // namespace

ModelOptions parseModelOptions(const std::vector<std::string>& args, const std::string& usage) {
    ModelOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the loop's own index on, so the value is not read again as an argument, and may
        // itself begin with "-". The reference arg still names the option afterwards, which is why
        // it can be paired with value() below.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{arg + " needs a value; " + usage};
            return args[++i];
        };
        if (arg == "-o")
            options.output = value();
        else if (isChangeOption(arg))
            options.changes.push_back({arg, value()});
        else if (arg.starts_with("-") && arg != "-")
            throw UsageError{"unknown option " + quoteWord(arg) + "; " + usage};
        else if (options.model.empty())
            options.model = arg;
        else
            throw UsageError{"more than one model given; " + usage};
    }
    // Only the model is required here. Without -o the output stays empty, and the caller decides
    // what that means.
    if (options.model.empty()) throw UsageError{usage};
    return options;
}

// applyChanges passes over an option it does not know without a word, so a word added here needs a
// branch there too.
bool isChangeOption(const std::string& arg) {
    return arg == "--set" || arg == "--section" || arg == "--shell-section" ||
           arg == "--material" || arg == "--language";
}

// Looks at the options' text rather than the settings, because the settings hold a language
// whether or not the user chose one.
bool choosesLanguage(const std::vector<Change>& changes) {
    for (const Change& change : changes)
        if (change.option == "--language" ||
            (change.option == "--set" && change.value.starts_with("SCRIPT_LANGUAGE=")))
            return true;
    return false;
}

// Call this after applyChanges: the comparison needs the chosen language to be in the settings
// already. When no option chose one, the output's name wins, even over the language a project
// brought along; a path that names no language changes nothing.
void chooseLanguageByName(const std::vector<Change>& changes, const std::string& path,
                          Settings& settings) {
    const std::optional<ScriptLanguage> named = languageOfPath(path);
    if (!named) return;
    if (choosesLanguage(changes) && scriptLanguageOf(settings) != *named)
        throw UsageError{"-o " + path + " names a " + std::string(languageName(*named)) +
                         " script, but the options chose " +
                         std::string(languageName(scriptLanguageOf(settings)))};
    setScriptLanguage(settings, *named);
}

// Nothing is rolled back on a throw: changes made before the bad one stay in the model and
// settings, so the caller should drop both.
void applyChanges(const std::vector<Change>& changes, Model& model, Settings& settings) {
    bool sections = false;
    bool at2Given = false, dtGiven = false, stepsGiven = false;
    std::vector<int> materials;
    for (const Change& change : changes) {
        if (change.option == "--set") applySetting(settings, change.value);
        if (change.option == "--section") applySection(model, change.value);
        if (change.option == "--shell-section") applyShellSection(model, change.value);
        if (change.option == "--language") applyLanguage(settings, change.value);
        if (change.option == "--material") {
            const std::vector<int> changed = applyMaterial(model, change.value);
            materials.insert(materials.end(), changed.begin(), changed.end());
        }
        sections = sections || change.option == "--section";
        if (change.option != "--set") continue;
        // applySetting has already refused a text without "=", so the find succeeds.
        const std::string_view name =
            std::string_view(change.value).substr(0, change.value.find('='));
        // The last GM_FILE decides, read back from the settings after it was assigned; other names
        // leave the flag alone. The time step and length count wherever they stand: GM_NSTEP=500
        // followed by a GM_FILE with an .AT2 path keeps the 500 and sets only GM_DT to 0.
        at2Given = name == "GM_FILE" ? isAt2Path(settings.GM_FILE) : at2Given;
        dtGiven = dtGiven || name == "GM_DT";
        stepsGiven = stepsGiven || name == "GM_NSTEP";
    }
    // An .AT2 record brings its own time step and length unless they are given with it.
    if (at2Given && !dtGiven) settings.GM_DT = 0;
    if (at2Given && !stepsGiven) settings.GM_NSTEP = 0;
    checkMaterials(model, materials);
    // Sections are checked together, once all their fields are given: material numbers against
    // the model, and fibres that could not be held in memory are refused here rather than when
    // the script is written.
    if (!sections) return;
    // One --section option brings every section under the check, including those no option named.
    for (int s = 1; s <= model.NSECTION(); ++s) {
        const TSECTION& section = model.SECTIONS[s];
        if (auto problem = sectionModelProblem(model, section))
            throw UsageError{"--section: " + *problem};
        if (!needsFiberSection(section.TY)) continue;
        try {
            // The fibre materials depend on the settings too, so this has to come after all --set
            // options are applied.
            checkFiberCount(section, fiberMaterials(model, settings, section));
        } catch (const CommandError& error) {
            throw UsageError{std::string("--section: ") + error.what()};
        }
    }
}

// For a project, modelPath is the model file it refers to, while path stays what the user gave;
// for a plain model file the two are equal, and the settings and display keep their starting
// values.
Input loadInput(const std::string& path) {
    Input input;
    input.path = path;
    if (isProjectPath(path)) {
        OpenedProject opened = openProject(path);
        input.modelPath = opened.modelPath;
        input.model = std::move(opened.model);
        input.settings = opened.settings;
        input.display = opened.display;
        input.warnings = std::move(opened.importLog.warnings);
        // Import warnings come first, then the project's own notes, and printWarnings prints them
        // in that order.
        input.warnings.insert(input.warnings.end(), opened.notes.begin(), opened.notes.end());
        return input;
    }
    ImportLog log;
    importModelFile(path, input.model, nullptr, log);
    input.modelPath = path;
    input.warnings = std::move(log.warnings);
    return input;
}

std::string modelFileName(const Input& input) {
    return std::filesystem::path(input.modelPath).filename().string();
}

void checkResultsFolder(const Input& input, const std::string& folder) {
    refuseResultsOfAnotherModel(input.model, modelFileName(input), folder);
}

// A project has two files to protect, itself and its model file; a plain model file is covered by
// the second check alone.
void refuseToReplaceInput(const Input& input, const std::string& output) {
    if (isProjectPath(input.path)) refuseOutputOverInput(output, input.path, "project");
    refuseOutputOverInput(output, input.modelPath, "model file");
}

void printWarnings(const Input& input, std::ostream& err) {
    // The prefix is the path the user gave, so a project's warnings carry the project's name even
    // when they arose in its model file.
    for (const std::string& warning : input.warnings)
        err << "kavrin-cli: " << input.path << ": warning: " << warning << '\n';
}

double realOf(const std::string& option, const std::string& value) {
    const auto number = tryParseReal(value);
    if (!number) throw UsageError{option + " must be a number, not " + quoteWord(value)};
    return *number;
}

// Text that is no whole number, zero and negative numbers all end in the same message.
int positiveCount(const std::string& option, const std::string& value) {
    const auto n = tryParseInt(value);
    if (!n || *n < 1)
        throw UsageError{option + " must be a whole number above 0, not " + quoteWord(value)};
    return *n;
}

// Searches from the end, so of sections 2 and 5 with the same name it returns 5, whereas
// applySection changes both. Numbers start at 1, which leaves 0 free to mean that none was found.
int sectionNamed(const Model& model, const std::string& name) {
    for (int k = model.NSECTION(); k >= 1; --k)
        if (model.SECTIONS[k].NAME == name) return k;
    return 0;
}

// The text is FIELD=VALUE without a name, since the caller has already picked the section. The
// checks against the model that applyChanges makes are not run here.
void applySectionField(TSECTION& section, const std::string& option, const std::string& text) {
    auto [field, value] = splitAssignment(option, text);
    assignField(section, sectionField(option, text, field), option, text, value);
}

}  // namespace kavrin::cli
