// kavrin-cli forces MODEL.s2k|PROJECT.kavrin --results FOLDER [--step N] [-o OUT.csv]: the end
// forces of every frame at one step of the element force files OpenSees wrote into FOLDER, as CSV
// (one row per frame: the six internal forces at end I, then at end J). The element types the
// files were written with are those of the project or of --section, as for generate.
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "results/force_diagram.h"
#include "results/force_results.h"

#include <optional>
#include <ostream>

namespace kavrin::cli {

namespace {

struct ForcesOptions {
    std::string model, results;
    std::optional<std::string> output;
    std::optional<int> step;
    std::vector<Change> changes;
};

ForcesOptions parseOptions(const Args& args) {
    ForcesOptions options;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            if (!options.model.empty())
                throw UsageError{"forces takes one model file, not also " + quoteWord(arg)};
            options.model = arg;
            continue;
        }
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") {
            options.output = value;
        } else if (arg == "--results") {
            options.results = value;
        } else if (arg == "--step") {
            const auto step = tryParseInt(value);
            if (!step) throw UsageError{"--step: " + invalidIntegerMessage(value)};
            if (*step < 1) throw UsageError{"--step must be 1 or more, not " + value};
            options.step = step;
        } else if (isChangeOption(arg)) {
            options.changes.push_back({arg, value});
        } else {
            throw UsageError{"unknown option " + quoteWord(arg) + " (see kavrin-cli --help)"};
        }
    }
    if (options.model.empty() || options.results.empty())
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("forces")};
    return options;
}

}  // namespace

int runForces(const Args& args, std::ostream& out, std::ostream& err) {
    return runReportingErrors(err, [&] {
        const ForcesOptions options = parseOptions(args);
        Input input = loadInput(options.model);
        printWarnings(input, err);
        applyChanges(options.changes, input.model, input.settings);
        checkResultsFolder(input, options.results);
        if (options.output) refuseToReplaceInput(input, *options.output);
        const ElementForces forces =
            LOAD_ELEMENT_FORCES(input.model, options.results, options.step);
        const std::string csv = forceCsv(input.model, forces);
        if (options.output)
            writeFileBytes(*options.output, csv);
        else
            out << csv;
        return 0;
    });
}

}  // namespace kavrin::cli
