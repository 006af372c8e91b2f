// kavrin-cli: the batch front end. It only dispatches to the commands.
#include "cli/cli.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return kavrin::cli::main(argc > 0 ? argv[0] : "", kavrin::cli::Args(argv + 1, argv + argc),
                             std::cout, std::cerr);
}
