// The folder of the last script that was run or saved. OpenSees runs in its script's folder and
// writes the recorder files there, so the file dialogs of the result windows open in it. The main
// window owns the one instance: it notes every script the script window saves and every script
// Run OpenSEES starts, and hands the instance to the windows that read results.
#pragma once

#include <QFileInfo>
#include <QString>

namespace kavrin {

struct ScriptFolder {
    QString path;  // absolute; empty until a script was run or saved

    void noteScript(const QString& script) { path = QFileInfo(script).absolutePath(); }
};

}  // namespace kavrin
