// kavrin-cli's way to the commands that need Qt: the program kavrin-cli-qt installed beside it
// takes the process's place with the same command line, so that its output and exit status are
// the command's own.
#include "cli/cli.h"

#include "model/platform.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace kavrin::cli {

int runQtCommand(std::string_view program, const Args& args, std::ostream& out,
                 std::ostream& err) {
    const std::filesystem::path self = runningProgram(program);
    if (self.empty())
        return fail(err, "cannot find kavrin-cli-qt for " + args[0] + ": kavrin-cli was started as '" +
                             std::string(program) + "', which names no program");
    const std::string qtProgram = (self.parent_path() / "kavrin-cli-qt").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(qtProgram.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    out.flush();
    err.flush();
    execv(qtProgram.c_str(), argv.data());
    return fail(err, "cannot run " + qtProgram + " for " + args[0] + ": " + std::strerror(errno));
}

}  // namespace kavrin::cli
