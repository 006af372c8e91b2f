// What the drawing commands of kavrin-cli (render, render-section, curve) share: Qt's platform
// layer without a screen (their PNG bytes are view/png_bytes.h's); and the event loop of those
// that only run programs.
#include "cli/cli.h"

#include <QApplication>
#include <QGuiApplication>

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

std::unique_ptr<QCoreApplication> startCoreApplication() {
    if (QCoreApplication::instance()) return nullptr;
    static int argc = 1;
    static char name[] = "kavrin-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace kavrin::cli
