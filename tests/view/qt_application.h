// The one Qt application object that the image, widget and dialog tests need (offscreen).
#pragma once

#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#else
#include <QGuiApplication>
#endif

namespace kavrin::test {

inline void ensureQtApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kavrin_view_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone.
#if defined(QT_WIDGETS_LIB)
    new QApplication(argc, argv);
#else
    new QGuiApplication(argc, argv);
#endif
}

}  // namespace kavrin::test
