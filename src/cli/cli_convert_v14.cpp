// kavrin-cli convert-v14 IN.s2k [-o OUT.s2k]: a SAP2000 version 14 solid model in the version 6
// layout, on stdout or in OUT. The converter's messages go to stderr; on an error nothing is
// written.
#include "cli/cli.h"
#include "model/text_file.h"
#include "s2k/v14_converter.h"

#include <optional>
#include <ostream>

namespace kavrin::cli {

int runConvertV14(const Args& args, std::ostream& out, std::ostream& err) {
    const std::string usage = "usage: kavrin-cli convert-v14 IN.s2k [-o OUT.s2k]";
    std::optional<std::string> input, output;
    for (size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "-o" && k + 1 < args.size() && !output) {
            output = args[++k];
        } else if (!args[k].starts_with("-") && !input) {
            input = args[k];
        } else {
            return fail(err, usage);
        }
    }
    if (!input) return fail(err, usage);

    try {
        if (output) refuseOutputOverInput(*output, *input, "model file");
        V14Conversion result = convertV14File(*input);
        // The same bytes on stdout as in a saved file: CR LF after every line.
        if (output)
            writeTextFile(*output, result.V6_LINES);
        else
            out << joinCrLf(result.V6_LINES) << std::flush;
        for (const std::string& message : result.messages)
            err << message << '\n';
        for (const std::string& warning : result.warnings)
            err << "kavrin-cli: " << *input << ": warning: " << warning << '\n';
    } catch (const std::exception& error) {
        return fail(err, error.what());
    }
    return 0;
}

}  // namespace kavrin::cli
