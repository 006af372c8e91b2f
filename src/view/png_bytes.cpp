/*
 * Encodes an image as PNG in memory, with a QBuffer writing into a byte array.
 */
#include "view/png_bytes.h"

#include <QBuffer>
#include <QImage>

namespace kavrin {

std::string pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace kavrin
