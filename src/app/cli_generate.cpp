// kavrin-cli generate MODEL.s2k [-o OUT.tcl] [--set NAME=VALUE]... [--section NAME:FIELD=VALUE]...
//                   [--shell-section NAME:NON_TY=VALUE]...
// Imports the model, applies the options in the order given, generates the OpenSees script and
// writes it to OUT (or standard output) with CR LF line ends. On any error OUT is left untouched.
#include "app/cli.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "s2k/importer.h"
#include "tcl/generator.h"

#include <optional>
#include <ostream>
#include <string_view>

namespace kavrin::cli {

namespace {

const char* const USAGE =
    "usage: kavrin-cli generate MODEL.s2k [-o OUT.tcl] [--set NAME=VALUE]... "
    "[--section NAME:FIELD=VALUE]... [--shell-section NAME:NON_TY=VALUE]...";

// A command-line mistake; its message is what the user sees after "kavrin-cli: ".
struct UsageError {
    std::string message;
};

// An option whose value changes the model or the settings once the model is imported.
struct Change {
    std::string option;  // "--set", "--section" or "--shell-section"
    std::string value;
};

// "NAME=VALUE" split at the first "=" (names never hold one).
std::pair<std::string, std::string> splitAssignment(const std::string& option,
                                                    const std::string& text) {
    // A later "=" stays in the value: A=b=c gives A and b=c. An empty name is refused, but an
    // empty value passes and is left to the code that parses it.
    size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        throw UsageError{option + " " + text + ": expected NAME=VALUE"};
    return {text.substr(0, equals), text.substr(equals + 1)};
}

// "NAME:FIELD=VALUE" split at the "=" and at the last ":" before it (a name may hold ":").
struct SectionAssignment {
    std::string name, field, value;
};

SectionAssignment splitSectionAssignment(const std::string& option, const std::string& text) {
    size_t equals = text.find('=');
    // The search runs backwards from the "=", so a ":" in the value is not considered. A:B:TY=2
    // has its "=" at 6 and the ":" at 3, which gives the name A:B, the field TY and the value 2.
    size_t colon = equals == std::string::npos ? std::string::npos : text.rfind(':', equals);
    if (equals == std::string::npos || colon == std::string::npos)
        throw UsageError{option + " " + text + ": expected NAME:FIELD=VALUE"};
    return {text.substr(0, colon), text.substr(colon + 1, equals - colon - 1),
            text.substr(equals + 1)};
}

// Works on the settings alone, while the two section options below look up their target in the
// imported model.
void applySetting(Settings& settings, const std::string& text) {
    auto [name, value] = splitAssignment("--set", text);
    const SettingInfo* info = findSetting(name);
    if (!info) throw UsageError{"--set " + text + ": unknown setting '" + name + "'"};
    assignSetting(settings, *info, value);
}

// Frame section fields that the section editor sets.
void assignSectionField(TSECTION& section, const std::string& field, const std::string& value) {
    // Each table of member pointers is matched by index with the table of names after it, so both
    // must keep the same order and length. A new field also has to go into isSectionField and the
    // message in applySection.
    int TSECTION::*integers[] = {&TSECTION::TY,        &TSECTION::FIBTY, &TSECTION::FX,
                                 &TSECTION::FY,        &TSECTION::NX,    &TSECTION::NY,
                                 &TSECTION::GEO_TRANSF};
    const char* integerNames[] = {"TY", "FIBTY", "FX", "FY", "NX", "NY", "GEO_TRANSF"};
    double TSECTION::*reals[] = {&TSECTION::AS1, &TSECTION::ASX, &TSECTION::ASY, &TSECTION::LPI,
                                 &TSECTION::LPJ};
    const char* realNames[] = {"AS1", "ASX", "ASY", "LPI", "LPJ"};
    for (size_t k = 0; k < std::size(integers); ++k)
        if (field == integerNames[k]) {
            section.*integers[k] = parseInt(value);
            return;
        }
    for (size_t k = 0; k < std::size(reals); ++k)
        if (field == realNames[k]) {
            section.*reals[k] = parseReal(value);
            return;
        }
}

// Checked before assignSectionField, which returns without a word when it does not know the field.
bool isSectionField(const std::string& field) {
    for (const char* name :
         {"TY", "FIBTY", "FX", "FY", "NX", "NY", "GEO_TRANSF", "AS1", "ASX", "ASY", "LPI", "LPJ"})
        if (field == name) return true;
    return false;
}

void applySection(Model& model, const std::string& text) {
    SectionAssignment a = splitSectionAssignment("--section", text);
    if (!isSectionField(a.field))
        throw UsageError{"--section " + text + ": unknown field '" + a.field +
                         "' (TY, FIBTY, FX, FY, NX, NY, AS1, ASX, ASY, GEO_TRANSF, LPI or LPJ)"};
    // GEO_TRANSF is the one field with a range check here, made before a section is touched. The
    // value is parsed again when it is assigned.
    if (a.field == "GEO_TRANSF") {
        int code = parseInt(a.value);
        if (code < 1 || code > 3)
            throw UsageError{"--section " + text + ": GEO_TRANSF must be 1, 2 or 3"};
    }
    // The loop does not stop at the first match, so sections that share a name all get the value.
    // SECTIONS is counted from 1.
    bool found = false;
    for (int s = 1; s <= model.NSECTION(); ++s) {
        if (model.SECTIONS[s].NAME != a.name) continue;
        assignSectionField(model.SECTIONS[s], a.field, a.value);
        found = true;
    }
    if (!found)
        throw UsageError{"--section " + text + ": the model has no frame section '" + a.name + "'"};
}

void applyShellSection(Model& model, const std::string& text) {
    SectionAssignment a = splitSectionAssignment("--shell-section", text);
    if (a.field != "NON_TY")
        throw UsageError{"--shell-section " + text + ": unknown field '" + a.field + "' (NON_TY)"};
    // Parsed before the search, so a malformed number is reported even when the section does not
    // exist. For most --section fields the number is parsed only once a section matches.
    const int value = parseInt(a.value);
    bool found = false;
    for (int k = 1; k <= model.NAREASEC(); ++k) {
        // An area section with the right name but another TY does not count as a match, so it can
        // still end in the "no shell section" error.
        if (model.AREASECS[k].TY != 1 || model.AREASECS[k].NAME != a.name) continue;
        model.AREASECS[k].NON_TY = value;
        found = true;
    }
    if (!found)
        throw UsageError{"--shell-section " + text + ": the model has no shell section '" + a.name +
                         "'"};
}

struct Options {
    std::string model;
    std::optional<std::string> output;
    std::vector<Change> changes;
};

// Only sorts the arguments. Names and values inside a change are checked later, since the sections
// they refer to are known only after the import.
Options parseOptions(const Args& args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. Whatever follows is taken, even text that starts with "-". The reference arg
        // still names the option after i has moved, which keeps the pair pushed below correct.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{arg + " needs a value; " + USAGE};
            return args[++i];
        };
        if (arg == "-o") {
            // A repeated -o replaces the earlier one.
            options.output = value();
        } else if (arg == "--set" || arg == "--section" || arg == "--shell-section") {
            options.changes.push_back({arg, value()});
        } else if (arg.starts_with("-") && arg != "-") {
            throw UsageError{"unknown option '" + arg + "'; " + USAGE};
        } else if (options.model.empty()) {
            // A lone "-" also ends up here and is used as the model's file name.
            options.model = arg;
        } else {
            throw UsageError{std::string("more than one model given; ") + USAGE};
        }
    }
    if (options.model.empty()) throw UsageError{USAGE};
    return options;
}

}  // namespace

int runGenerate(const Args& args, std::ostream& out, std::ostream& err) {
    try {
        Options options = parseOptions(args);
        Model model;
        ImportLog log;
        // Has to come before the changes, because --section and --shell-section search the
        // imported sections by name.
        importModelFile(options.model, model, nullptr, log);

        Settings settings;
        // When two changes set the same thing, the later one wins.
        for (const Change& change : options.changes) {
            try {
                // parseOptions stores only these three option names, so exactly one of the tests
                // holds for each change.
                if (change.option == "--set") applySetting(settings, change.value);
                if (change.option == "--section") applySection(model, change.value);
                if (change.option == "--shell-section") applyShellSection(model, change.value);
            } catch (const FormatError& error) {
                // A FormatError knows only the bad number, so the option and its text are put in
                // front to show the user which argument to correct.
                throw UsageError{change.option + " " + change.value + ": " + error.what()};
            }
        }

        // The whole script is built in memory before any output is written, so an error in
        // generation cannot leave a partial script behind.
        Script script = GENOPENSEES(model, settings);
        if (options.output)
            writeTextFile(*options.output, script.lines);
        else
            out << joinCrLf(script.lines);
        // Warnings only once the script is written, so that a failure is the one line on stderr.
        for (const std::string& warning : log.warnings)
            err << "kavrin-cli: " << options.model << ": warning: " << warning << '\n';
        for (const std::string& warning : script.warnings)
            err << "kavrin-cli: warning: " << warning << '\n';
        return 0;
    } catch (const UsageError& error) {
        // UsageError does not derive from std::exception, so it needs a handler of its own; the
        // one below would not catch it.
        return fail(err, error.message);
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
}

}  // namespace kavrin::cli
