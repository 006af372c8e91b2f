// kavrin-cli curve MODEL.s2k|PROJECT.kavrin --results FOLDER -o OUT.csv|OUT.png|OUT.svg: what the
// Curves window draws for the recorder files OpenSees wrote into FOLDER (the load-displacement
// curve, the response history or the modal periods), as CSV data or as a PNG or SVG chart. The
// analysis the files come from is that of the project or of --set, as for generate.
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli/cli_outputs.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "results/curve_chart.h"
#include "results/curves.h"
#include "view/png_bytes.h"

#include <QGuiApplication>

#include <algorithm>
#include <optional>
#include <ostream>

namespace kavrin::cli {

namespace {

// What parseOptions() reads from the words after "curve". An empty nodes list or an unset dof
// means the option was not given, and requestOf() then takes the settings' control node or
// direction, which are unknown until the model is loaded.
struct CurveOptions {
    std::string model, results, output;
    Output format = Output::Csv;
    std::vector<int> nodes;
    std::optional<int> dof;
    bool baseShear = false, gravity = false, modes = false;
    ImageSize size;
    std::vector<Change> changes;
};

// Goes through the words once, left to right: a word without a leading dash is the model, three
// flags stand alone, and any other option takes the next word as its value. A second model is an
// error, while a repeated -o, --results, --dof or --size keeps the last value.
CurveOptions parseOptions(const Args& args) {
    CurveOptions options;
    bool hasOutput = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            if (!options.model.empty())
                throw UsageError{"curve takes one model file, not also " + quoteWord(arg)};
            options.model = arg;
            continue;
        }
        if (arg == "--base-shear") {
            options.baseShear = true;
            continue;
        }
        if (arg == "--gravity") {
            options.gravity = true;
            continue;
        }
        if (arg == "--modes") {
            options.modes = true;
            continue;
        }
        // The flags without a value have been dealt with above, so the next word is consumed
        // whatever it looks like: in "--node -5" the -5 reaches tryParseInt() and is not read as
        // an option.
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") {
            options.output = value;
            options.format = outputFormat(value);
            hasOutput = true;
        } else if (arg == "--results") {
            options.results = value;
        } else if (arg == "--node") {
            auto node = tryParseInt(value);
            if (!node) throw UsageError{"--node: " + invalidIntegerMessage(value)};
            // Repeated --node options add up, in the order given.
            options.nodes.push_back(*node);
        } else if (arg == "--dof") {
            if (value != "1" && value != "2" && value != "3")
                throw UsageError{"--dof must be 1, 2 or 3, not " + quoteWord(value)};
            // The check above leaves a single digit, so '2' - '0' gives 2.
            options.dof = value[0] - '0';
        } else if (arg == "--size") {
            options.size = parseImageSize(value);
        } else if (isChangeOption(arg)) {
            // Kept in command line order; runCurve() applies them once the model is loaded.
            options.changes.push_back({arg, value});
        } else {
            throw UsageError{"unknown option " + quoteWord(arg) + " (see kavrin-cli --help)"};
        }
    }
    if (options.model.empty() || options.results.empty() || !hasOutput)
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("curve")};
    return options;
}

// The request of the options, the settings filling in what they leave open.
CurveRequest requestOf(const CurveOptions& options, const Settings& settings) {
    CurveRequest request;
    // --modes wins over the analysis type, so with ANA_TYPE=3 and --modes the kind is ModalPeriods
    // and --gravity is refused just below.
    request.kind = options.modes ? CurveKind::ModalPeriods : curveKindOf(settings.ANA_TYPE);
    if (request.kind != CurveKind::LoadDisplacement && (options.baseShear || options.gravity))
        throw UsageError{
            "--base-shear and --gravity belong to load-displacement curves (ANA_TYPE "
            "1 to 3, without --modes)"};
    // Base shear suits every load-displacement analysis, but the gravity phase needs ANA_TYPE=3
    // itself.
    if (options.gravity && settings.ANA_TYPE != GRAVITY_PUSHOVER)
        throw UsageError{"--gravity needs the gravity phase of Gravity+PushOver (ANA_TYPE=3)"};
    // Never empty: "--node 5 --node 9" gives {5, 9}, no --node gives {CTRL_NODE}.
    request.nodes = options.nodes.empty() ? std::vector<int>{settings.CTRL_NODE} : options.nodes;
    request.dof = options.dof.value_or(settings.CTRL_DOF);
    request.baseShear = options.baseShear;
    request.gravityPhase = options.gravity;
    return request;
}

// CSV returns before any Qt application is started; only the charts need one.
std::string outputBytes(const Curve& curve, const CurveOptions& options) {
    if (options.format == Output::Csv) return curveCsv(curve);
    const QSize size(options.size.width, options.size.height);
    // Held in a local so that it outlives the drawing and the PNG encoding below.
    const auto app = startGuiApplication(true);
    if (options.format == Output::Svg) return curveSvg(curve, size).toStdString();
    const QImage image = curveImage(curve, size);
    // Qt signals an image it cannot allocate by a null QImage, not by an exception.
    if (image.isNull())
        throw UsageError{"cannot make an image of " + std::to_string(options.size.width) + "x" +
                         std::to_string(options.size.height) + " pixels"};
    return pngBytes(image);
}

}  // namespace

int runCurve(const Args& args, std::ostream&, std::ostream& err) {
    return runReportingErrors(err, [&] {
        const CurveOptions options = parseOptions(args);
        Input input = loadInput(options.model);
        printWarnings(input, err);
        // Must come before requestOf(), since a --set may change ANA_TYPE, CTRL_NODE or CTRL_DOF,
        // from which the request is made.
        applyChanges(options.changes, input.model, input.settings);
        checkResultsFolder(input, options.results);
        refuseToReplaceInput(input, options.output);
        const CurveRequest request = requestOf(options, input.settings);
        const Curve curve = loadCurve(input.model, input.settings, options.results, request);
        for (const std::string& note : curve.notes)
            err << "kavrin-cli: note: " << note << '\n';
        // The bytes are complete before writeFileBytes() is entered, so an error while drawing
        // leaves an existing output file as it was.
        writeFileBytes(options.output, outputBytes(curve, options));
        return 0;
    });
}

}  // namespace kavrin::cli
