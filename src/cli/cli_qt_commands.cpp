// kavrin-cli-qt's own commands: those that draw pictures and charts (Qt Gui, Qt Charts) or run
// OpenSees side by side (Qt Core). kavrin-cli hands them over to this program.
#include "cli/cli.h"
#include "model/errors.h"

#include <string_view>

namespace kavrin::cli {

int runQtCommand(std::string_view, const Args& args, std::ostream& out, std::ostream& err) {
    static constexpr struct {
        std::string_view name;
        Run run;
    } table[] = {
        {"render", runRender}, {"render-section", runRenderSection},
        {"curve", runCurve},   {"suite", runSuite},
        {"drift", runDrift},   {"moment-curvature", runMomentCurvature},
        {"spectrum", runSpectrum}, {"ida", runIdaCommand},
    };
    for (const auto& command : table)
        if (args[0] == command.name)
            return command.run(Args(args.begin() + 1, args.end()), out, err);
    return fail(err, "unknown command " + quoteWord(args[0]) + " (see kavrin-cli --help)");
}

}  // namespace kavrin::cli
