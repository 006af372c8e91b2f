#include "cli/cli_opensees.h"

#include "cli/cli_options.h"
#include "run/opensees_search.h"

#include <QFileInfo>

namespace kavrin::cli {

QString findOpenSees(const std::string& given) {
    const QString path = QString::fromLocal8Bit(given.c_str());
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isExecutable())
            throw UsageError{"--opensees " + given + " is not a program that can be started"};
        return info.absoluteFilePath();
    }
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

}  // namespace kavrin::cli
