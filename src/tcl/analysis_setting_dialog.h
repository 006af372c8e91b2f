// The Analysis Setting window (TForm7): analysis type, load cases, step counts, nonlinear
// options, modes, plate fibres, masses, shell element, the damping and the ground motion of a
// time history, and the script's significant digits. Loads on show, stores on "OK".
#pragma once

#include "model/model.h"
#include "model/settings.h"

#include <QDialog>

class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavrin {

class Prompts;
class SpectrumView;

class AnalysisSettingDialog : public QDialog {
    Q_OBJECT

public:
    AnalysisSettingDialog(const Model& model, Settings& settings, Prompts& prompts,
                          QWidget* parent = nullptr);

    // Fills the controls: the case lists from the model's load cases, then every setting the
    // window shows ("Modal Number" and "Shell Element" too, so that an OK never writes back a
    // value a project or kavrin-cli changed since).
    void load(const Model& model, const Settings& settings);

    // Writes the controls into SETTINGS, in the window's fixed order, once every field has been
    // read and checked. Throws FormatError or CommandError naming the field ("Control Node: '1OO'
    // is not a valid integer value", "Modal Number: must be from 1 to 100000, not -5") for a
    // field that is not a number or lies outside the setting's range, CommandError for settings
    // that contradict each other (settingsConflict()) or cannot push the model
    // (analysisProblem(): "Control node 7 is not a node of the model (it has 6 nodes)"), the
    // field it is about then holding the focus: SETTINGS is then unchanged.
    void store(Settings& settings) const;

    // "OK": stores and hides the window; on a bad number shows the message and stays open.
    bool okClick();

    // Ground motion "Browse...": a record file chosen by the user; its time step and length are
    // then taken from an .AT2 header (0 in the fields). False when cancelled.
    bool chooseRecord();
    // Draws the record the record field names and its spectrum, or says why it cannot.
    void showRecord();
    // T1 of the model (0: not known), marked on the record's spectrum.
    void setFirstPeriod(double seconds);

    QComboBox *analysisTypeList, *loadCaseList, *loadVectorList, *shellElementList;
    QLineEdit *loadStepsEdit, *loadFactorEdit, *controlNodeEdit, *controlDispEdit, *controlDofEdit,
        *analysisStepsEdit, *integrationPointsEdit, *rebarMaterialEdit, *modesEdit;
    QCheckBox *ndMaterialBox, *aggregatorBox, *massBox;
    QPushButton* okButton;
    QPushButton* cancelButton;  // hides the window and stores nothing
    // The ground-motion record of a time history (GM_FILE, GM_DT, GM_NSTEP, GM_FACTOR, GM_DIR).
    QLineEdit *recordEdit, *recordDtEdit, *recordStepsEdit, *recordFactorEdit;
    QComboBox* recordDirectionBox;
    // The damping of a time history (DAMP_TYPE, DAMP_RATIO, DAMP_MODE_I, DAMP_MODE_J,
    // DAMP_STIFFNESS, DAMP_MODES): the Rayleigh fields are enabled for Rayleigh damping, the
    // count of damped modes for modal damping.
    QComboBox *dampingTypeBox, *dampingStiffnessBox;
    QLineEdit *dampingRatioEdit, *dampingModeIEdit, *dampingModeJEdit, *dampingModesEdit;
    QLineEdit* digitsEdit;  // NUM_DIGITS
    QPushButton* recordButton;
    QLabel* recordNote;  // what the record holds and what the factor does
    QChartView* recordChart;
    // The record as the script applies it (its values times Factor, in g of the model) in
    // response spectra, beside its history.
    SpectrumView* recordSpectrum;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enableDampingFields();
    // The control that holds setting NAME, if the window has one.
    QWidget* controlOf(const std::string& name) const;

    const Model& model_;
    Settings& settings_;
    Prompts& prompts_;
};

}  // namespace kavrin
