// The main window (TForm1): menus, toolbar, the drawing surface and the status bar. It owns the
// model, the settings and every dialog, and routes each command to the window or operation that
// does the work.
#pragma once

#include "desktop/initialize.h"
#include "desktop/recent_files.h"
#include "ida/ida_choices.h"
#include "model/model.h"
#include "model/settings.h"
#include "results/animation.h"
#include "results/force_diagram.h"
#include "run/opensees_run.h"
#include "ui/script_folder.h"
#include "view/view_state.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <array>

class QAction;
class QMenu;
class QLabel;
class QToolBar;

namespace kavrin {

class AnalysisSettingDialog;
class AnimationDialog;
class CurvesWindow;
class DeformationDialog;
class ForceWindow;
class FramePropertiesDialog;
class FrameSectionDialog;
class IdaWindow;
class ImportDialog;
class MaterialDialog;
class ModelViewWidget;
class Prompts;
class RecorderSettingDialog;
class ScriptWindow;
class ShellSectionDialog;
class ShowLoadDialog;
class SuiteWindow;
class MomentCurvatureWindow;
class V14ConverterDialog;
class ViewOptionDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // PROMPTS answers the file dialogs and shows the messages of every window.
    explicit MainWindow(Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    static constexpr int kStatusPanels = 17;

    Model& model() { return model_; }
    Settings& settings() { return settings_; }
    ViewState& viewState() { return view_; }
    AnimationState& animationState() { return animation_; }
    // The folder of the last script that was run or saved, where the result windows look first.
    const ScriptFolder& scriptFolder() const { return scriptFolder_; }
    Prompts& prompts() { return prompts_; }

    // The action of a command of the command table, by name ("Import", "Force"...).
    QAction* action(const QString& name) const { return actions_.value(name); }
    QToolBar* toolBar() const { return toolBar_; }
    // The animation's 10 ms timer, stopped until an animation plays.
    QTimer& animationTimer() { return animationTimer_; }
    ModelViewWidget* drawingSurface() const { return surface_; }

    QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);

    // Writes the model's counts into the status bar.
    void UPDATE_STATUS();
    // Redraws the model view.
    void DRAW_STRU();
    // Fits the view to the model and redraws.
    void ZOOM_ALL();

    ImportDialog* importDialog() const { return Form14_; }
    FrameSectionDialog* frameSectionDialog() const { return Form2_; }
    MaterialDialog* materialDialog() const { return Form3_; }
    ShellSectionDialog* shellSectionDialog() const { return Form13_; }
    ViewOptionDialog* viewOptionDialog() const { return Form4_; }
    ShowLoadDialog* showLoadDialog() const { return Form5_; }
    FramePropertiesDialog* framePropertiesDialog() const { return Form9_; }
    DeformationDialog* deformationDialog() const { return Form10_; }
    ScriptWindow* scriptWindow() const { return Form6_; }
    AnalysisSettingDialog* analysisSettingDialog() const { return Form7_; }
    RecorderSettingDialog* recorderSettingDialog() const { return Form8_; }
    V14ConverterDialog* converterDialog() const { return Form11_; }
    AnimationDialog* animationDialog() const { return Form12_; }
    CurvesWindow* curvesWindow() const { return curves_; }
    ForceWindow* forceWindow() const { return force_; }
    // The Force window's choices, kept in projects.
    ForceChoices& forceChoices() { return forceChoices_; }
    SuiteWindow* suiteWindow() const { return suite_; }
    IdaWindow* idaWindow() const { return ida_; }
    // The IDA window's choices, kept in projects.
    IdaChoices& idaChoices() { return idaChoices_; }
    // T1 of the model, as an IDA's modal run found it since the model was opened; 0 unknown.
    double firstPeriod() const { return firstPeriod_; }
    MomentCurvatureWindow* momentCurvatureWindow() const { return momentCurvature_; }

    // Where the program looks for OpenSees, its help pages and its examples (ui/program_files.h):
    // its own folder unless told otherwise.
    QString programFolder() const { return openSeesSearch_.programFolder; }
    void setProgramFolder(const QString& folder);
    // The PATH OpenSees and Python are looked for in.
    void setOpenSeesSearchPath(const QString& path) {
        openSeesSearch_.path = pythonSearch_.path = path;
    }
    // The OpenSees runs whose windows are still open or that still run.
    QList<OpenSeesRunWindow*> openSeesRuns() const;

    // Command handlers, one per row of the command table.
    void ImportClick();            // File > Import Sap2000 txt file
    void OpenProjectClick();       // File > Open Project...
    void SaveProjectClick();       // File > Save Project
    void SaveProjectAsClick();     // File > Save Project As...
    void ExitClick();              // File > Exit
    void GenerateScriptClick();    // Gen_tcl > Generate Script
    void Sap2000V14Click();        // File > Sap2000V14 to Sap2000 v6 (s2k)
    void FrameSectionClick();      // Define > Frame Section
    void MaterialClick();          // Define > Material
    void ShellSectionClick();      // Define > Shell Section
    void ViewXYClick();            // View > XY View
    void ViewXZClick();            // View > XZ View
    void ViewYZClick();            // View > YZ View
    void ZoomAllClick();           // View > Zoom All
    void RotateViewClick();        // View > Rotate View
    void PanClick();               // View > Pan
    void RefreshClick();           // View > Refresh
    void ShowLoadClick();          // View > Show Load
    void ViewOptionClick();        // View > View Option
    void SelectElementClick();     // select element
    void NoMouseActionClick();     // spare mouse mode
    void AnalysisCaseClick();      // Define > Analysis Case
    void RecorderSettingClick();   // Define > Recorder Setting
    void ScriptFileClick();        // Gen_tcl > OpenSEES tcl File
    void RunOpenSeesClick();       // Gen_tcl > Run OpenSEES
    void ShowOpenSeesRunsClick();  // Gen_tcl > Show OpenSees Runs
    void LocateOpenSeesClick();    // Gen_tcl > Locate OpenSees...
    void LocatePythonClick();      // Gen_tcl > Locate Python...
    void SuiteClick();             // Gen_tcl > Run Suite
    void IdaClick();               // Gen_tcl > Run IDA
    void ClearResultsClick();      // clear results
    void DeformationClick();       // Post > Deformation
    void AnimationClick();         // Post > Animation
    void CurvesClick();            // Post > Curves
    void ForceClick();             // Post > Force
    void KavrinTutorialClick();    // Help > Kavrin Tutorial
    void AboutClick();             // Help > About
    void animationTick();          // a tick of the animation timer: the next animation step

    // kavrin FILE: opens a project (.kavrin) or imports a model. True on success.
    bool openFile(const QString& path);
    // Opens the project PATH: imports its model and applies its choices, telling what could not
    // be applied. On an error nothing changes. True on success.
    bool openProjectFile(const QString& path);
    // Saves the choices as the project PATH. True on success.
    bool saveProjectFile(const QString& path);
    // The model file and the project file of what is open; empty when none.
    const QString& modelFile() const { return modelFile_; }
    const QString& projectFile() const { return projectFile_; }
    // Whether choices were made since the model was opened or the project saved.
    bool hasUnsavedChoices() const;
    // Shows the project's or model's name in the title, with "*" for unsaved choices.
    void updateTitle();
    QMenu* recentMenu() const { return recentMenu_; }
    // Fills File > Recent from the list of recent files.
    void fillRecentMenu();
    // Chooses the entry for FILE of File > Recent.
    void openRecent(const QString& file);

    // Starts OpenSees on SCRIPT. Tells the user where it looked when OpenSees is not found,
    // offering to locate it. Returns the run's window, or nullptr when nothing started. A run
    // whose window was closed shows it again when it ends.
    OpenSeesRunWindow* runOpenSees(const QString& script);
    // The OpenSees program, found as Run OpenSEES finds it (asking the user to locate it when it
    // is nowhere); empty when the user gave up.
    QString findOpenSees();
    // Asks for the OpenSees program the runs start from now on; empty when cancelled or when
    // the file chosen cannot be started (the user is told).
    QString chooseOpenSees();
    // The same for the Python that runs Python scripts: located earlier, else python3 or python
    // on the PATH (the run window then asks it whether it has OpenSeesPy).
    QString findPython();
    QString choosePython();
    // The program of the script language chosen (SCRIPT_LANGUAGE), for the Suite and
    // Moment-Curvature windows: OpenSees, or a Python that has said it has OpenSeesPy (the user
    // is told what is wrong with one that has not, and may locate another); empty when none.
    QString findScriptProgram();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Keeps the title's "*" up to date after every click and key press.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Wheel turns anywhere on the window zoom the model view.
    void wheelEvent(QWheelEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createDrawingSurface();
    void createStatusBar();
    // Sizes status panel K to its text and the window to what the panels need.
    void fitStatusPanel(int k);
    void createDialogs();
    void openHelpPage(const QString& fileName);
    // What follows a new model: the status bar, the drawing, the editors and the script window.
    void modelReplaced();
    // Notes the choices as saved, now.
    void markChoicesSaved();
    // Enables Show OpenSees Runs while a run's window is held (GONE is one being destroyed).
    void updateRunsAction(const QObject* gone = nullptr);
    // The program of LOCATION, else (telling the user NOT_FOUND and where it looked) the one
    // the user locates for SEARCH; WHAT names it ("OpenSees", "Python"). Empty when none.
    QString foundOrLocated(const OpenSeesLocation& location, OpenSeesSearch& search,
                           const QString& what, const QString& notFound);
    // Asks for the program WHAT that SEARCH finds from now on; empty when cancelled or when the
    // file chosen cannot be started (the user is told).
    QString locateProgram(OpenSeesSearch& search, const QString& what);
    // Asks whether unsaved choices may be dropped (or saves them); true to go on.
    bool mayDropChoices(const QString& action);
    // Notes T1 of the model (0: unknown) for the windows that mark it on spectra.
    void noteFirstPeriod(double seconds);
    std::string choicesText() const;

    Prompts& prompts_;
    Model model_;
    Settings settings_;
    ViewState view_;
    AnimationState animation_;
    ForceChoices forceChoices_;
    IdaChoices idaChoices_;
    double firstPeriod_ = 0;
    ScriptFolder scriptFolder_;
    OpenSeesSearch openSeesSearch_;
    OpenSeesSearch pythonSearch_;  // its program folder is not looked in
    bool shownOnce_ = false;
    QString modelFile_, projectFile_;
    std::string savedChoices_;
    bool titleUpdatePending_ = false;
    RecentFiles recentFiles_;
    QMenu* recentMenu_ = nullptr;
    QTimer animationTimer_;

    QMap<QString, QAction*> actions_;
    QToolBar* toolBar_ = nullptr;
    ModelViewWidget* surface_ = nullptr;
    std::array<QLabel*, kStatusPanels> statusPanels_{};
    QList<QPointer<OpenSeesRunWindow>> runs_;

    FrameSectionDialog* Form2_ = nullptr;
    MaterialDialog* Form3_ = nullptr;
    ViewOptionDialog* Form4_ = nullptr;
    ShowLoadDialog* Form5_ = nullptr;
    ScriptWindow* Form6_ = nullptr;
    AnalysisSettingDialog* Form7_ = nullptr;
    RecorderSettingDialog* Form8_ = nullptr;
    FramePropertiesDialog* Form9_ = nullptr;
    DeformationDialog* Form10_ = nullptr;
    V14ConverterDialog* Form11_ = nullptr;
    AnimationDialog* Form12_ = nullptr;
    ShellSectionDialog* Form13_ = nullptr;
    ImportDialog* Form14_ = nullptr;
    CurvesWindow* curves_ = nullptr;
    ForceWindow* force_ = nullptr;
    SuiteWindow* suite_ = nullptr;
    IdaWindow* ida_ = nullptr;
    MomentCurvatureWindow* momentCurvature_ = nullptr;
};

}  // namespace kavrin
