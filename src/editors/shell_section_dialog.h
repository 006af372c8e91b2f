// The shell section window (TForm13, "Shell Section", Define > Shell Section): shows each shell
// section (name, thickness and material read-only, as the model file gives them) and sets its
// shell element formulation (NON_TY) with "Modify". Created once, modeless, reloaded on every
// show.
#pragma once

#include "model/model.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavrin {

class ShellSectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit ShellSectionDialog(Model& model, QWidget* parent = nullptr);

    // Fills the list with the shell section names (a slot without a section shows an empty
    // name) and shows the first section, if any.
    void FormShow();
    // Shows the shell section of the selected row.
    void ListBox1Click();
    // "Modify": NON_TY of the selected section := the chosen formulation. Nothing else is stored.
    void Button2Click();
    // "Close": hides the window.
    void Button1Click();

    // Number of the shell section of the selected row, 0 when no row holds one.
    int selectedSection() const;

    QListWidget* ListBox1;
    QLineEdit* Edit1;      // Shell Sec Name
    QLineEdit* Edit2;      // Shell Thickness
    QLineEdit* Edit3;      // Sec Material
    QComboBox* ComboBox1;  // Shell Nonlinear Type
    QPushButton* Button2;  // Modify
    QPushButton* Button1;  // Close

protected:
    void showEvent(QShowEvent* event) override;

private:
    Model& model_;
};

}  // namespace kavrin
