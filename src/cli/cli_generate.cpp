// kavrin-cli generate MODEL.s2k|PROJECT.kavrin [-o OUT.tcl|OUT.py] [--language tcl|python]
//                   [--set NAME=VALUE]... [--section NAME:FIELD=VALUE]...
//                   [--shell-section NAME:NON_TY=VALUE]... [--material NAME:FIELD=VALUE]...
// Imports the model (a project's model with its choices), applies the options in the order given,
// generates the OpenSees script (Tcl, or Python for OpenSeesPy: --language, else OUT's extension,
// else the project's choice) and writes it to OUT (or standard output) with CR LF line ends, and
// beside OUT the plain copy of a ground-motion record the script reads. On any error OUT is left
// untouched.
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "s2k/importer.h"
#include "tcl/generator.h"

#include <ostream>

namespace kavrin::cli {

namespace {

const char* const USAGE =
    "usage: kavrin-cli generate MODEL.s2k|PROJECT.kavrin [-o OUT.tcl|OUT.py] "
    "[--language tcl|python] [--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... "
    "[--shell-section NAME:NON_TY=VALUE]... [--material NAME:FIELD=VALUE]...";

}  // namespace

int runGenerate(const Args& args, std::ostream& out, std::ostream& err) {
    return runReportingErrors(err, [&] {
        ModelOptions options = parseModelOptions(args, USAGE);
        Input input = loadInput(options.model);
        Model& model = input.model;
        Settings& settings = input.settings;
        // The command line has the last word over what a project holds.
        applyChanges(options.changes, model, settings);
        if (options.output) chooseLanguageByName(options.changes, *options.output, settings);

        Script script;
        if (options.output) {
            refuseToReplaceInput(input, *options.output);
            script = writeOpenSeesScript(model, settings, *options.output);
        } else {
            // Standard output: nothing goes beside the script, a plain record is named where it is.
            script = GENOPENSEES(model, settings, BesideFiles::NotWritten);
            out << joinCrLf(script.lines);
        }
        // Warnings only once the script is written, so that a failure is the one line on stderr.
        printWarnings(input, err);
        for (const std::string& warning : script.warnings)
            err << "kavrin-cli: warning: " << warning << '\n';
        keepUntilExit(std::move(input));
        keepUntilExit(std::move(script));
        return 0;
    });
}

}  // namespace kavrin::cli
