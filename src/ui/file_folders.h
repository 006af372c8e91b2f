// The folder each kind of file was last opened from or saved to ("model", "project", "script",
// ...), kept between runs, so that every file dialog starts where the user worked last.
#pragma once

#include <QString>

namespace kavrin {

// The folder a file of KIND was last opened from or saved to; empty when none was.
QString lastFolder(const QString& kind);

// Notes that FILE, of KIND, was just opened or saved.
void rememberFolder(const QString& kind, const QString& file);

}  // namespace kavrin
