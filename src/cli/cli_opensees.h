// Finding OpenSees for the commands that run it (suite, moment-curvature).
#pragma once

#include <QString>

#include <string>

namespace kavrin::cli {

// GIVEN (--opensees), else KAVRIN_OPENSEES, else OpenSees on the PATH, as a full path. Throws
// UsageError when GIVEN is not a program or none is found, naming the places looked at.
QString findOpenSees(const std::string& given);

}  // namespace kavrin::cli
