// Finding the programs that run scripts for the commands that run them (suite, ida,
// moment-curvature): OpenSees for Tcl, a Python with OpenSeesPy for Python; and naming them to
// the tasks of a Slurm job array.
#pragma once

#include "model/settings.h"
#include "run/suite.h"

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

// A job array's options (--slurm) with the programs given as OPENSEES and PYTHON (--opensees,
// --python; none given keeps GIVEN's): the tasks run in folders of their own, so a relative path
// is made whole, and a bare name is looked for on the compute nodes' PATH.
SlurmOptions slurmOptionsOf(SlurmOptions given, const std::string& openSees,
                            const std::string& python);

}  // namespace kavrin::cli
