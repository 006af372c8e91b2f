// kavrin-cli info MODEL.s2k|PROJECT.kavrin: the counts of an imported model as one JSON object.
#include "cli/cli.h"
#include "cli/cli_options.h"
#include "cli/json.h"
#include "model/errors.h"
#include "s2k/importer.h"

#include <ostream>

namespace kavrin::cli {

namespace {

// Builds the object by hand. Each count ends in a comma and a space, which is valid only because
// load_cases follows, so that array has to stay last.
std::string countsJson(const Model& model) {
    std::string json = "{";
    // Names go in unescaped, so they must be plain literals.
    auto field = [&](const char* name, int value) {
        json += '"';
        json += name;
        json += "\": " + std::to_string(value) + ", ";
    };
    field("nodes", model.NNODE());
    field("frames", model.NFRAME());
    field("shells", model.NSHELL());
    field("shells_ty1", model.NSHELL_TY1);
    field("solids", model.NSOLID());
    field("materials", model.NMAT());
    field("frame_sections", model.NSECTION());
    field("shell_sections", model.NAREASEC());
    field("diaphragms", model.NDIAPH());
    field("loads", model.NLOAD());
    json += "\"load_cases\": [";
    // Load cases count from 1; entry 0 is not listed. Two cases A and B give ["A", "B"], none
    // gives [].
    for (int c = 1; c <= model.NLOADCASE(); ++c) {
        if (c > 1) json += ", ";
        json += jsonString(model.LOADCASES[size_t(c)]);
    }
    return json + "]}";
}

}  // namespace

int runInfo(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].starts_with("-"))
        return fail(err, "usage: kavrin-cli info MODEL.s2k|PROJECT.kavrin");
    // Declared outside the try block because the output below still needs it.
    Input input;
    try {
        input = loadInput(args[0]);
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
    printWarnings(input, err);
    out << countsJson(input.model) << '\n';
    // Moves the input away, so it must follow the last use of the model.
    keepUntilExit(std::move(input));
    return 0;
}

}  // namespace kavrin::cli
