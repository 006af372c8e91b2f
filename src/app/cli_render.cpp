// kavrin-cli render: not built yet.
#include "app/cli.h"

namespace kavrin::cli {

int runRender(const Args&, std::ostream&, std::ostream& err) { return fail(err, "render is not available yet"); }

}  // namespace kavrin::cli
