// The Deformation Shape window (TForm10, Post > Deformation): reads node displacements, section
// deformations or a mode shape of an OpenSees run back into the model; OK sets the magnification
// and the colour range of the section state circles and redraws the main view, reading the step
// or mode the fields name again from the files loaded last when it is not the one on show. The
// fields keep what the user typed between uses, unless the magnification or the colour range
// were changed elsewhere (a project opened): then they show the values in force. The file
// dialogs open in the folder of the last script that was run or saved.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "results/recorder_file.h"
#include "ui/script_folder.h"
#include "view/view_state.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavrin {

class Prompts;

class DeformationDialog : public QDialog {
    Q_OBJECT

public:
    DeformationDialog(Model& model, const Settings& settings, ViewState& view,
                      const ScriptFolder& scriptFolder, Prompts& prompts,
                      QWidget* parent = nullptr);

    // "Load Node Deform Data": the displacements of step "Load Step" (the last step of the files
    // when it is empty); the window then shows how many steps the files hold. False when
    // cancelled or failed (the error is shown).
    bool loadNodeClick();
    // "Load Sec Deform Data": the "Deformation" quantity of step "Load Step" (the last when
    // empty) at both ends of every frame; "Max Value" and "Min Value" then show the range of the
    // loaded values.
    bool loadSectionClick();
    // "Load Model Shape": the shape of mode "Mode Num" (several files) or of the picked file.
    bool loadModeShapeClick();
    // "OK": SECDEF_MAX, SECDEF_MIN, DEFORM_SCALE from the fields; the step of "Load Step" (or
    // the mode of "Mode Num") read again from the files loaded last when another one is on show;
    // redraw; close. A field that is not a number or a file that cannot be read stops OK: the
    // error is shown, the magnification and the range stay as they were, the window stays open.
    bool okClick();
    // "Cancel": closes the window.
    void cancelClick() { hide(); }

    // The load step of the last load ("Load Step").
    int RESULT_STEP = 0;
    // The steps the files of the last load hold; 0 before a load.
    long long loadedSteps() const { return loadedSteps_; }

    // Fills "Scaling Factor", "Max Value" and "Min Value" with the values in force when they
    // were changed since the window last showed or applied them.
    void showValuesInForce();
    // The model was replaced or its results cleared: OK reads nothing again until the next load.
    void forgetLoads();

    QPushButton *loadNodeButton, *okButton, *cancelButton, *loadSectionButton, *loadModeShapeButton;
    QComboBox *deformationList, *fileLayoutList;
    QLineEdit *scaleEdit, *stepEdit, *maxValueEdit, *minValueEdit, *modeEdit;
    QLabel* legendImage;
    QLabel* stepsLabel;  // how many steps the files of the last load hold

signals:
    // OK changed what the main view shows.
    void redrawRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString askForFile(const QString& caption);
    // The step "Load Step" names, nothing for the last one (it is empty); RESULT_STEP takes a step
    // named. False (the error shown) unless it is empty or a step number.
    bool takeResultStep(std::optional<int>& step);
    // Notes that a load read step STEP of files of STEPS steps.
    void noteLoaded(int step, long long steps);
    // Reads again what OK must show and was not loaded for the fields as they stand.
    void reloadForOk(int step, int mode, int quantity);
    void noteValuesShown();

    // What was loaded last, so that OK can read another step or mode of the same files.
    struct NodeLoad {
        bool modeShape = false;
        std::string chosen;
        ResultFileLayout layout = ResultFileLayout::SeveralFiles;
        int stepOrMode = 0;
    };
    struct SectionLoad {
        std::string chosen;
        int quantity = 0;
        int step = 0;
    };
    std::optional<NodeLoad> nodeLoad_;
    std::optional<SectionLoad> sectionLoad_;
    // DEFORM_SCALE, SECDEF_MAX, SECDEF_MIN as the fields last showed or applied them.
    double shownScale_ = 0, shownMax_ = 0, shownMin_ = 0;
    long long loadedSteps_ = 0;

    Model& model_;
    const Settings& settings_;
    ViewState& view_;
    const ScriptFolder& scriptFolder_;
    Prompts& prompts_;
};

}  // namespace kavrin
