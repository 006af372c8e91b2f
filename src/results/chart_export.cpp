/*
 * Asks for the file a chart is exported to and writes the picture there, encoding images as PNG
 * first and passing SVG text on byte for byte.
 */
#include "results/chart_export.h"

#include "model/text_file.h"
#include "ui/file_folders.h"
#include "ui/prompts.h"
#include "ui/window_support.h"
#include "view/png_bytes.h"

#include <QFileInfo>

namespace kavrin {

QString askExportPath(QWidget* window, Prompts& prompts, const QString& caption,
                      const QString& filter, const QString& suffix, const QString& folder) {
    QString start = lastFolder(QStringLiteral("curve"));
    if (start.isEmpty()) start = folder;
    QString path = prompts.saveFileNameAt(window, caption, filter, start);
    if (path.isEmpty()) return path;
    // QFileInfo takes what follows the last dot as the suffix: "run" gets SUFFIX, while "run.2"
    // stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += suffix;
    rememberFolder(QStringLiteral("curve"), path);
    return path;
}

void writePngFile(const QString& path, const QImage& image) {
    writeFileBytes(localPath(path), pngBytes(image));
}

void writeSvgFile(const QString& path, const QByteArray& svg) {
    writeFileBytes(localPath(path), std::string_view(svg.constData(), size_t(svg.size())));
}

}  // namespace kavrin
