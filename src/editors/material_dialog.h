// The material window (TForm3, "Material Data", Define > Material): shows each material's name
// and elastic constants (read-only: they come from the model file) and lets the engineer choose
// its model ("Type") and the parameters of the nonlinear models in the "Nonlinear Material
// Setting" frame, beside a chart of the stress-strain curve of the values typed. "OK" stores
// the type and the parameters (all or nothing) and closes, "Apply" stores them; "Close", the
// close box and another row ask first what to do with values typed and not stored. Created once,
// modeless, reloaded on every show.
#pragma once

#include "editors/material_form.h"
#include "model/model.h"

#include <QDialog>
#include <QImage>

#include <map>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavrin {

class Prompts;

class MaterialDialog : public QDialog {
    Q_OBJECT

public:
    MaterialDialog(Model& model, Prompts& prompts, QWidget* parent = nullptr);

    // Fills the list with the material names and shows the first material, if any.
    void FormShow();
    // Shows the material of the selected row; values typed and not stored are discarded.
    void materialListClick();
    // Whether the type or a parameter shown differs from the material's.
    bool hasPendingChanges() const;
    // A type chosen: the frame shows that model's parameters, the chart its curve.
    void typeListChange();
    // "Apply": stores the type and the parameters into the selected material. A field that is
    // not a number or values that make no sense show the message and store nothing. False when
    // nothing was stored.
    bool applyClick();
    // "OK": as "Apply", then hides the window when something was stored.
    void okClick();
    // "Close" and the close box: asks whether the changes are to be applied, discarded or kept
    // (the window stays), then hides the window. False when it stays.
    bool closeClick();

    // The parameter field of NAME ("Fy"), and whether it is shown for the chosen type.
    QLineEdit* parameterEdit(const std::string& name) const;
    bool parameterShown(const std::string& name) const;
    // The frame's fields as "OK" would read them, and the material the chart draws (or why
    // there is none: the values would be refused).
    NonlinearMaterialForm formFromControls() const;
    ChartMaterial chartMaterial() const;
    const QImage& chart() const { return chart_; }

    QListWidget* materialList;
    QLineEdit* nameEdit;            // Name
    QComboBox* typeList;            // Type
    QLineEdit* elasticModulusEdit;  // Elastic Modulus (read-only)
    QLineEdit* shearModulusEdit;    // Shear Modulus (read-only)
    QLineEdit* poissonRatioEdit;    // Poisson's Ratio (read-only)
    QLabel* stressUnitLabel;  // the note on the stress unit, when the file names no force unit
    QLabel* curveNote;     // why the chart holds no curve
    QLabel* curvePicture;  // the chart
    QPushButton *okButton, *applyButton, *closeButton;  // OK, Apply, Close

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    int selectedMaterial() const;
    bool settlePendingChanges();
    // Stores the fields into material M; false (after the message) when they are refused.
    bool store(int m);
    void showParameters();
    void drawChart();

    Model& model_;
    Prompts& prompts_;
    std::map<std::string, std::pair<QLabel*, QLineEdit*>> parameters_;
    QLabel *elasticLabel_, *shearLabel_;
    QImage chart_;
    // The material shown and its fields as loaded, to tell what was typed since.
    int loadedMaterial_ = 0;
    NonlinearMaterialForm loaded_;
};

}  // namespace kavrin
