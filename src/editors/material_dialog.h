// The material window (TForm3, "Material Data", Define > Material): shows each material's name,
// model and elastic constants, read-only: it stores nothing. Created once, modeless, reloaded on
// every show.
#pragma once

#include "model/model.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavrin {

class MaterialDialog : public QDialog {
    Q_OBJECT

public:
    explicit MaterialDialog(const Model& model, QWidget* parent = nullptr);

    // Fills the list with the material names and shows the first material, if any.
    void FormShow();
    // Shows the material of the selected row.
    void ListBox1Click();
    // "Close": hides the window; what was typed is discarded.
    void Button2Click();

    QListWidget* ListBox1;
    QLineEdit* Edit1;      // Name
    QComboBox* ComboBox1;  // Type
    QLineEdit* Edit9;      // Elastic Modulus
    QLineEdit* Edit2;      // Shear Modulus
    QLineEdit* Edit3;      // Posson's Ratio
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Model& model_;
};

}  // namespace kavrin
