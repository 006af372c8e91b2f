// The batch commands of kavrin-cli. Each takes the words after its name and writes to OUT/ERR;
// the result is the process exit status.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QCoreApplication;
class QGuiApplication;

namespace kavrin::cli {

using Args = std::vector<std::string>;

using Run = int (*)(const Args& args, std::ostream& out, std::ostream& err);

struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    Run run;  // nullptr for the commands that draw or start processes through Qt (runQtCommand())
};

// Every command, in the order --help lists them.
const std::vector<Command>& commands();

// The usage line of command NAME, as --help shows it ("usage: kavrin-cli " and this).
const char* usageOf(std::string_view name);

// The commands that need Qt (render, render-section, curve, drift, suite, moment-curvature,
// spectrum, ida) live in a program of their own, kavrin-cli-qt: loading Qt's libraries takes
// several times as long as importing a large model, and info, generate and the others need none
// of them. In kavrin-cli-qt this runs the command ARGS[0] names; in kavrin-cli it hands the whole
// command line over to kavrin-cli-qt beside it, which takes the process's place; PROGRAM is the
// path kavrin-cli was started as, which finds it where the system cannot say (model/platform.h).
int runQtCommand(std::string_view program, const Args& args, std::ostream& out, std::ostream& err);

int runInfo(const Args& args, std::ostream& out, std::ostream& err);
int runGenerate(const Args& args, std::ostream& out, std::ostream& err);
int runConvertV14(const Args& args, std::ostream& out, std::ostream& err);
int runRender(const Args& args, std::ostream& out, std::ostream& err);
int runProject(const Args& args, std::ostream& out, std::ostream& err);
int runRenderSection(const Args& args, std::ostream& out, std::ostream& err);
int runCurve(const Args& args, std::ostream& out, std::ostream& err);
int runForces(const Args& args, std::ostream& out, std::ostream& err);
int runSuite(const Args& args, std::ostream& out, std::ostream& err);
int runDrift(const Args& args, std::ostream& out, std::ostream& err);
int runMomentCurvature(const Args& args, std::ostream& out, std::ostream& err);
int runSpectrum(const Args& args, std::ostream& out, std::ostream& err);
int runIdaCommand(const Args& args, std::ostream& out, std::ostream& err);

// "kavrin-cli: MESSAGE" on ERR; returns 1.
int fail(std::ostream& err, const std::string& message);

// The tail of every command: runs COMMAND and returns its status, or, when it throws a
// UsageError or another error, fails with the error's message.
int runReportingErrors(std::ostream& err, const std::function<int()>& command);

// Fonts and images need Qt's platform layer, which a batch command starts without a screen;
// nullptr when one runs already. Keep it until the last image is made. Charts need WIDGETS too
// (a QApplication).
std::unique_ptr<QGuiApplication> startGuiApplication(bool widgets = false);
// The event loop of a command that runs programs and draws nothing (suite, moment-curvature to
// CSV); nullptr when an application runs already. Keep it until the last run ends.
std::unique_ptr<QCoreApplication> startCoreApplication();

// Runs the command line ARGS of the program started as PROGRAM (argv[0]): dispatches to a
// command, or prints help.
int main(std::string_view program, const Args& args, std::ostream& out, std::ostream& err);

}  // namespace kavrin::cli
