#include "gui_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

namespace kavrin::test {

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return done();
}

QString qtPath(const std::string& path) {
    return QString::fromStdString(path);
}

bool drawsFixedPitch(const QWidget& widget) {
    const QFontInfo drawn = widget.fontInfo();
    const QFontMetrics metrics = widget.fontMetrics();
    return drawn.fixedPitch() && QFontDatabase::isFixedPitch(drawn.family()) &&
           metrics.horizontalAdvance(QStringLiteral("iiiiiiii")) ==
               metrics.horizontalAdvance(QStringLiteral("WWWWWWWW"));
}

}  // namespace kavrin::test

namespace {

// The offscreen platform reports every window operation it lacks; those lines say nothing here.
QtMessageHandler standardHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    standardHandler(type, context, message);
}

}  // namespace

// The window tests share one QApplication, on the offscreen platform unless told otherwise.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    // Remembered folders and recent files go to a settings file of the test run's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Kavrin tests"));
    QCoreApplication::setApplicationName(QStringLiteral("kavrin_window_tests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
