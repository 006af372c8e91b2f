// kavrin-screenshots FOLDER [MODEL.s2k]: writes PNG pictures of the main window and of every
// dialog, at their design size and larger, for checking the layout by eye. When the model's
// folder holds result folders of the tower's runs (pushover, time-history, modal), the Curves
// window is shot with each.
#include "desktop/main_window.h"
#include "editors/frame_section_dialog.h"
#include "editors/material_dialog.h"
#include "editors/shell_section_dialog.h"
#include "ida/ida_window.h"
#include "results/animation_dialog.h"
#include "results/curves_window.h"
#include "run/suite_window.h"
#include "results/deformation_dialog.h"
#include "results/force_window.h"
#include "s2k/import_dialog.h"
#include "s2k/v14_converter_dialog.h"
#include "tcl/analysis_setting_dialog.h"
#include "tcl/recorder_setting_dialog.h"
#include "tcl/script_window.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolBar>

#include <cstdio>

namespace {

// Cancels every dialog and prints what would have been shown.
class SilentPrompts : public kavrin::Prompts {
public:
    // The null string is what Qt's own file dialog gives on Cancel, so code that asks for a file
    // name takes its cancel path.
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    void showError(QWidget*, const QString& text) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
    int choose(QWidget*, const QString&, const QString&, const QStringList&) override { return -1; }
    QColor chooseColour(QWidget*, const QColor&) override { return {}; }
    // Reports success without opening anything, so no browser starts during a run.
    bool openUrl(const QUrl&) override { return true; }
};

// Keeps handling events for at least 150 ms. A single processEvents call would handle only what is
// pending at that moment and miss the layouts, repaints and timers that those events set off
// later.
void settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 150)
        QApplication::processEvents();
}

// The size the window has on entry counts as its design size, so call this before anything else
// resizes it. The size is put back at the end: the Curves window is shot several times, and each
// shot would otherwise start from the enlarged size of the one before.
void shoot(QWidget* window, const QString& folder, const QString& name) {
    const QSize design = window->size();
    // The multiplication must come first, as 3 / 2 alone is 1 in integers. A window of 800x600 is
    // shot at 800x600 and then at 1200x900.
    for (auto [suffix, size] : {std::pair{QStringLiteral("design"), design},
                                std::pair{QStringLiteral("large"), design * 3 / 2}}) {
        window->resize(size);
        settle();
        QString path =
            QDir(folder).filePath(name + QLatin1Char('-') + suffix + QStringLiteral(".png"));
        window->grab().save(path);
        // Prints the size the window really took, which differs from the one asked for when its
        // minimum or maximum size stops the resize.
        std::printf("%s %dx%d\n", qPrintable(path), window->width(), window->height());
    }
    window->resize(design);
}

// The Curves window drawn from the result folders beside MODEL, with the settings of their runs.
void shootCurves(kavrin::MainWindow& window, const QString& model, const QString& folder) {
    struct Run {
        const char* folder;
        int anaType;
        bool baseShear, gravity;
        const char* nodes;
    };
    // Both pushover rows read the same folder; the base shear flag adds a suffix to the picture's
    // name, so the second does not overwrite the first. Node numbers such as 142 belong to the
    // tower model.
    const Run runs[] = {{"pushover", 3, false, false, "142"},
                        {"pushover", 3, true, true, "142"},
                        {"time-history", 5, false, false, "142 138 134"},
                        {"modal", 4, false, false, ""}};
    const QString results = QFileInfo(model).absolutePath();
    kavrin::CurvesWindow* curves = window.curvesWindow();
    for (const Run& run : runs) {
        const QString runFolder = results + QLatin1Char('/') + QLatin1String(run.folder);
        // A model with only some of the result folders still gets pictures of those it has.
        if (!QFileInfo(runFolder).isDir()) continue;
        // This is the main window's own settings object, so the values of the last run drawn
        // remain in it after the function returns.
        kavrin::Settings& s = window.settings();
        s.ANA_TYPE = run.anaType;
        s.ANA_LCASE = 1;
        s.ANA_LVEC = 2;
        s.CTRL_NODE = 142;
        // The window is still open from the shot in main or from the previous pass. Hiding it lets
        // the action open it anew with the settings above already in place.
        curves->hide();
        window.action(QStringLiteral("Curves"))->trigger();
        // Folder, nodes and boxes are set after opening, so that nothing filled in on opening
        // replaces them.
        curves->setFolder(runFolder);
        // A run without nodes leaves the field's text as it stands; it does not clear it.
        if (*run.nodes) curves->nodesEdit->setText(QLatin1String(run.nodes));
        curves->baseShearBox->setChecked(run.baseShear);
        curves->gravityBox->setChecked(run.gravity);
        curves->draw();
        shoot(curves, folder,
              QStringLiteral("curves-") + QLatin1String(run.folder) +
                  (run.baseShear ? QStringLiteral("-base-shear") : QString()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, whose constructor loads the platform plugin. The offscreen
    // plugin needs no display, and a platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication is built, because it removes the options it recognises from argc
    // and argv.
    if (argc < 2) {
        std::fputs("Usage: kavrin-screenshots FOLDER [MODEL.s2k]\n", stderr);
        return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    // Declared before the window so that it is destroyed after it.
    SilentPrompts prompts;
    kavrin::MainWindow window(prompts);
    window.show();
    // Imported before the first picture, so that the windows opened below have the model to show.
    if (argc > 2) window.importDialog()->importFile(QString::fromLocal8Bit(argv[2]));
    settle();
    shoot(&window, folder, QStringLiteral("main-window"));
    // Fast transformation repeats pixels instead of blending them: each becomes a sharp 3x3 block,
    // which lets the icons be checked pixel by pixel.
    QPixmap toolbar = window.toolBar()->grab();
    toolbar.scaled(toolbar.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QDir(folder).filePath(QStringLiteral("toolbar-x3.png")));

    // From here each window is opened through its action and then shot. The action has to return
    // with the window open; one that ran a modal loop would hold the program before the picture.
    window.action(QStringLiteral("Import"))->trigger();
    shoot(window.importDialog(), folder, QStringLiteral("import"));
    window.action(QStringLiteral("Sap2000V14"))->trigger();
    shoot(window.converterDialog(), folder, QStringLiteral("converter"));
    window.action(QStringLiteral("FrameSection"))->trigger();
    shoot(window.frameSectionDialog(), folder, QStringLiteral("frame-section"));
    window.action(QStringLiteral("Material"))->trigger();
    shoot(window.materialDialog(), folder, QStringLiteral("material"));
    window.action(QStringLiteral("ShellSection"))->trigger();
    shoot(window.shellSectionDialog(), folder, QStringLiteral("shell-section"));
    window.action(QStringLiteral("AnalysisCase"))->trigger();
    shoot(window.analysisSettingDialog(), folder, QStringLiteral("analysis-setting"));
    window.action(QStringLiteral("RecorderSetting"))->trigger();
    shoot(window.recorderSettingDialog(), folder, QStringLiteral("recorder-setting"));
    window.action(QStringLiteral("ScriptFile"))->trigger();
    // Fills the memo first, so the picture shows a generated script. A generation error goes to
    // stderr through the prompts.
    window.scriptWindow()->generateClick();
    shoot(window.scriptWindow(), folder, QStringLiteral("script"));
    window.action(QStringLiteral("Deformation"))->trigger();
    shoot(window.deformationDialog(), folder, QStringLiteral("deformation"));
    window.action(QStringLiteral("Animation"))->trigger();
    shoot(window.animationDialog(), folder, QStringLiteral("animation"));
    window.action(QStringLiteral("Curves"))->trigger();
    shoot(window.curvesWindow(), folder, QStringLiteral("curves"));
    window.action(QStringLiteral("Force"))->trigger();
    shoot(window.forceWindow(), folder, QStringLiteral("force"));
    if (argc > 2) shootCurves(window, QString::fromLocal8Bit(argv[2]), folder);
    window.action(QStringLiteral("Suite"))->trigger();
    shoot(window.suiteWindow(), folder, QStringLiteral("suite"));
    window.action(QStringLiteral("Ida"))->trigger();
    shoot(window.idaWindow(), folder, QStringLiteral("ida"));

    // echo only prints the arguments it is given and never opens the script, so none is written
    // here. The space in the name exercises a path that must reach the program as one argument.
    kavrin::OpenSeesRunWindow run(QStringLiteral("/bin/echo"),
                                  QDir(folder).filePath(QStringLiteral("my run.tcl")));
    run.show();
    run.start();
    settle();
    shoot(&run, folder, QStringLiteral("opensees-run"));

    // A run that reported problems: /bin/sh stands in for OpenSees on a "script" that prints
    // what a failing analysis prints.
    const QString failing = QDir(folder).filePath(QStringLiteral("failing.tcl"));
    QFile file(failing);
    if (file.open(QIODevice::WriteOnly))
        file.write(
            "echo gravity\necho analysis\n"
            "echo 'WARNING integrator DisplacementControl node 1 dof 1 - Node does not "
            "exist'\necho 'OpenSees > analyze failed, returned: -3 error flag'\n");
    // Closing flushes the buffered text to disk, so the shell started below reads the whole
    // script.
    file.close();
    kavrin::OpenSeesRunWindow failed(QStringLiteral("/bin/sh"), failing);
    failed.show();
    failed.start();
    // Returns as soon as the process ends, or after five seconds at most. The settle that follows
    // lets the window handle the events still queued before it is shot.
    failed.process().waitForFinished(5000);
    settle();
    shoot(&failed, folder, QStringLiteral("opensees-run-problems"));
    return 0;
}
