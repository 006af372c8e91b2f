// kavrin-cli render MODEL.s2k|PROJECT.kavrin -o VIEW.png: the model view, drawn as the window draws
// it right after an import, into a PNG file. With --results FOLDER it draws what the Deformation
// Shape window and its OK would show: the deformed shape of a step or a mode shape, and the
// section state circles of a quantity spanned over the loaded values. With --forces it draws what
// the Force window's OK shows: the diagram of a component of the element end forces of the step,
// on the undeformed model unless --scale asks for the deformed shape too.
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli/cli_outputs.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "results/force_diagram.h"
#include "results/node_results.h"
#include "results/section_results.h"
#include "s2k/importer.h"
#include "view/image_canvas.h"
#include "view/png_bytes.h"
#include "view/projection.h"

#include <QGuiApplication>

#include <filesystem>
#include <optional>
#include <ostream>

namespace kavrin::cli {

namespace {

struct RenderOptions {
    std::string model, output;
    ImageSize size{1015, 593};
    std::optional<PresetView> preset;
    std::optional<double> azimuth, tilt;
    std::vector<std::pair<const DisplayFlagInfo*, int>> flags;
    std::optional<int> loadCase, loadType;
    // Results: the folder OpenSees wrote into, and what to read from it.
    std::optional<std::string> results, singleFile;
    std::optional<int> step, mode, sections, forces;
    std::optional<double> scale, forceScale;
    std::vector<Change> changes;
};

PresetView parseView(const std::string& text) {
    if (text == "xy") return PresetView::XY;
    if (text == "xz") return PresetView::XZ;
    if (text == "yz") return PresetView::YZ;
    throw UsageError{"--view must be xy, xz or yz, not " + quoteWord(text)};
}

double parseAngle(const std::string& option, const std::string& text) {
    if (auto value = tryParseReal(text)) return *value;
    throw UsageError{option + ": " + invalidRealMessage(text)};
}

std::pair<const DisplayFlagInfo*, int> parseShow(const std::string& text) {
    const auto eq = text.find('=');
    const std::string name = text.substr(0, eq);
    const DisplayFlagInfo* flag = findDisplayFlag(name);
    if (!flag) throw UsageError{"--show: unknown display flag " + quoteWord(name)};
    const std::string value = eq == std::string::npos ? std::string() : text.substr(eq + 1);
    if (value != "-1" && value != "0")
        throw UsageError{"--show " + name + ": the value must be -1 or 0, not " + quoteWord(value)};
    return {flag, value == "-1" ? -1 : 0};
}

// NOTE follows the message of a number below 1.
int parsePositive(const std::string& option, const std::string& text, const char* note = "") {
    auto value = tryParseInt(text);
    if (!value) throw UsageError{option + ": " + invalidIntegerMessage(text)};
    if (*value < 1) throw UsageError{option + " must be 1 or more, not " + text + note};
    return *value;
}

int parseQuantity(const std::string& text) {
    if (text == "axial") return AXIAL_STRAIN;
    if (text == "kz") return CURVATURE_KZ;
    if (text == "ky") return CURVATURE_KY;
    throw UsageError{"--sections must be axial, kz or ky, not " + quoteWord(text)};
}

// Whether the deformed shape is drawn: always with --results, except for a force diagram alone.
bool showsDeformation(const RenderOptions& options) {
    return !options.forces || options.scale || options.mode;
}

RenderOptions parseOptions(const Args& args) {
    RenderOptions options;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            if (!options.model.empty())
                throw UsageError{"render takes one model file, not also " + quoteWord(arg)};
            options.model = arg;
            continue;
        }
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") {
            options.output = value;
        } else if (arg == "--size") {
            options.size = parseImageSize(value, kLargestViewSide);
        } else if (arg == "--view") {
            options.preset = parseView(value);
        } else if (arg == "--azimuth") {
            options.azimuth = parseAngle(arg, value);
        } else if (arg == "--tilt") {
            options.tilt = parseAngle(arg, value);
        } else if (arg == "--show") {
            options.flags.push_back(parseShow(value));
        } else if (arg == "--load-case") {
            options.loadCase = tryParseInt(value);
            if (!options.loadCase) throw UsageError{"--load-case: " + invalidIntegerMessage(value)};
        } else if (arg == "--load-type") {
            if (value != "1" && value != "2")
                throw UsageError{"--load-type must be 1 (point forces) or 2 (element loads), not " +
                                 quoteWord(value)};
            options.loadType = value == "1" ? LOAD_POINT_FORCE : LOAD_ELEMENT_LOAD;
        } else if (arg == "--results") {
            options.results = value;
        } else if (arg == "--step") {
            options.step = parsePositive(arg, value);
        } else if (arg == "--mode") {
            options.mode = parsePositive(arg, value, ": modes are numbered from 1");
        } else if (arg == "--scale") {
            options.scale = tryParseReal(value);
            if (!options.scale) throw UsageError{"--scale: " + invalidRealMessage(value)};
        } else if (arg == "--sections") {
            options.sections = parseQuantity(value);
        } else if (arg == "--forces") {
            options.forces = findForceComponent(value);
            if (!options.forces)
                throw UsageError{"--forces must be N, Vy, Vz, T, My or Mz, not " +
                                 quoteWord(value)};
        } else if (arg == "--force-scale") {
            options.forceScale = tryParseReal(value);
            if (!options.forceScale)
                throw UsageError{"--force-scale: " + invalidRealMessage(value)};
            if (auto problem = rangeProblem(kForceScaleRange, false, *options.forceScale))
                throw UsageError{"--force-scale " + *problem};
        } else if (arg == "--single-file") {
            options.singleFile = value;
        } else if (isChangeOption(arg)) {
            options.changes.push_back({arg, value});
        } else {
            throw UsageError{"unknown option " + quoteWord(arg) + " (see kavrin-cli --help)"};
        }
    }
    if (options.model.empty() || options.output.empty())
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("render")};
    if (options.preset && (options.azimuth || options.tilt))
        throw UsageError{"--view cannot be combined with --azimuth or --tilt"};
    if (options.loadType && !options.loadCase) throw UsageError{"--load-type needs --load-case"};
    if (!options.results && (options.step || options.mode || options.scale || options.sections ||
                             options.singleFile || options.forces))
        throw UsageError{
            "--step, --mode, --scale, --sections, --single-file and --forces need --results"};
    if (options.forceScale && !options.forces) throw UsageError{"--force-scale needs --forces"};
    return options;
}

// What the Deformation Shape window loads from FOLDER before its OK: the displacements of the
// step (of the single file when the script wrote one, REC_FILE_MODE 1, or when one is named) or
// the shape of the mode; then the section states of the step, whose range spans the colours.
// The node and section files of one picture come from one run: they end at the same step.
void loadResults(Model& model, const Settings& settings, ViewState& view,
                 const RenderOptions& options) {
    // A file name inside the folder: the loaders look for the others beside it.
    const std::string inFolder = (std::filesystem::path(*options.results) / "x").string();
    std::optional<long long> nodeSteps;
    if (options.mode) {
        if (options.singleFile)
            LOAD_MODE_SHAPE(model, *options.singleFile, ResultFileLayout::SingleFile,
                            *options.mode);
        else
            LOAD_MODE_SHAPE(model, inFolder, ResultFileLayout::SeveralFiles, *options.mode);
    } else if (!showsDeformation(options)) {
        // A force diagram alone is drawn on the undeformed model.
    } else if (options.singleFile) {
        nodeSteps =
            LOAD_NODE_DISP(model, *options.singleFile, ResultFileLayout::SingleFile, options.step);
    } else {
        const RecordedNodeFiles files = recordedNodeFiles(settings, *options.results);
        nodeSteps = LOAD_NODE_DISP(model, files.chosen, files.layout, options.step);
    }
    if (options.sections) {
        const auto range =
            LOAD_SECTION_DEFORM(model, settings, inFolder, *options.sections, options.step);
        if (range && nodeSteps && model.NNODE() > 0 && range->steps != *nodeSteps)
            throw CommandError("the section files have " + std::to_string(range->steps) +
                               " steps, the node files " + std::to_string(*nodeSteps) +
                               ": the files of one run end at the same step");
        if (range) {
            view.SECDEF_MAX = range->SECDEF_MAX;
            view.SECDEF_MIN = range->SECDEF_MIN;
        }
        view.SHOW_HINGE = -1;
    }
}

// The Force window's OK: the diagram of the chosen component on the frames the project's choices
// name, sized for the view as it stands.
void showForces(const Model& model, const Settings& settings, ViewState& view,
                const RenderOptions& options, const ForceChoices& saved) {
    ForceChoices choices = saved;
    choices.component = *options.forces;
    const ElementForces forces = LOAD_ELEMENT_FORCES(model, *options.results, options.step);
    const double reach = diagramReach(view, options.size.width, options.size.height,
                                      options.forceScale.value_or(choices.scale));
    view.FORCE_DIAGRAM =
        std::make_shared<ForceDiagram>(makeForceDiagram(model, settings, forces, choices, reach));
}

}  // namespace

int runRender(const Args& args, std::ostream&, std::ostream& err) {
    RenderOptions options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& error) {
        return fail(err, error.message);
    }

    Input input;
    try {
        input = loadInput(options.model);
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
    printWarnings(input, err);
    Model& model = input.model;

    // The window's start-up defaults, then what the command line asks for.
    ViewState view;
    try {
        applyChanges(options.changes, model, input.settings);
        if (options.results) checkResultsFolder(input, *options.results);
        refuseToReplaceInput(input, options.output);
        if (options.results) loadResults(model, input.settings, view, options);
    } catch (const UsageError& error) {
        return fail(err, error.message);
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
    for (const auto& [flag, value] : options.flags)
        view.*(flag->field) = value;
    if (options.loadCase) {
        if (*options.loadCase < 1 || *options.loadCase > model.NLOADCASE())
            return fail(err, "--load-case " + std::to_string(*options.loadCase) +
                                 ": the model has " + std::to_string(model.NLOADCASE()) +
                                 " load cases");
        view.SHOW_LOAD_CASE = *options.loadCase;
        view.SHOW_LOAD_TYPE = options.loadType.value_or(LOAD_POINT_FORCE);
    }
    if (options.preset) {
        setPresetView(model, view, *options.preset, options.size.width, options.size.height);
    } else {
        view.VIEW_AZIMUTH = options.azimuth.value_or(0);
        view.VIEW_TILT = options.tilt.value_or(0);
        ZOOM_ALL(model, view, options.size.width, options.size.height);
    }
    // Fitted to the undeformed model, as the window is when OK applies the magnification. A
    // project brings the magnification it was saved with; --scale has the last word.
    const double saved = input.display.DEFORM_SCALE;
    if (options.results && showsDeformation(options))
        view.DEFORM_SCALE = options.scale.value_or(saved != 0 ? saved : 1);
    if (options.forces) {
        try {
            showForces(model, input.settings, view, options, input.display.forces);
        } catch (const std::exception& error) {
            return fail(err, error.what());
        }
    }

    std::string png;
    {
        const auto app = startGuiApplication();
        const QImage image = renderModelView(model, view, options.size.width, options.size.height);
        if (image.isNull())
            return fail(err, "cannot make an image of " + std::to_string(options.size.width) + "x" +
                                 std::to_string(options.size.height) + " pixels");
        png = pngBytes(image);
    }
    try {
        writeFileBytes(options.output, png);
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
    keepUntilExit(std::move(input));
    return 0;
}

}  // namespace kavrin::cli
