// The Force window (Post > Force): draws a component of the frames' end forces, read from the
// element force files of a results folder ("ele%d.out", recorded with "Element Force of All
// Frames"), as a diagram on the model view; the diagram stays with the view through pan, zoom and
// rotate until Clear, Clear Results or another model. The controls load from the choices on show
// (the results folder, at first, being that of the last script run or saved) and OK stores them
// once the diagram is drawn; a load that fails changes neither the choices nor the diagram. A
// deformed shape on show is replaced by that of the same results and step (or, without one, by
// the undeformed model), so that the diagram lies on the members its forces belong to.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "results/force_diagram.h"
#include "ui/script_folder.h"
#include "view/view_state.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavrin {

class Prompts;

class ForceWindow : public QDialog {
    Q_OBJECT

public:
    // SURFACE is the model view, whose size the diagram is fitted to.
    ForceWindow(Model& model, const Settings& settings, ViewState& view, ForceChoices& choices,
                const QWidget& surface, const ScriptFolder& scriptFolder, Prompts& prompts,
                QWidget* parent = nullptr);

    // Loads the controls from the choices and the model's sections.
    void FormShow();

    // "Folder...": any file of a run's results; the window takes its folder. False when
    // cancelled.
    bool chooseFolder();

    // "OK": reads the end forces of the step and shows the diagram of the controls' choices,
    // which become the choices. False when it failed (the error is shown; nothing changed).
    bool OKClick();
    // "Clear": takes the diagram off the view.
    void ClearClick();

    QLineEdit *folderEdit, *stepEdit, *scaleEdit;
    QComboBox *componentBox, *framesBox, *sectionBox;
    QLabel *pickedLabel, *stepLabel;
    QPushButton *folderButton, *okButton, *clearButton, *closeButton;

signals:
    // What the main view shows changed.
    void redrawRequested();
    // OK replaced the node displacements on show (those of the same results and step, or none).
    void shapeReplaced();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The choices of the controls. Throws FormatError for a step or scale that is no number.
    ForceChoices choicesOfControls() const;
    void enableControls();
    // When a deformed shape is on show, loads that of FOLDER's step STEP in its place, or the
    // undeformed model when FOLDER holds none. Says which, for the step label.
    QString showShapeOf(const std::string& folder, int step);

    Model& model_;
    const Settings& settings_;
    ViewState& view_;
    ForceChoices& choices_;
    const QWidget& surface_;
    const ScriptFolder& scriptFolder_;
    Prompts& prompts_;
    QString folder_;
};

}  // namespace kavrin
