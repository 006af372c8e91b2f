// What the drawing commands of kavrin-cli (render, render-section, curve) share: Qt's platform
// layer without a screen, and PNG bytes.
#include "cli/cli.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

namespace kavrin::cli {

std::unique_ptr<QGuiApplication> startGuiApplication(bool widgets) {
    if (QCoreApplication::instance()) return nullptr;
    static int argc = 3;
    static char name[] = "kavrin-cli", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    // What the platform says while it starts without a screen (no runtime folder, no display)
    // is not the user's business.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::unique_ptr<QGuiApplication> app;
    if (widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return app;
}

std::string pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace kavrin::cli
