// kavrin-cli convert-v14: not built yet.
#include "app/cli.h"

namespace kavrin::cli {

int runConvertV14(const Args&, std::ostream&, std::ostream& err) { return fail(err, "convert-v14 is not available yet"); }

}  // namespace kavrin::cli
