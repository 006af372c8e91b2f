/*
 * Lists the folders where the program's data may lie, then takes the first one present on disk.
 */
#include "ui/program_files.h"

#include "kavrin_version.h"

#include <QDir>
#include <QFileInfo>

namespace kavrin {

QStringList programFileFolders(const QString& programFolder, const QString& name) {
    const QDir folder(programFolder);
    return {QDir::cleanPath(folder.filePath(name)),
            QDir::cleanPath(folder.filePath(QStringLiteral(KAVRIN_DATA_FROM_BIN "/") + name))};
}

QString programFileFolder(const QString& programFolder, const QString& name) {
    // isDir() is false for a missing path and for a plain file, so both are passed over.
    for (const QString& folder : programFileFolders(programFolder, name))
        if (QFileInfo(folder).isDir()) return folder;
    return {};
}

}  // namespace kavrin
