/*
 * Finds the program that runs a script, asks a Python whether it can run OpenSeesPy, and gives the
 * arguments a script is started with. Both searches go through one routine, which takes the first
 * executable file it meets and otherwise returns an empty program with the places it looked at.
 * The Python question runs a child process, waits for it within time limits and passes what it
 * printed to pythonProblem, which does the judging. The caller's thread is blocked for as long as
 * that takes.
 */
#include "run/opensees_search.h"

#include "run/child_process.h"
#include "run/python_check.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kavrin {

QStringList openSeesNames() {
#ifdef Q_OS_WIN
    return {QStringLiteral("opensees.exe"), QStringLiteral("OpenSees.exe")};
#else
    return {QStringLiteral("OpenSees")};
#endif
}

QStringList pythonNames() {
#ifdef Q_OS_WIN
    return {QStringLiteral("python.exe"), QStringLiteral("python3.exe")};
#else
    // Within one folder python3 wins over python, which is still a Python 2 on some systems.
    return {QStringLiteral("python3"), QStringLiteral("python")};
#endif
}

namespace {

bool isProgram(const QString& path) {
    QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// The program of one of NAMES: the one located, then in the program's folder, then on the PATH.
OpenSeesLocation locateProgram(const OpenSeesSearch& search, const QStringList& names) {
    OpenSeesLocation location;
    // Notes the path before testing it, so a failed search can list it. Returns true once a
    // program is found.
    auto tryPath = [&](const QString& path) {
        location.lookedAt.append(QDir::toNativeSeparators(path));
        if (isProgram(path)) location.program = path;
        return !location.program.isEmpty();
    };

    if (!search.located.isEmpty() && tryPath(search.located)) return location;
    if (!search.programFolder.isEmpty())
        for (const QString& name : names)
            if (tryPath(QDir(search.programFolder).filePath(name))) return location;

    // The folder order outranks the name order: the second name in an earlier folder beats the
    // first name in a later one, as each folder is tried with the names before the next folder.
    const QStringList folders = search.path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            QString path = QDir(folder).filePath(name);
            if (isProgram(path)) {
                location.program = path;
                return location;
            }
        }
    }
    location.lookedAt.append(QStringLiteral("%1 in the folders of PATH (%2)")
                                 .arg(names.join(QStringLiteral(" or ")),
                                      folders.isEmpty() ? QStringLiteral("empty")
                                                        : folders.join(QDir::listSeparator())));
    return location;
}

}  // namespace

OpenSeesLocation locateOpenSees(const OpenSeesSearch& search) {
    return locateProgram(search, openSeesNames());
}

OpenSeesLocation locatePython(const OpenSeesSearch& search) {
    // An empty programFolder makes locateProgram skip that step.
    OpenSeesSearch elsewhere = search;
    elsewhere.programFolder.clear();
    return locateProgram(elsewhere, pythonNames());
}

std::optional<std::string> checkPython(const QString& program) {
    QProcess process;
    QStringList arguments;
    for (const std::string& argument : pythonCheckArguments())
        arguments.append(QString::fromStdString(argument));
    // A Python that reads from the terminal would wait for it.
    process.setStandardInputFile(QProcess::nullDevice());
    stopWithParent(process);
    process.start(program, arguments, QIODevice::ReadOnly);
    PythonAnswer answer;
    answer.started = process.waitForStarted(30000);
    // False for a crash and for a timeout alike; after a timeout the process still runs and is
    // killed below.
    if (answer.started) {
        // Importing OpenSeesPy loads its libraries: seconds on a cold disk.
        answer.exited = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
        // After a crash or a kill the exit code means little; pythonProblem looks at exited before
        // it looks at the code.
        answer.exitCode = process.exitCode();
        answer.output = process.readAllStandardOutput().toStdString();
        answer.errors = process.readAllStandardError().toStdString();
    } else {
        answer.startError = process.errorString().toStdString();
    }
    return pythonProblem(QDir::toNativeSeparators(program).toStdString(), answer);
}

QStringList scriptArguments(const QString& script) {
    if (languageOfPath(script.toStdString()) == ScriptLanguage::Python)
        return {QStringLiteral("-u"), script};
    return {script};
}

QString interpreterName(ScriptLanguage language) {
    return language == ScriptLanguage::Python ? QStringLiteral("Python") : QStringLiteral("OpenSees");
}

}  // namespace kavrin
