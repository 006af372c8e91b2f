// kavrin: the desktop application. `kavrin [MODEL.s2k | PROJECT.kavrin]` opens the main window
// and, when a file is named, imports the model or opens the project at start.
#include "desktop/application.h"
#include "desktop/main_window.h"
#include "s2k/import_dialog.h"
#include "ui/prompts.h"

#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // The arguments are checked before the window system is needed, so that --help works anywhere.
    const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fputs("Usage: kavrin [MODEL.s2k | PROJECT.kavrin]\n", help ? stdout : stderr);
        return help ? 0 : 2;
    }

    kavrin::Application app(argc, argv);
    kavrin::DesktopPrompts prompts;
    kavrin::MainWindow window(prompts);
    window.show();
    if (argc == 2) {
        QString path = kavrin::Application::arguments().at(1);
        QTimer::singleShot(0, &window, [&window, path] { window.openFile(path); });
    }
    return app.exec();
}
