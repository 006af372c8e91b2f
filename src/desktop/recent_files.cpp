/*
 * Stores the recent paths as one string list in QSettings, rereading and rewriting it on each
 * change.
 */
#include "desktop/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace kavrin {

namespace {

const QString kKey = QStringLiteral("recent/files");

}  // namespace

QStringList RecentFiles::files() const {
    return QSettings().value(kKey).toStringList();
}

void RecentFiles::add(const QString& file) {
    const QString path = QFileInfo(file).absoluteFilePath();
    QStringList list = files();
    // Removing every earlier copy first moves a file added again to the front, so its path appears
    // once.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kLength)
        list.removeLast();
    QSettings().setValue(kKey, list);
}

void RecentFiles::remove(const QString& file) {
    QStringList list = files();
    list.removeAll(file);
    QSettings().setValue(kKey, list);
}

}  // namespace kavrin
