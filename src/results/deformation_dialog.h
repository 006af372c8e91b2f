// The Deformation Shape window (TForm10, Post > Deformation): reads node displacements, section
// deformations or a mode shape of an OpenSees run back into the model; OK sets the magnification
// and the colour range of the section state circles and redraws the main view. The fields keep
// what the user typed between uses; the file dialogs open in the folder of the last script that
// was run or saved.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "ui/script_folder.h"
#include "view/view_state.h"

#include <QDialog>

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

    // "Load Node Deform Data": the displacements of step "Load Step". False when cancelled or
    // failed (the error is shown).
    bool Button1Click();
    // "Load Sec Deform Data": the "Deformation" quantity of step "Load Step" at both ends of every
    // frame; "Max Value" and "Min Value" then show the range of the loaded values.
    bool Button4Click();
    // "Load Model Shape": the shape of mode "Mode Num" (several files) or of the picked file.
    bool Button5Click();
    // "OK": SECDEF_MAX, SECDEF_MIN, DEFORM_SCALE from the fields, in this order; redraw; close.
    bool Button2Click();
    // "Cancel": closes the window.
    void Button3Click() { hide(); }

    // The load step of the last load ("Load Step").
    int RESULT_STEP = 0;

    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QComboBox *ComboBox1, *ComboBox2;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QLabel* Image1;

signals:
    // OK changed what the main view shows.
    void redrawRequested();

private:
    QString askForFile(const QString& caption);
    // RESULT_STEP from "Load Step"; false (the error shown) unless it is a step number.
    bool takeResultStep();

    Model& model_;
    const Settings& settings_;
    ViewState& view_;
    const ScriptFolder& scriptFolder_;
    Prompts& prompts_;
};

}  // namespace kavrin
