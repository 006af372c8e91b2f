/*
 * Builds the main window and carries its commands, holding the model, settings, view and animation
 * state that the dialogs and the drawing surface are created with. A menu item or button triggers
 * an action, which runs a handler here through runCommand; most handlers just raise a dialog or
 * pass a request to the surface. The dialogs answer with signals, connected in createDialogs, that
 * lead to a redraw, a picked node or a replaced model. Runs of OpenSees or Python start in
 * runOpenSees after a program has been found or located by the user, and their windows are tracked
 * in runs_. The construction steps depend on each other, so their order matters.
 */
#include "desktop/main_window.h"

#include "desktop/command_table.h"
#include "editors/frame_section_dialog.h"
#include "editors/material_dialog.h"
#include "editors/shell_section_dialog.h"
#include "ida/ida_window.h"
#include "results/animation_dialog.h"
#include "results/curves_window.h"
#include "results/deformation_dialog.h"
#include "results/force_window.h"
#include "results/moment_curvature_window.h"
#include "results/node_results.h"
#include "run/python_check.h"
#include "run/suite_window.h"
#include "s2k/import_dialog.h"
#include "s2k/v14_converter_dialog.h"
#include "tcl/analysis_setting_dialog.h"
#include "tcl/recorder_setting_dialog.h"
#include "tcl/script_window.h"
#include "ui/file_folders.h"
#include "ui/program_files.h"
#include "ui/prompts.h"
#include "ui/window_support.h"
#include "view/frame_properties_dialog.h"
#include "view/model_view_widget.h"
#include "view/show_load_dialog.h"
#include "view/view_option_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

// The toolbar pictures live in a resource of the static GUI library, which the linker keeps
// only when asked for by name.
static void initResources() {
    // Qt requires this macro to be used outside a namespace, which is why the function stands
    // before the namespace opens.
    Q_INIT_RESOURCE(icons);
}

namespace kavrin {

namespace {

// Design widths in pixels, one per panel. Panels come in pairs, a caption at an even index and its
// value at the odd index after it; the last one stays blank.
constexpr int kStatusWidths[MainWindow::kStatusPanels] = {80, 50, 50, 50, 50, 50, 50, 50, 50,
                                                          50, 50, 50, 50, 50, 50, 50, 50};
// UPDATE_STATUS writes its counts by position into the blank panels, so moving a caption means
// changing the order of the counts there too.
const char* const kStatusCaptions[MainWindow::kStatusPanels] = {
    "Operation", "",    "Node", "",     "Frame", "",     "Shell", "", "Solid",
    "",          "Mat", "",     "Fsec", "",      "Wsec", "",      ""};

// A status bar panel: the width of the design when there is room, down to its minimum (what its
// text needs) when there is not.
class StatusPanel : public QLabel {
public:
    StatusPanel(const QString& text, int designWidth, QWidget* parent)
        : QLabel(text, parent), designWidth_(designWidth) {}
    QSize sizeHint() const override {
        // The hint is the larger of the design width and the minimum set by fitStatusPanel: a
        // design of 50 with a minimum of 68 gives 68, with a minimum of 38 it gives 50. The height
        // remains what the label asks for.
        return {std::max(designWidth_, minimumWidth()), QLabel::sizeHint().height()};
    }

private:
    int designWidth_;
};

}  // namespace

// The order of the steps is fixed by what they use: the defaults come before the view and dialogs
// that work on them, the actions before the menus and toolbar that look them up, the drawing
// surface before the dialogs, since the Force window takes it, and the dialogs before
// setProgramFolder, which passes the examples folder to the import dialog.
MainWindow::MainWindow(Prompts& prompts, QWidget* parent) : QMainWindow(parent), prompts_(prompts) {
    initResources();
    setObjectName(QStringLiteral("TForm1"));
    // Both searches get the PATH of the environment at start; a later change of the variable is
    // not picked up.
    openSeesSearch_.path = pythonSearch_.path = qEnvironmentVariable("PATH");

    INITIALIZE(settings_, view_, animation_);
    createActions();
    createMenus();
    createToolBar();
    createDrawingSurface();
    createStatusBar();
    createDialogs();
    setProgramFolder(QCoreApplication::applicationDirPath());
    updateTitle();
    // No run exists yet, so this disables the command that shows the run windows.
    updateRunsAction();
    // Installed on the application object, so the filter receives events of the dialogs and other
    // windows as well as those of this one.
    qApp->installEventFilter(this);
    // A tick every 10 ms means at most 100 steps a second. The timer is only prepared here; the
    // Animation dialog receives it.
    animationTimer_.setInterval(10);
    connect(&animationTimer_, &QTimer::timeout, this, &MainWindow::animationTick);
    resize(1019, 642);
}

// The run windows are children, deleted by the base class destructor after the members of this
// class are gone. Without the disconnect, their destroyed signal would call updateRunsAction on
// members that no longer exist.
MainWindow::~MainWindow() {
    // The run windows go with the main window; their end must not reach it half destroyed.
    for (OpenSeesRunWindow* run : openSeesRuns())
        disconnect(run, nullptr, this, nullptr);
}

// --- building the window -------------------------------------------------------------------

void MainWindow::createActions() {
    for (const CommandSpec& command : commandTable()) {
        // Separators and the submenu row get no action; createMenus handles both from the table.
        if (QLatin1String(command.name) == QLatin1String("-") || !command.run) continue;
        auto* action = new QAction(QString::fromLatin1(command.caption), this);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setToolTip(QString::fromLatin1(command.tooltip));
        action->setStatusTip(QString::fromLatin1(command.tooltip));
        if (command.icon) action->setIcon(QIcon(QString::fromLatin1(command.icon)));
        // A command that fails shows its error and the program carries on.
        connect(action, &QAction::triggered, this,
                [this, run = command.run] { runCommand(this, prompts_, [&] { (this->*run)(); }); });
        // The key is the command's name in the table, by which the shortcuts, menus and toolbar
        // find the action again.
        actions_.insert(action->objectName(), action);
    }
    // A second pass, because the action a shortcut belongs to has to exist first.
    for (const CommandShortcut& shortcut : commandShortcuts())
        action(QString::fromLatin1(shortcut.name))
            ->setShortcut(QKeySequence(QString::fromLatin1(shortcut.keys)));
}

// Goes through the whole table once per title, so rows of one menu need not stand together.
// Toolbar-only rows have no title and are passed over before the texts are compared.
void MainWindow::createMenus() {
    for (const char* title : menuTitles()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(title));
        menu->setObjectName(QString::fromLatin1(title));
        for (const CommandSpec& command : commandTable()) {
            if (!command.menu || QLatin1String(command.menu) != QLatin1String(title)) continue;
            if (QLatin1String(command.name) == QLatin1String("-")) {
                menu->addSeparator();
            } else if (!command.run) {
                // The submenu starts empty and is filled each time it is about to open, so it can
                // follow files opened in the meantime.
                recentMenu_ = menu->addMenu(QString::fromLatin1(command.caption));
                recentMenu_->setObjectName(QString::fromLatin1(command.name));
                recentMenu_->setToolTipsVisible(true);
                connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
            } else {
                // This is the same action object the toolbar uses, so disabling it or changing its
                // text affects both places.
                menu->addAction(action(QString::fromLatin1(command.name)));
            }
        }
    }
}

void MainWindow::createToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Commands"));
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(20, 20));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Otherwise a right click on the bar would bring up the main window's own menu, in which the
    // toolbar can be hidden.
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const char* name : toolbarLayout()) {
        if (QLatin1String(name) == QLatin1String("-")) {
            toolBar_->addSeparator();
            continue;
        }
        QAction* command = action(QString::fromLatin1(name));
        toolBar_->addAction(command);
        // The toolbar creates the button when the action is added, so it can be asked for only
        // after that.
        QWidget* button = toolBar_->widgetForAction(command);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(30, 26);
    }
    // A bar of the buttons' own height, as on the design.
    toolBar_->layout()->setContentsMargins(0, 0, 0, 0);
    toolBar_->layout()->setSpacing(0);
    // Equal to the button height set above; the two have to change together or the buttons are cut
    // off or leave a gap.
    toolBar_->setFixedHeight(26);
}

void MainWindow::createDrawingSurface() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("viewPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    // Created with the window's own model and view state, which the commands change before they
    // ask for a redraw.
    surface_ = new ModelViewWidget(model_, view_, panel);
    surface_->setObjectName(QStringLiteral("modelView"));
    layout->addWidget(surface_);
    setCentralWidget(panel);
    // The mouse mode goes to the panel right of "Operation".
    connect(surface_, &ModelViewWidget::statusTextChanged, this,
            [this](const QString& text) { setStatusText(1, text); });
}

void MainWindow::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    for (int k = 0; k < kStatusPanels; ++k) {
        auto* panel =
            new StatusPanel(QString::fromLatin1(kStatusCaptions[k]), kStatusWidths[k], bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(k));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        // Stored before fitStatusPanel runs, because that method reads the panel back from this
        // array.
        statusPanels_[size_t(k)] = panel;
        fitStatusPanel(k);
    }
}

// Sets the width limits of panel k from its present text, then the minimum width of the window
// from all panels made so far. It has to run again whenever a text changes, which setStatusText
// takes care of.
void MainWindow::fitStatusPanel(int k) {
    // A panel takes its width of the design, and gives up room down to what its text needs when
    // the window is narrow; the window is never narrower than the panels need, so that no panel
    // runs into the next.
    QLabel* panel = statusPanels_[size_t(k)];
    QString longest = panel->text();
    // The mouse-mode panel fits its longest text, which 50 pixels clip in most fonts.
    if (k == 1) longest = QStringLiteral("Rotate View");
    // The text plus the frame on both sides plus 6 pixels of air. With a frame of 1 pixel, a text
    // of 60 pixels needs 60 + 2 + 6 = 68, which exceeds a design width of 50, so the panel becomes
    // 68 wide. A text of 30 needs 38, and the panel may vary from 38 to 50.
    const int needed =
        panel->fontMetrics().horizontalAdvance(longest) + 2 * panel->frameWidth() + 6;
    const int width = std::max(kStatusWidths[k], needed);
    // Panel 1 gets equal minimum and maximum widths, so it keeps its size while the mouse mode
    // changes.
    panel->setMinimumWidth(k == 1 ? width : needed);
    panel->setMaximumWidth(width);
    // Entries may still be null, because createStatusBar calls this for each panel as it is made,
    // before the later ones exist.
    int least = 0;
    for (const QLabel* p : statusPanels_)
        if (p) least += p->minimumWidth() + 8;
    // With 17 panels the allowances add up to 17 * 8 + 24 = 160 pixels on top of the panels' own
    // minimums.
    setMinimumWidth(least + 24);
}

// Creates the dialogs and windows once, as children of the main window, so Qt deletes them with it
// and the commands only show them. The signals are connected after the objects on both ends exist.
void MainWindow::createDialogs() {
    // In the order the windows are created at start; the ones not listed here are added by
    // their own subsystems.
    Form2_ = new FrameSectionDialog(model_, settings_, prompts_, this);
    Form3_ = new MaterialDialog(model_, prompts_, this);
    Form4_ = new ViewOptionDialog(view_, this);
    Form5_ = new ShowLoadDialog(model_, view_, this);
    Form6_ = new ScriptWindow(model_, settings_, prompts_, this);
    Form7_ = new AnalysisSettingDialog(model_, settings_, prompts_, this);
    Form8_ = new RecorderSettingDialog(settings_, prompts_, this);
    Form9_ = new FramePropertiesDialog(model_, view_, this);
    Form10_ = new DeformationDialog(model_, settings_, view_, scriptFolder_, prompts_, this);
    Form11_ = new V14ConverterDialog(prompts_, this);
    // Gets the timer itself as well as the animation state, while the drawing at each tick stays
    // in animationTick.
    Form12_ =
        new AnimationDialog(model_, animation_, animationTimer_, scriptFolder_, prompts_, this);
    Form13_ = new ShellSectionDialog(model_, prompts_, this);
    Form14_ = new ImportDialog(model_, prompts_, this);
    curves_ = new CurvesWindow(model_, settings_, scriptFolder_, prompts_, this);
    force_ = new ForceWindow(model_, settings_, view_, forceChoices_, *surface_, scriptFolder_,
                             prompts_, this);
    // The program is passed as a function, not as a path, since the answer depends on the script
    // language in the settings and on what the user has located by the time it is asked for.
    suite_ = new SuiteWindow(
        model_, settings_, prompts_, [this] { return findScriptProgram(); }, this);
    ida_ = new IdaWindow(
        model_, settings_, idaChoices_, prompts_, [this] { return findScriptProgram(); }, this);
    // A period found by the IDA window goes through noteFirstPeriod, which hands it to the other
    // windows that use it.
    connect(ida_, &IdaWindow::periodFound, this, &MainWindow::noteFirstPeriod);
    // The Curves window is raised before it is told what to show, so that the results appear in a
    // visible window.
    connect(ida_, &IdaWindow::curvesRequested, this, [this](const QString& folder, int view) {
        showOrRaise(curves_);
        curves_->showIdaResults(folder, view);
    });
    momentCurvature_ = new MomentCurvatureWindow(
        model_, settings_, prompts_, [this] { return findScriptProgram(); }, this);
    connect(Form2_, &FrameSectionDialog::momentCurvatureRequested, momentCurvature_,
            &MomentCurvatureWindow::showSection);
    connect(suite_, &SuiteWindow::driftProfileRequested, this, [this](const QString& folder) {
        showOrRaise(curves_);
        curves_->showDriftProfile(folder);
    });
    // A dialog changes the state and then asks for a redraw by signal, so none of these needs to
    // know the drawing surface.
    connect(Form2_, &FrameSectionDialog::redrawRequested, this, &MainWindow::DRAW_STRU);
    connect(Form4_, &ViewOptionDialog::redrawRequested, this, &MainWindow::DRAW_STRU);
    connect(Form5_, &ShowLoadDialog::redrawRequested, this, &MainWindow::DRAW_STRU);
    connect(Form9_, &FramePropertiesDialog::redrawRequested, this, &MainWindow::DRAW_STRU);
    connect(Form10_, &DeformationDialog::redrawRequested, this, &MainWindow::DRAW_STRU);
    connect(force_, &ForceWindow::redrawRequested, this, &MainWindow::DRAW_STRU);
    // The Deformation window's OK must not read its own files back over the Force window's shape.
    connect(force_, &ForceWindow::shapeReplaced, Form10_, &DeformationDialog::forgetLoads);
    connect(Form6_, &ScriptWindow::scriptSaved, this,
            [this](const QString& path) { scriptFolder_.noteScript(path); });
    // A picked frame opens its properties; the view then redraws with the highlight.
    connect(surface_, &ModelViewWidget::framePicked, this, [this] { showOrRaise(Form9_); });
    // Nodes for the curves are clicked in the model view.
    connect(curves_, &CurvesWindow::nodePickRequested, this,
            [this] { surface_->setMouseMode(MOUSE_PICK_NODE); });
    // Completes the round trip begun above: the Curves window asks for a node, the surface enters
    // picking mode, and the picked node goes back to the Curves window.
    connect(surface_, &ModelViewWidget::nodePicked, curves_, &CurvesWindow::notePickedNode);
    // An import replaces the model and its choices, as opening a project does: ask first.
    Form14_->setMayReplaceModel(
        [this] { return mayDropChoices(QStringLiteral("importing another model")); });
    // Runs once the import has succeeded. The project path is cleared because the new model
    // belongs to no project file, and the choices are marked as saved last, after modelReplaced
    // has run.
    connect(Form14_, &ImportDialog::modelImported, this, [this] {
        modelFile_ = QFileInfo(Form14_->fileName()).absoluteFilePath();
        projectFile_.clear();
        recentFiles_.add(modelFile_);
        rememberFolder(QStringLiteral("model"), modelFile_);
        modelReplaced();
        markChoicesSaved();
    });
}

// --- state shown by the window -----------------------------------------------------------

QString MainWindow::statusText(int panel) const {
    return statusPanels_.at(size_t(panel))->text();
}

// A longer text may need more room than the old one, so the panel is fitted again.
void MainWindow::setStatusText(int panel, const QString& text) {
    statusPanels_.at(size_t(panel))->setText(text);
    fitStatusPanel(panel);
}

void MainWindow::UPDATE_STATUS() {
    // The order follows the captions Node, Frame, Shell, Solid, Mat, Fsec and Wsec.
    const int counts[] = {model_.NNODE(), model_.NFRAME(),   model_.NSHELL_TY1, model_.NSOLID(),
                          model_.NMAT(),  model_.NSECTION(), model_.NAREASEC()};
    // Count k goes to panel 3 + 2k, right of its caption: k = 2, the shells, goes to panel 7,
    // since "Shell" is panel 6.
    for (int k = 0; k < 7; ++k)
        setStatusText(3 + 2 * k, QString::number(counts[k]));
}

void MainWindow::DRAW_STRU() {
    surface_->redraw();
}

void MainWindow::ZOOM_ALL() {
    surface_->zoomAll();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window can receive several show events. Refreshing on a later one would reset the load
    // case and take away loads the user had chosen to see.
    if (shownOnce_) return;
    shownOnce_ = true;
    RefreshClick();
}

// Wheel turns that no child widget has taken arrive here and are passed to the model view, so
// zooming does not depend on the surface having received them itself.
void MainWindow::wheelEvent(QWheelEvent* event) {
    surface_->addWheelDelta(event->angleDelta().y());
    event->accept();
}

// --- commands ----------------------------------------------------------------------------

void MainWindow::ImportClick() {
    showOrRaise(Form14_);
}

void MainWindow::Sap2000V14Click() {
    showOrRaise(Form11_);
}

void MainWindow::FrameSectionClick() {
    showOrRaise(Form2_);
}

void MainWindow::MaterialClick() {
    showOrRaise(Form3_);
}

void MainWindow::ShellSectionClick() {
    showOrRaise(Form13_);
}

void MainWindow::ViewXYClick() {
    surface_->showPresetView(PresetView::XY);
}

void MainWindow::ViewXZClick() {
    surface_->showPresetView(PresetView::XZ);
}

void MainWindow::ViewYZClick() {
    surface_->showPresetView(PresetView::YZ);
}

void MainWindow::ZoomAllClick() {
    ZOOM_ALL();
}

void MainWindow::RotateViewClick() {
    // Only sets the mouse mode; the turning itself follows from dragging in the view.
    surface_->setMouseMode(MOUSE_ROTATE_ARMED);
}

void MainWindow::PanClick() {
    surface_->setMouseMode(MOUSE_PAN_ARMED);
}

// Load case 0 stands for no loads shown. It has to be set before the redraw to take effect in it.
void MainWindow::RefreshClick() {
    view_.SHOW_LOAD_CASE = 0;
    DRAW_STRU();
}

void MainWindow::ShowLoadClick() {
    showOrRaise(Form5_);
}

void MainWindow::ViewOptionClick() {
    showOrRaise(Form4_);
}

void MainWindow::SelectElementClick() {
    surface_->setMouseMode(MOUSE_SELECT);
}

void MainWindow::NoMouseActionClick() {
    surface_->setMouseMode(MOUSE_SPARE);
}

void MainWindow::AnalysisCaseClick() {
    showOrRaise(Form7_);
}

void MainWindow::RecorderSettingClick() {
    showOrRaise(Form8_);
}

void MainWindow::ScriptFileClick() {
    showOrRaise(Form6_);
}

// The script window is shown first, so that the user sees the script or any message that
// generating it brings up.
void MainWindow::GenerateScriptClick() {
    showOrRaise(Form6_);
    Form6_->generateClick();
}

void MainWindow::RunOpenSeesClick() {
    // The script saved last is the one usually run next.
    QString script = prompts_.openFileNameIn(this, QStringLiteral("Run OpenSEES"),
                                             QStringLiteral("OpenSees script (*.tcl *.py)"),
                                             lastFolder(QStringLiteral("script")));
    // An empty name means the file dialog was cancelled.
    if (script.isEmpty()) return;
    runOpenSees(script);
}

void MainWindow::SuiteClick() {
    showOrRaise(suite_);
}

void MainWindow::IdaClick() {
    showOrRaise(ida_);
}

// Anything not above zero, NaN included, is stored as 0, so the windows get either a positive
// period or 0: 0.8 stays 0.8, while -1 becomes 0.
void MainWindow::noteFirstPeriod(double seconds) {
    firstPeriod_ = seconds > 0 ? seconds : 0;
    ida_->setFirstPeriod(firstPeriod_);
    suite_->setFirstPeriod(firstPeriod_);
    Form7_->setFirstPeriod(firstPeriod_);
}

void MainWindow::ClearResultsClick() {
    // The animation would go on drawing the results just cleared.
    animationTimer_.stop();
    // The model's results go first, then the loads remembered by the Deformation dialog and the
    // force diagram kept in the view state. The redraw comes last, so that it shows none of them.
    CLEAR_RESULTS(model_);
    Form10_->forgetLoads();
    view_.FORCE_DIAGRAM.reset();
    DRAW_STRU();
}

void MainWindow::DeformationClick() {
    showOrRaise(Form10_);
}

void MainWindow::AnimationClick() {
    showOrRaise(Form12_);
}

void MainWindow::CurvesClick() {
    showOrRaise(curves_);
}

// Called by the timer. advanceAnimation moves the shared animation state on and returns the step
// to draw.
void MainWindow::animationTick() {
    const int step = advanceAnimation(animation_);
    surface_->showAnimationStep(animation_.history, step, animation_.ANIM_SCALE);
}

void MainWindow::ForceClick() {
    showOrRaise(force_);
}

void MainWindow::KavrinTutorialClick() {
    openHelpPage(QStringLiteral("tutorial.html"));
}

void MainWindow::AboutClick() {
    openHelpPage(QStringLiteral("about.html"));
}

// Tries the help folders in order and opens the first page that exists. The full list of tried
// paths is kept for the error message.
void MainWindow::openHelpPage(const QString& fileName) {
    QStringList lookedAt;
    for (const QString& folder : programFileFolders(programFolder(), QStringLiteral("help")))
        lookedAt.append(QDir::toNativeSeparators(QDir(folder).filePath(fileName)));
    const auto page = std::find_if(lookedAt.begin(), lookedAt.end(),
                                   [](const QString& path) { return QFileInfo::exists(path); });
    if (page == lookedAt.end()) {
        prompts_.showError(this, QStringLiteral("The help page %1 is missing (looked for %2).")
                                     .arg(fileName, lookedAt.join(QStringLiteral(" and "))));
        return;
    }
    // The paths were stored with the platform's own separators for display, so they are turned
    // back before the URL is made.
    if (!prompts_.openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(*page))))
        prompts_.showError(this, QStringLiteral("No web browser could open %1.").arg(*page));
}

// The folder serves the OpenSees search and the examples; the Python search does not use it.
void MainWindow::setProgramFolder(const QString& folder) {
    openSeesSearch_.programFolder = folder;
    Form14_->setExamplesFolder(programFileFolder(folder, QStringLiteral("examples")));
}

// --- running OpenSees --------------------------------------------------------------------

OpenSeesRunWindow* MainWindow::runOpenSees(const QString& script) {
    // A Python script runs in Python; the run window asks it first whether it has OpenSeesPy.
    const bool python = languageOfPath(script.toStdString()) == ScriptLanguage::Python;
    // Here the language comes from the file chosen, whereas findScriptProgram takes it from the
    // settings.
    const QString program = python ? findPython() : findOpenSees();
    // Nothing was found and the user located nothing, so no window is made and the caller gets a
    // null pointer.
    if (program.isEmpty()) return nullptr;
    scriptFolder_.noteScript(script);
    auto* run = new OpenSeesRunWindow(program, script, this);
    // runs_ holds guarded pointers, which turn null when a run window is deleted, so entries can
    // stay in the list.
    runs_.append(run);
    // A run whose window was closed is not forgotten: its end shows it again.
    connect(run, &OpenSeesRunWindow::finished, this, [this, run] {
        if (!run->isVisible()) showOrRaise(run);
    });
    // The signal comes while the object is being destroyed, so it is passed along to be left out
    // of the count.
    connect(run, &QObject::destroyed, this, [this](QObject* gone) { updateRunsAction(gone); });
    showOrRaise(run);
    updateRunsAction();
    // Started last, once the signals are connected, so that even a run that ends at once is
    // noticed.
    run->start();
    return run;
}

// Returns the program found, or lists the places searched and offers to locate it. The result is
// empty if the user declines or locates nothing usable, and callers take that as a reason to stop.
QString MainWindow::foundOrLocated(const OpenSeesLocation& location, OpenSeesSearch& search,
                                   const QString& what, const QString& notFound) {
    if (!location.program.isEmpty()) return location.program;
    QString text = notFound + QStringLiteral("\nNothing was started. Looked for:\n  ") +
                   location.lookedAt.join(QStringLiteral("\n  "));
    // Choice 0 is the one button offered; any other answer means the user does not want to locate
    // the program.
    if (prompts_.choose(this, QStringLiteral("Run OpenSEES"), text,
                        {QStringLiteral("Locate %1...").arg(what)}) != 0)
        return {};
    return locateProgram(search, what);
}

// Asks for a program file and keeps it in the given search, so later searches start from the
// user's choice. A cancelled dialog or an unsuitable file leaves the earlier choice in place.
QString MainWindow::locateProgram(OpenSeesSearch& search, const QString& what) {
    const QString program =
        prompts_.openFileName(this, QStringLiteral("Locate %1").arg(what), QString(), QString());
    if (program.isEmpty()) return {};
    QFileInfo chosen(program);
    // Both tests are needed, since a folder can also carry the executable permission.
    if (!chosen.isFile() || !chosen.isExecutable()) {
        prompts_.showError(this, QStringLiteral("%1 is not a program that can be started.")
                                     .arg(QDir::toNativeSeparators(program)));
        return {};
    }
    search.located = chosen.absoluteFilePath();
    return search.located;
}

QString MainWindow::findOpenSees() {
    return foundOrLocated(locateOpenSees(openSeesSearch_), openSeesSearch_,
                          QStringLiteral("OpenSees"),
                          QStringLiteral("OpenSees not found: install it or locate it."));
}

QString MainWindow::chooseOpenSees() {
    return locateProgram(openSeesSearch_, QStringLiteral("OpenSees"));
}

// The returned path is not needed here; the command's effect is the choice kept in
// openSeesSearch_.
void MainWindow::LocateOpenSeesClick() {
    chooseOpenSees();
}

QString MainWindow::findPython() {
    return foundOrLocated(locatePython(pythonSearch_), pythonSearch_, QStringLiteral("Python"),
                          QStringLiteral("Python not found: install Python 3 with OpenSeesPy "
                                         "(python3 -m pip install openseespy) or locate it."));
}

QString MainWindow::choosePython() {
    return locateProgram(pythonSearch_, QStringLiteral("Python"));
}

void MainWindow::LocatePythonClick() {
    choosePython();
}

// For Tcl this is just the OpenSees search. For Python, each candidate is checked, and the user
// may go on locating others until one passes or they give up: the first comes from findPython, the
// later ones from choosePython.
QString MainWindow::findScriptProgram() {
    if (scriptLanguageOf(settings_) != ScriptLanguage::Python) return findOpenSees();
    // The windows that run scripts of their own ask the Python before they write anything.
    for (QString program = findPython(); !program.isEmpty(); program = choosePython()) {
        // No value means the check passed; otherwise it holds the text of what is wrong, shown in
        // the question below.
        const std::optional<std::string> problem = checkPython(program);
        if (!problem) return program;
        const QString text = QString::fromStdString(*problem) +
                             QStringLiteral(".\nNothing was run: ") +
                             QString::fromLatin1(kPythonAdvice) +
                             QStringLiteral(", or locate another Python.");
        if (prompts_.choose(this, QStringLiteral("Run OpenSEES"), text,
                            {QStringLiteral("Locate Python...")}) != 0)
            return {};
    }
    // Reached when the search or the file dialog came back empty, which ends the loop.
    return {};
}

void MainWindow::ShowOpenSeesRunsClick() {
    for (OpenSeesRunWindow* run : openSeesRuns())
        showOrRaise(run);
}

// Enables the command while at least one run window exists, other than the one being destroyed.
// With two windows and one going, it stays enabled; when the last goes, it is disabled.
void MainWindow::updateRunsAction(const QObject* gone) {
    bool any = false;
    for (const QPointer<OpenSeesRunWindow>& run : runs_)
        any = any || (run && run != gone);
    action(QStringLiteral("ShowOpenSeesRuns"))->setEnabled(any);
}

// Gives the run windows that still exist, in the order they were started. Runs that have ended
// count too as long as their window exists, and the null entries of deleted windows are skipped.
QList<OpenSeesRunWindow*> MainWindow::openSeesRuns() const {
    QList<OpenSeesRunWindow*> runs;
    for (const QPointer<OpenSeesRunWindow>& run : runs_)
        if (run) runs.append(run);
    return runs;
}

}  // namespace kavrin
