// kavrin-cli project MODEL.s2k -o PROJECT.kavrin [--set NAME=VALUE]... [--section ...]...
//                    [--shell-section ...]...
// Writes a project of MODEL: the default choices (or those of a project given instead of a
// model), then the options in the order given. The project refers to the model by its path
// relative to the project file. On any error nothing is written.
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "project/project.h"

#include <ostream>

namespace kavrin::cli {

namespace {

const char* const USAGE =
    "usage: kavrin-cli project MODEL.s2k -o PROJECT.kavrin [--language tcl|python] "
    "[--set NAME=VALUE]... "
    "[--section NAME:FIELD=VALUE]... [--shell-section NAME:NON_TY=VALUE]... "
    "[--material NAME:FIELD=VALUE]...";

ModelOptions parseOptions(const Args& args) {
    ModelOptions options = parseModelOptions(args, USAGE);
    if (!options.output) throw UsageError{USAGE};
    if (!isProjectPath(*options.output))
        throw UsageError{"-o " + *options.output + ": a project file ends in .kavrin"};
    return options;
}

}  // namespace

int runProject(const Args& args, std::ostream&, std::ostream& err) {
    return runReportingErrors(err, [&] {
        ModelOptions options = parseOptions(args);
        Input input = loadInput(options.model);
        applyChanges(options.changes, input.model, input.settings);
        const Project project = captureProject(input.model, input.settings, input.display,
                                               input.modelPath, *options.output);
        writeProjectFile(*options.output, project);
        printWarnings(input, err);
        return 0;
    });
}

}  // namespace kavrin::cli
