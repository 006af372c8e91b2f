// kavrin-cli drift MODEL|PROJECT --results FOLDER_OR_SUITE -o OUT.csv|OUT.png|OUT.svg
//                  [--direction 1|2] [--limit PERCENT] [--size WxH] [--set NAME=VALUE]...
// The storey drift profile of the time history whose node files are in FOLDER, or of every
// record of a suite folder that finished cleanly (the others are named on stderr): the peak drift
// ratio per storey and record, their mean and mean plus one standard deviation, as CSV or as a
// chart. A single run's settings are those of the project and --set, a suite's its own.
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli/cli_outputs.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "results/curve_chart.h"
#include "results/drift.h"
#include "view/png_bytes.h"

#include <QGuiApplication>

#include <algorithm>
#include <ostream>

namespace kavrin::cli {

namespace {

struct DriftOptions {
    std::string model, results, output;
    Output format = Output::Csv;
    int direction = 1;
    double limit = 0;
    ImageSize size;
    std::vector<Change> changes;
};

DriftOptions parseOptions(const Args& args) {
    DriftOptions o;
    bool hasOutput = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            if (!o.model.empty())
                throw UsageError{"drift takes one model file, not also " + quoteWord(arg)};
            o.model = arg;
            continue;
        }
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") {
            o.output = value;
            o.format = outputFormat(value);
            hasOutput = true;
        } else if (arg == "--results") {
            o.results = value;
        } else if (arg == "--direction") {
            if (value != "1" && value != "2")
                throw UsageError{"--direction must be 1 (X) or 2 (Y), not " + quoteWord(value)};
            o.direction = value[0] - '0';
        } else if (arg == "--limit") {
            auto limit = tryParseReal(value);
            if (!limit || !kDriftLimitRange.contains(*limit))
                throw UsageError{"--limit must be a drift ratio in % from 0 to 100, not " +
                                 quoteWord(value)};
            o.limit = *limit;
        } else if (arg == "--size") {
            o.size = parseImageSize(value);
        } else if (isChangeOption(arg)) {
            o.changes.push_back({arg, value});
        } else {
            throw UsageError{"unknown option " + quoteWord(arg) + " (see kavrin-cli --help)"};
        }
    }
    if (o.model.empty() || o.results.empty() || !hasOutput)
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("drift")};
    return o;
}

std::string outputBytes(const DriftProfile& profile, const DriftOptions& o) {
    if (o.format == Output::Csv) return driftCsv(profile, o.direction);
    const QSize size(o.size.width, o.size.height);
    const auto app = startGuiApplication(true);
    if (o.format == Output::Svg) return driftSvg(profile, o.direction, o.limit, size).toStdString();
    return pngBytes(driftImage(profile, o.direction, o.limit, size));
}

}  // namespace

int runDrift(const Args& args, std::ostream&, std::ostream& err) {
    return runReportingErrors(err, [&] {
        const DriftOptions o = parseOptions(args);
        Input input = loadInput(o.model);
        printWarnings(input, err);
        applyChanges(o.changes, input.model, input.settings);
        checkResultsFolder(input, o.results);
        refuseToReplaceInput(input, o.output);
        const DriftProfile profile = loadDriftProfile(input.model, input.settings, o.results);
        checkDriftDirection(profile, o.direction);
        for (const std::string& warning : profile.layout.warnings)
            err << "kavrin-cli: warning: " << warning << '\n';
        for (const std::string& note : profile.notes)
            err << "kavrin-cli: missing: " << note << '\n';
        writeFileBytes(o.output, outputBytes(profile, o));
        return 0;
    });
}

}  // namespace kavrin::cli
