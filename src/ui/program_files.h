// The files that come with the program, its help pages and example models: beside the executable
// in a build (help/, examples/), in PREFIX/share/kavrin in an installation (PREFIX/bin/kavrin).
#pragma once

#include <QString>
#include <QStringList>

namespace kavrin {

// The folders that may hold the program's files of kind NAME ("help", "examples"), in the order
// they are looked in: PROGRAM_FOLDER/NAME, then the installation's folder.
QStringList programFileFolders(const QString& programFolder, const QString& name);

// The first of those folders that exists; empty when none does.
QString programFileFolder(const QString& programFolder, const QString& name);

}  // namespace kavrin
