// kavrin: the desktop application. `kavrin [MODEL.s2k | PROJECT.kavrin]` opens the main window
// and, when a file is named, imports the model or opens the project at start.
#include "desktop/application.h"
#include "desktop/main_window.h"
#include "kavrin_version.h"
#include "s2k/import_dialog.h"
#include "ui/prompts.h"

#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage = "Usage: kavrin [MODEL.s2k | PROJECT.kavrin]\n";
// What --help adds to the usage line; the manual page is made from it.
const char* const kHelp =
    "Kavrin imports a SAP2000 building model (an S2K text file, .s2k or .$2k), shows it in a 3D\n"
    "view, lets you choose how its sections, materials and analysis are modelled, writes an\n"
    "OpenSees script of it, runs OpenSees and shows the results. A model named on the command\n"
    "line is imported at start; a project (.kavrin) is opened with its model and choices.\n"
    "\n"
    "Options:\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    // The arguments are checked before the window system is needed, so that --help and
    // --version work anywhere.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("%s%s", kUsage, kHelp);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kavrin %s\n", KAVRIN_VERSION);
        return 0;
    }
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fputs(kUsage, stderr);
        return 2;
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
