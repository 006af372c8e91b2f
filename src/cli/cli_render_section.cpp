// kavrin-cli render-section MODEL.s2k|PROJECT.kavrin SECTION -o SECTION.png [--scale K]
//                          [--section FIELD=VALUE]...
// The frame section editor's preview of one section (with a project's choices, then the changes
// given) into a PNG file of K times the 200 x 200 design size. On any error the file is left
// untouched.
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "editors/frame_section_form.h"
#include "editors/section_image.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/section_fields.h"
#include "model/text_file.h"
#include "view/png_bytes.h"

#include <QGuiApplication>
#include <QImage>

#include <ostream>

namespace kavrin::cli {

namespace {

// At the 200 x 200 design size, 16 makes a picture of 3200 x 3200 pixels.
constexpr int kMaxScale = 16;

struct Options {
    std::string model, section, output;
    int scale = 1;
    std::vector<std::string> changes;  // the values of --section, FIELD=VALUE
};

int parseScale(const std::string& text) {
    const auto scale = tryParseInt(text);
    // The sign is tested on the text itself, as the parsed number no longer shows whether a + was
    // typed.
    if (!scale || *scale < 1 || *scale > kMaxScale || text.starts_with("+"))
        throw UsageError{"--scale must be a whole number from 1 to " + std::to_string(kMaxScale) +
                         ", not " + quoteWord(text)};
    return *scale;
}

// Words without a leading dash are collected by position, the model first and the section second,
// and options may stand before, between or after them. A repeated -o or --scale replaces the
// earlier value, while each --section adds one more change.
Options parseOptions(const Args& args) {
    Options options;
    std::vector<std::string> names;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (!arg.starts_with("-")) {
            if (names.size() == 2)
                throw UsageError{"render-section takes a model file and a section name, not also " +
                                 quoteWord(arg)};
            names.push_back(arg);
            continue;
        }
        // Tested before the value is looked for, so an unknown option at the end of the line is
        // reported as unknown, not as lacking a value.
        if (arg != "-o" && arg != "--scale" && arg != "--section")
            throw UsageError{"unknown option " + quoteWord(arg) + " (see kavrin-cli --help)"};
        if (k + 1 == args.size()) throw UsageError{"option " + arg + " needs a value"};
        const std::string& value = args[++k];
        if (arg == "-o") options.output = value;
        if (arg == "--scale") options.scale = parseScale(value);
        if (arg == "--section") options.changes.push_back(value);
    }
    // An empty value for -o counts as no output file.
    if (names.size() < 2 || options.output.empty())
        throw UsageError{std::string("usage: kavrin-cli ") + usageOf("render-section")};
    options.model = names[0];
    options.section = names[1];
    return options;
}

}  // namespace

// Works in the order parse, load, change, check, draw, write. Each failure returns through fail
// before the next stage, and the output file is first touched once the PNG bytes are complete.
int runRenderSection(const Args& args, std::ostream&, std::ostream& err) {
    Options options;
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

    // Sections are numbered from 1 here, which leaves 0 free to mean that the name was not found.
    const int k = sectionNamed(model, options.section);
    if (k == 0) return fail(err, "the model has no frame section " + quoteWord(options.section));
    // A reference, not a copy: the changes land in the loaded model, so the calls below that take
    // both the model and the section see the same values.
    TSECTION& section = model.SECTIONS[k];
    try {
        for (const std::string& change : options.changes)
            applySectionField(section, "--section", change);
        // Checked once after the last change, so fields that depend on each other can be given in
        // any order without an intermediate state being refused here.
        if (auto problem = sectionModelProblem(model, section))
            throw UsageError{"--section: " + *problem};
    } catch (const UsageError& error) {
        return fail(err, error.message);
    }

    std::string png;
    {
        // The application object lives only in this block; the bytes are kept in png outside it,
        // so the file is written after the object is gone.
        const auto app = startGuiApplication();
        const QImage image =
            renderSectionImage(section, sectionLook(model, input.settings, section), options.scale);
        if (image.isNull())
            return fail(err, "cannot make an image at scale " + std::to_string(options.scale));
        png = pngBytes(image);
    }
    try {
        writeFileBytes(options.output, png);
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
    // Comes after the file is written: the warning goes to the error stream, but the picture stays
    // and the command still returns 0.
    const std::string warning =
        sectionCountWarning(section, fiberMaterials(model, input.settings, section));
    if (!warning.empty())
        err << "kavrin-cli: warning: " << options.section << ": " << warning << '\n';
    return 0;
}

}  // namespace kavrin::cli
