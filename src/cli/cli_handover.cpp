// kavrin-cli's way to the commands that need Qt: the program kavrin-cli-qt installed beside it
// takes the process's place with the same command line, so that its output and exit status are
// the command's own.
#include "cli/cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace kavrin::cli {

int runQtCommand(const Args& args, std::ostream& out, std::ostream& err) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return fail(err, "cannot find kavrin-cli-qt for " + args[0] + ": " + error.message());
    const std::string program = (self.parent_path() / "kavrin-cli-qt").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    out.flush();
    err.flush();
    execv(program.c_str(), argv.data());
    return fail(err, "cannot run " + program + " for " + args[0] + ": " + std::strerror(errno));
}

}  // namespace kavrin::cli
