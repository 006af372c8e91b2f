/*
 * Routes a kavrin-cli command line to the code that carries it out, and holds the one table from
 * which both the dispatch and the help text are built. The entry point answers help and version
 * requests itself, then looks the first argument up in the table. An entry with a run function is
 * called directly, while one with a null run is handed to runQtCommand. Errors share one format
 * and one exit status through fail, which runReportingErrors uses to turn exceptions into that
 * form.
 */
#include "cli/cli.h"

#include "cli/cli_options.h"
#include "kavrin_version.h"
#include "model/errors.h"

#include <ostream>

namespace kavrin::cli {

// The order of the entries is the order in which the help lists them. Names must stay unique,
// because main and usageOf both stop at the first match. A null last field is a meaningful value:
// it sends the command to runQtCommand, so a new entry that needs Qt is added with nullptr and one
// that doesn't with its function.
const std::vector<Command>& commands() {
    // Built on the first call and kept until the program ends, so the returned reference and
    // pointers to its entries stay valid for callers.
    static const std::vector<Command> table = {
        {"info", "info MODEL.s2k|PROJECT.kavrin", "import a model and print its counts as JSON",
         runInfo},
        {"generate",
         "generate MODEL.s2k|PROJECT.kavrin [-o OUT.tcl|OUT.py] [--language tcl|python] "
         "[--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... "
         "[--shell-section NAME:NON_TY=VALUE]... [--material NAME:FIELD=VALUE]...",
         "write the OpenSees script of a model, in Tcl or in Python for OpenSeesPy",
         runGenerate},
        {"convert-v14", "convert-v14 IN.s2k [-o OUT.s2k]",
         "convert a SAP2000 version 14 solid model to the version 6 layout", runConvertV14},
        {"render",
         "render MODEL.s2k|PROJECT.kavrin -o VIEW.png [--size WxH] [--view xy|xz|yz] [--azimuth "
         "DEG --tilt DEG] "
         "[--show FLAG=-1|0]... [--load-case N --load-type 1|2] [--results FOLDER [--step N] "
         "[--scale F] [--mode M] [--sections axial|kz|ky] [--single-file FILE] "
         "[--forces N|Vy|Vz|T|My|Mz] [--force-scale F] "
         "[--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... [--material NAME:FIELD=VALUE]...]",
         "draw the model view into a PNG file, with the results OpenSees wrote into FOLDER",
         nullptr},
        {"render-section",
         "render-section MODEL.s2k|PROJECT.kavrin SECTION -o SECTION.png [--scale K] [--section "
         "FIELD=VALUE]...",
         "draw the preview of a frame section into a PNG file", nullptr},
        {"project",
         "project MODEL.s2k -o PROJECT.kavrin [--language tcl|python] [--set NAME=VALUE]... "
         "[--section NAME:FIELD=VALUE]... "
         "[--shell-section NAME:NON_TY=VALUE]... [--material NAME:FIELD=VALUE]...",
         "write a project of a model: the default choices plus the options", runProject},
        {"curve",
         "curve MODEL.s2k|PROJECT.kavrin --results FOLDER -o OUT.csv|OUT.png|OUT.svg [--node N]... "
         "[--dof 1|2|3] [--base-shear] [--gravity] [--modes] [--size WxH] [--set NAME=VALUE]... "
         "[--material NAME:FIELD=VALUE]...",
         "the load-displacement curve, response history or modal periods of the results in "
         "FOLDER, as CSV data or a chart",
         nullptr},
        {"forces",
         "forces MODEL.s2k|PROJECT.kavrin --results FOLDER [--step N] [-o OUT.csv] "
         "[--set NAME=VALUE]... [--section NAME:FIELD=VALUE]...",
         "the end forces of every frame at a step of the results in FOLDER, as CSV", runForces},
        {"suite",
         "suite MODEL|PROJECT --record FILE[:FACTOR[:DIRECTION]]... -o SUITE_FOLDER [--jobs N] "
         "[--all] [--opensees PATH] [--language tcl|python] [--python PATH] "
         "[--slurm [--max-tasks M] [--time T] [--mem SIZE]] "
         "[--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... [--shell-section "
         "NAME:NON_TY=VALUE]... [--material NAME:FIELD=VALUE]...",
         "run a time history per ground-motion record side by side, in OpenSees or OpenSeesPy "
         "(or write a Slurm job array)",
         nullptr},
        {"moment-curvature",
         "moment-curvature MODEL|PROJECT SECTION -o OUT.csv|OUT.png|OUT.svg [--axis 2|3] "
         "[--axial P] [--max-curvature K] [--steps N] [--size WxH] [--folder FOLDER] "
         "[--opensees PATH] [--language tcl|python] [--python PATH] "
         "[--set NAME=VALUE]... [--section NAME:FIELD=VALUE]... [--material NAME:FIELD=VALUE]...",
         "run a frame section's fibres in OpenSees or OpenSeesPy under a constant axial force "
         "(compression "
         "negative) and a growing curvature about its local axis 3 or 2, and write its "
         "moment-curvature curve as CSV data or a chart",
         nullptr},
        {"spectrum",
         "spectrum RECORD[:UNIT]... -o OUT.csv|OUT.png|OUT.svg [--damping Z] [--periods "
         "FROM:TO:COUNT] [--dt S] [--log] [--period T1] [--size WxH]",
         "the elastic response spectra (Sa in g, Sv in m/s, Sd in m) of ground-motion records, "
         "as CSV data or a chart of Sa with their mean and mean +- one standard deviation",
         nullptr},
        {"ida",
         "ida MODEL|PROJECT --record FILE[:UNIT[:DIRECTION]]... -o FOLDER (--levels LIST | "
         "--hunt [--runs N] [--first L] [--step S]) [--im sa|pga] [--period T] [--damping Z] "
         "[--collapse-drift PERCENT] [--jobs N] [--all] [--opensees PATH] [--language "
         "tcl|python] [--python PATH] [--slurm [--max-tasks "
         "M] [--time T] [--mem SIZE]] [--size WxH] [--set NAME=VALUE]... [--section "
         "NAME:FIELD=VALUE]... [--material NAME:FIELD=VALUE]...; ida [MODEL|PROJECT] --report "
         "FOLDER",
         "an incremental dynamic analysis: the records scaled to intensity levels and run side "
         "by side, their IDA curves and the collapse fragility fitted to them (or a Slurm job "
         "array)",
         nullptr},
        {"drift",
         "drift MODEL|PROJECT --results FOLDER_OR_SUITE -o OUT.csv|OUT.png|OUT.svg "
         "[--direction 1|2] [--limit PERCENT] [--size WxH] [--set NAME=VALUE]...",
         "the peak storey drift profile of a time history or of a suite, as CSV data or a "
         "chart",
         nullptr},
    };
    return table;
}

// Searches the table for an exact, case-sensitive match. An unknown name gives an empty text
// instead of a null pointer, so the result can be written to a stream without a check.
const char* usageOf(std::string_view name) {
    for (const Command& command : commands())
        if (command.name == name) return command.usage;
    return "";
}

// Returns the exit status as well as writing the message, so a command can report and leave in one
// statement, as in "return fail(err, ...)". The line break is added here, so MESSAGE should come
// without one.
int fail(std::ostream& err, const std::string& message) {
    err << "kavrin-cli: " << message << '\n';
    return 1;
}

// Passes on the command's own status when nothing is thrown, and gives 1 after a caught exception.
// Anything thrown that is neither a UsageError nor a std::exception goes on to the caller.
int runReportingErrors(std::ostream& err, const std::function<int()>& command) {
    try {
        return command();
    } catch (const UsageError& error) {
        // UsageError carries its text in a message member instead of what(), hence a handler of
        // its own.
        return fail(err, error.message);
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
}

namespace {

// Writes to whichever stream the caller picks: main passes standard output when help was asked for
// and the error stream when no command was given.
void printHelp(std::ostream& out) {
    out << "Usage: kavrin-cli COMMAND ARGUMENTS...\n"
           "Kavrin's operations in batch form: import SAP2000 S2K models, write OpenSees scripts,\n"
           "draw models and results, run ground-motion suites.\n\nCommands:\n";
    for (const Command& command : commands()) {
        out << "  " << command.usage << "\n      " << command.summary << "\n";
    }
    // The "kavrin-cli: " prefix and the status 1 described here are produced by fail, so the two
    // must change together.
    out << "\nOptions:\n"
           "  --help\n      list the commands\n"
           "  --version\n      print the version\n"
           "\nAn error is one line on standard error (\"kavrin-cli: FILE: line L: MESSAGE\" for "
           "a fault in a file)\nand makes the exit status 1.\n";
}

}  // namespace

// ARGS starts at the command name, without the program's own name, which comes separately in
// PROGRAM and is only passed on to runQtCommand. Nothing is caught here, so an exception that
// leaves a command also leaves this function.
int main(std::string_view program, const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        // This test has to come first, since the ones below read args[0].
        printHelp(err);
        return 1;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp(out);
        return 0;
    }
    // Options are recognised only in first place: "info --version" reaches the info command with
    // "--version" as its argument.
    if (args[0] == "--version") {
        // The version is joined to the text around it at compile time, so KAVRIN_VERSION must be a
        // string literal.
        out << "kavrin-cli " KAVRIN_VERSION "\n";
        return 0;
    }
    for (const Command& command : commands()) {
        if (args[0] != command.name) continue;
        // Must precede the call below, which needs a run that is set. Here the arguments go on
        // whole, command name included, so that runQtCommand can tell which command is meant.
        if (!command.run) return runQtCommand(program, args, out, err);
        // The command name is dropped: "info a.s2k" calls runInfo with just "a.s2k", and "info"
        // alone calls it with an empty list.
        return command.run(Args(args.begin() + 1, args.end()), out, err);
    }
    return fail(err, "unknown command " + quoteWord(args[0]) + " (see kavrin-cli --help)");
}

}  // namespace kavrin::cli
