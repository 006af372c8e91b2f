// The Recorder Setting window (TForm8): which recorders the script writes and how node
// displacements are grouped into files. Loads on show, stores on "OK".
#pragma once

#include "model/settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kavrin {

class Prompts;

class RecorderSettingDialog : public QDialog {
    Q_OBJECT

public:
    RecorderSettingDialog(Settings& settings, Prompts& prompts, QWidget* parent = nullptr);

    void load(const Settings& settings);
    // The five flags in the order of the boxes, then the file mode.
    void store(Settings& settings) const;
    // "OK": stores and hides the window.
    bool okClick();

    QCheckBox *nodeDisplacementBox, *elementForceBox, *sectionDeformationBox, *sectionStressBox,
        *modeShapeBox;
    QComboBox* fileLayoutList;
    QPushButton* okButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Settings& settings_;
    Prompts& prompts_;
};

}  // namespace kavrin
