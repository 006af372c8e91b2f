// kavrin: the desktop application. `kavrin [MODEL.s2k]` opens the main window and, when a
// model is named, imports it at start.
#include "app/application.h"
#include "app/main_window.h"
#include "app/prompts.h"
#include "s2k/import_dialog.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    kavrin::Application app(argc, argv);

    const QStringList args = kavrin::Application::arguments().mid(1);
    if (args.size() > 1 || (!args.isEmpty() && args.first().startsWith(QLatin1Char('-')))) {
        std::fputs("Usage: kavrin [MODEL.s2k]\n", stderr);
        return args.first() == QLatin1String("--help") ? 0 : 2;
    }

    kavrin::DesktopPrompts prompts;
    kavrin::MainWindow window(prompts);
    window.show();
    if (!args.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, path = args.first()] {
            window.importDialog()->importFile(path);
        });
    }
    return app.exec();
}
