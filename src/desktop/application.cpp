#include "desktop/application.h"

#include "kavrin_version.h"
#include "ui/window_support.h"

#include <QMessageBox>

#include <exception>

namespace kavrin {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Kavrin"));
    setApplicationName(QStringLiteral("Kavrin"));
    setApplicationDisplayName(QStringLiteral("Kavrin"));
    setApplicationVersion(QStringLiteral(KAVRIN_VERSION));
    // Lets the desktop match the windows with the installed entry and its icon.
    setDesktopFileName(QStringLiteral(KAVRIN_APP_ID));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Commands catch their own errors; this is the last resort for one that does not.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        QMessageBox::critical(activeWindow(), QStringLiteral("Kavrin"),
                              textFromBytes(error.what()));
    } catch (...) {
        QMessageBox::critical(activeWindow(), QStringLiteral("Kavrin"),
                              QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace kavrin
