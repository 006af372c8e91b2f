#include "tcl/generator.h"

#include "model/errors.h"

namespace kavrin {

Script GENOPENSEES(Model&, const Settings&) { throw CommandError("script generation is not available yet"); }

}  // namespace kavrin
