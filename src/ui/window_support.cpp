#include "ui/window_support.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringDecoder>
#include <QWidget>

namespace kavrin {

void showOrRaise(QWidget* window) {
    if (window->isVisible()) {
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

QFont fixedPitchFont(const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(font).fixedPitch()) return font;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

TextEncoding encodingOf(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return utf8.hasError() ? TextEncoding::Latin1 : TextEncoding::Utf8;
}

QString textFromBytes(const std::string& bytes) {
    return textFromBytes(bytes, encodingOf(bytes));
}

QString textFromBytes(const std::string& bytes, TextEncoding encoding) {
    // Files in an 8-bit code page keep their characters rather than turning into replacement marks.
    if (encoding == TextEncoding::Latin1)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::string bytesFromText(const QString& text, TextEncoding encoding) {
    QByteArray bytes = encoding == TextEncoding::Latin1 ? text.toLatin1() : text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string localPath(const QString& path) {
    QByteArray encoded = QFile::encodeName(path);
    return std::string(encoded.constData(), size_t(encoded.size()));
}

}  // namespace kavrin
