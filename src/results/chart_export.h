// What the chart windows (Curves, Moment-Curvature) share for "PNG...", "SVG..." and "CSV...":
// the name of the file to write and the picture's bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

namespace kavrin {

class Prompts;

// The file the user names for an export (CAPTION, FILTER) in a dialog that starts where charts
// were exported last, else in FOLDER; SUFFIX is added to a name typed without an extension.
// Empty when cancelled.
QString askExportPath(QWidget* window, Prompts& prompts, const QString& caption,
                      const QString& filter, const QString& suffix, const QString& folder);

// IMAGE as a PNG file, or SVG the text of an SVG file, at PATH, replaced only once complete.
// Throws FileError.
void writePngFile(const QString& path, const QImage& image);
void writeSvgFile(const QString& path, const QByteArray& svg);

}  // namespace kavrin
