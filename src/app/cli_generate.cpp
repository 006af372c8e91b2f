// kavrin-cli generate: not built yet.
#include "app/cli.h"

namespace kavrin::cli {

int runGenerate(const Args&, std::ostream&, std::ostream& err) { return fail(err, "generate is not available yet"); }

}  // namespace kavrin::cli
