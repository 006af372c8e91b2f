/*
 * Finds the program to start by trying the located file, then the program's own folder, then the
 * folders of PATH, and stops at the first executable file. A located path that is no program does
 * not end the search; the next place is tried. When nothing fits, program stays empty and lookedAt
 * tells where the search went.
 */
#include "run/opensees_search.h"

#include <QDir>
#include <QFileInfo>

namespace kavrin {

QStringList openSeesNames() {
#ifdef Q_OS_WIN
    return {QStringLiteral("opensees.exe"), QStringLiteral("OpenSees.exe")};
#else
    return {QStringLiteral("OpenSees")};
#endif
}

namespace {

bool isProgram(const QString& path) {
    QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

}  // namespace

OpenSeesLocation locateOpenSees(const OpenSeesSearch& search) {
    OpenSeesLocation location;
    auto tryPath = [&](const QString& path) {
        // Noted before the test, so that places that failed are listed too.
        location.lookedAt.append(QDir::toNativeSeparators(path));
        if (isProgram(path)) location.program = path;
        return !location.program.isEmpty();
    };

    if (!search.located.isEmpty() && tryPath(search.located)) return location;
    if (!search.programFolder.isEmpty())
        for (const QString& name : openSeesNames())
            if (tryPath(QDir(search.programFolder).filePath(name))) return location;

    const QStringList folders = search.path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        for (const QString& name : openSeesNames()) {
            QString path = QDir(folder).filePath(name);
            // PATH folders are not noted one by one; a single entry after the loop stands for all
            // of them.
            if (isProgram(path)) {
                location.program = path;
                return location;
            }
        }
    }
    location.lookedAt.append(QStringLiteral("%1 in the folders of PATH (%2)")
                                 .arg(openSeesNames().join(QStringLiteral(" or ")),
                                      folders.isEmpty() ? QStringLiteral("empty")
                                                        : folders.join(QDir::listSeparator())));
    return location;
}

}  // namespace kavrin
