/*
 * Turns the program a user gave, or else the environment, into a full path that can be started. A
 * path from the command line ends the search at once; without one, a KAVRIN_ variable and PATH are
 * handed to the search, which also reports the places it tried. Failure leaves as UsageError, so a
 * caller that gets a string back has a program. slurmOptionsOf stands apart: it rewrites names as
 * text and does not look at the files.
 */
#include "cli/cli_opensees.h"

#include "cli/cli_options.h"
#include "run/opensees_search.h"
#include "run/python_check.h"

#include <QFileInfo>

namespace kavrin::cli {

namespace {

// GIVEN as a full path when it names a program; throws UsageError naming OPTION otherwise.
QString givenProgram(const std::string& option, const std::string& given) {
    // A bare name is taken as a file in the current folder here, not looked up on PATH.
    const QFileInfo info(QString::fromLocal8Bit(given.c_str()));
    if (!info.isFile() || !info.isExecutable())
        throw UsageError{option + " " + given + " is not a program that can be started"};
    return info.absoluteFilePath();
}

// GIVEN as the tasks of a job array find it: a bare name as it is, a path made whole.
std::string taskProgram(const std::string& given) {
    // With /home/u as the current folder, "OpenSees" stays as it is and "bin/OpenSees" becomes
    // "/home/u/bin/OpenSees".
    return given.find('/') == std::string::npos
               ? given
               : QFileInfo(QString::fromLocal8Bit(given.c_str())).absoluteFilePath().toStdString();
}

}  // namespace

QString findOpenSees(const std::string& given) {
    if (!given.empty()) return givenProgram("--opensees", given);
    OpenSeesSearch search;
    search.located = qEnvironmentVariable("KAVRIN_OPENSEES");
    search.path = qEnvironmentVariable("PATH");
    const OpenSeesLocation location = locateOpenSees(search);
    if (location.program.isEmpty())
        throw UsageError{
            "OpenSees was not found (give --opensees PATH or set KAVRIN_OPENSEES); "
            "looked at " +
            location.lookedAt.join(QStringLiteral(", ")).toStdString()};
    return QFileInfo(location.program).absoluteFilePath();
}

QString findPython(const std::string& given) {
    QString program;
    if (!given.empty()) {
        program = givenProgram("--python", given);
    } else {
        OpenSeesSearch search;
        search.located = qEnvironmentVariable("KAVRIN_OPENSEESPY");
        search.path = qEnvironmentVariable("PATH");
        const OpenSeesLocation location = locatePython(search);
        if (location.program.isEmpty())
            throw UsageError{"Python was not found (install Python 3 with OpenSeesPy, or give "
                             "--python PATH or set KAVRIN_OPENSEESPY); looked at " +
                             location.lookedAt.join(QStringLiteral(", ")).toStdString()};
        program = QFileInfo(location.program).absoluteFilePath();
    }
    // checkPython returns a text only when something is wrong. A Python given by hand passes
    // through it as well as one that was found.
    if (auto problem = checkPython(program))
        throw UsageError{*problem + "; nothing was run: " + kPythonAdvice +
                         ", or give another with --python PATH or KAVRIN_OPENSEESPY"};
    return program;
}

QString findScriptProgram(const Settings& settings, const std::string& openSees,
                          const std::string& python) {
    // Only the chosen language's program is looked for, so the other option's value is not even
    // checked.
    return scriptLanguageOf(settings) == ScriptLanguage::Python ? findPython(python)
                                                                 : findOpenSees(openSees);
}

SlurmOptions slurmOptionsOf(SlurmOptions given, const std::string& openSees,
                            const std::string& python) {
    if (!openSees.empty()) given.openSees = taskProgram(openSees);
    if (!python.empty()) given.python = taskProgram(python);
    return given;
}

}  // namespace kavrin::cli
