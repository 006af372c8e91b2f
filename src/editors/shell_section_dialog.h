// The shell section window (TForm13, "Shell Section", Define > Shell Section): shows each shell
// section (name, thickness and material read-only, as the model file gives them) and sets its
// shell element formulation (NON_TY): "Apply" stores it, "OK" stores it and closes, "Close" and
// another row ask first about a formulation chosen and not stored. Created once, modeless,
// reloaded on every show.
#pragma once

#include "model/model.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavrin {

class Prompts;

class ShellSectionDialog : public QDialog {
    Q_OBJECT

public:
    ShellSectionDialog(Model& model, Prompts& prompts, QWidget* parent = nullptr);

    // Fills the list with the shell section names (a slot without a section shows an empty
    // name) and shows the first section, if any.
    void FormShow();
    // Shows the shell section of the selected row.
    void sectionListClick();
    // "Apply": NON_TY of the selected section := the chosen formulation. Nothing else is stored.
    void applyClick();
    // "OK": as "Apply", then hides the window.
    void okClick();
    // "Close" (and the close box, Escape): hides the window, asking first about a formulation
    // chosen and not stored. False when the window stays.
    bool closeClick();
    // Whether the chosen formulation differs from the selected section's.
    bool hasPendingChanges() const;

    // Number of the shell section of the selected row, 0 when no row holds one.
    int selectedSection() const;

    QListWidget* sectionList;
    QLineEdit* nameEdit;           // Shell Sec Name
    QLineEdit* thicknessEdit;      // Shell Thickness
    QLineEdit* materialEdit;       // Sec Material
    QComboBox* nonlinearTypeList;  // Shell Nonlinear Type
    QPushButton* okButton;
    QPushButton* applyButton;  // Apply
    QPushButton* closeButton;  // Close

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool settlePendingChanges();
    // Stores the chosen formulation into shell section K.
    void store(int k);

    Model& model_;
    Prompts& prompts_;
    int loadedSection_ = 0;  // the section whose formulation the list shows
};

}  // namespace kavrin
