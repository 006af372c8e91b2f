// Finding the programs that run scripts for the commands that run them (suite,
// moment-curvature): OpenSees for Tcl, a Python with OpenSeesPy for Python.
#pragma once

#include "model/settings.h"

#include <QString>

#include <string>

namespace kavrin::cli {

// GIVEN (--opensees), else KAVRIN_OPENSEES, else OpenSees on the PATH, as a full path. Throws
// UsageError when GIVEN is not a program or none is found, naming the places looked at.
QString findOpenSees(const std::string& given);

// GIVEN (--python), else KAVRIN_OPENSEESPY, else python3 or python on the PATH, as a full path,
// once it has said that it is a Python 3 that imports OpenSeesPy. Throws UsageError naming the
// places looked at, or what is wrong with the Python found, and how to give another.
QString findPython(const std::string& given);

// The program of SETTINGS' script language: findOpenSees(OPENSEES) or findPython(PYTHON).
QString findScriptProgram(const Settings& settings, const std::string& openSees,
                          const std::string& python);

}  // namespace kavrin::cli
