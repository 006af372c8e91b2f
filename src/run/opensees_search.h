// Finding the programs that run scripts, OpenSees for Tcl and a Python with OpenSeesPy for
// Python, and the command that runs a script: the desktop's Run OpenSEES, Suite and
// Moment-Curvature windows, kavrin-cli suite and moment-curvature. Qt Core only, so that the
// command line shares it.
#pragma once

#include "tcl/script_language.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace kavrin {

// Where OpenSees (or Python) is looked for, in this order.
struct OpenSeesSearch {
    QString located;        // the program the user located or named, if any
    QString programFolder;  // the folder of this program's own executable; empty: not looked in
    QString path;           // the PATH variable
};

struct OpenSeesLocation {
    QString program;       // the program to start; empty when none was found
    QStringList lookedAt;  // every place looked at, for telling the user
};

// The names OpenSees goes by on this platform ("OpenSees"; "opensees.exe", "OpenSees.exe").
QStringList openSeesNames();

// Gen_tcl > Run OpenSEES; kavrin-cli suite: finds OpenSees as SEARCH says.
OpenSeesLocation locateOpenSees(const OpenSeesSearch& search);

// The names a Python 3 goes by on this platform, in the order looked for ("python3", "python").
QStringList pythonNames();

// Gen_tcl > Run OpenSEES on a Python script; kavrin-cli suite|moment-curvature --language python:
// finds Python as SEARCH says (the program's own folder is not looked in).
OpenSeesLocation locatePython(const OpenSeesSearch& search);

// Asks PROGRAM whether it is a Python 3 that imports OpenSeesPy (run/python_check.h), waiting
// for the answer; what is wrong with it, or nothing.
std::optional<std::string> checkPython(const QString& program);

// The arguments that run SCRIPT, a full path, with the program of its language (by its
// extension): the script alone for OpenSees; "-u" and the script for Python, whose output then
// reaches the run window as it is printed.
QStringList scriptArguments(const QString& script);

// The program that runs scripts of LANGUAGE, in words: "OpenSees", "Python".
QString interpreterName(ScriptLanguage language);

}  // namespace kavrin
