#include "ui/window_support.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QStringDecoder>
#include <QWidget>

namespace kavrin {

QPushButton* plainButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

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
    // Font substitution alone may hand out a proportional face for a family the system lacks
    // (seen once Noto fonts are installed), so ask only for families the database has and knows
    // to be fixed-pitch: the one named, then the ones setup installs.
    const QStringList candidates = {family, QStringLiteral("DejaVu Sans Mono"),
                                    QStringLiteral("Liberation Mono"),
                                    QStringLiteral("Noto Sans Mono"), QStringLiteral("Noto Mono")};
    for (const QString& name : candidates) {
        if (QFontDatabase::hasFamily(name) && QFontDatabase::isFixedPitch(name)) {
            QFont font(name);
            font.setStyleHint(QFont::TypeWriter);
            font.setFixedPitch(true);
            return font;
        }
    }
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
