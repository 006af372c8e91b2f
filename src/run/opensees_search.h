// Finding the OpenSees program: the desktop's Run OpenSEES and Suite window, and kavrin-cli suite.
// Qt Core only, so that the command line shares it.
#pragma once

#include <QString>
#include <QStringList>

namespace kavrin {

// Where OpenSees is looked for, in this order.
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

}  // namespace kavrin
