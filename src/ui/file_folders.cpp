/*
 * Stores one absolute folder per kind under the settings key "folders/" plus the kind; lastFolder
 * reads it back as text.
 */
#include "ui/file_folders.h"

#include <QFileInfo>
#include <QSettings>

namespace kavrin {

QString lastFolder(const QString& kind) {
    return QSettings().value(QStringLiteral("folders/") + kind).toString();
}

void rememberFolder(const QString& kind, const QString& file) {
    QSettings().setValue(QStringLiteral("folders/") + kind, QFileInfo(file).absolutePath());
}

}  // namespace kavrin
