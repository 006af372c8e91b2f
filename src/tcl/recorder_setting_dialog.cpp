/*
 * Lets the user choose which recorders the script gets and how node displacement files are split,
 * working directly on a Settings object held by reference. Each time the program shows the window,
 * the widgets are filled from the settings; edits then live in the widgets alone until OK writes
 * them back. Closing without OK therefore leaves the settings as they were, and the next show
 * discards the edits.
 */
#include "tcl/recorder_setting_dialog.h"

#include "ui/window_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kavrin {

// Keeps references to settings and prompts, so both must outlive the window. The widgets don't
// reflect the settings until load() runs.
RecorderSettingDialog::RecorderSettingDialog(Settings& settings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), settings_(settings), prompts_(prompts) {
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Recorder Setting"));

    auto* group = new QGroupBox(QStringLiteral("Output(Recorder Setting)"), this);
    auto* boxes = new QVBoxLayout(group);
    auto check = [&](const char* name, const char* caption) {
        auto* box = new QCheckBox(QLatin1String(caption), group);
        box->setObjectName(QLatin1String(name));
        boxes->addWidget(box);
        return box;
    };
    nodeDisplacementBox = check("nodeDisplacementBox", "Displacement of All Nodes");
    elementForceBox = check("elementForceBox", "Element Force of All Frames");
    sectionDeformationBox =
        check("sectionDeformationBox", "Force/Disp Beam Column Section Deformation");
    sectionStressBox = check("sectionStressBox", "Force/Disp Beam Column Section  Stress-Strain");
    modeShapeBox = check("modeShapeBox", "Modal Shape");

    auto* formatLabel = new QLabel(QStringLiteral("Data Output Format"), this);
    fileLayoutList = new QComboBox(this);
    fileLayoutList->setObjectName(QStringLiteral("fileLayoutList"));
    // The position in this list is the stored REC_FILE_MODE: 0 writes one node displacement file
    // per group, 1 a single file. Reordering the items would change what saved settings mean.
    fileLayoutList->addItems(
        {QStringLiteral("Separate With 100 Elements"), QStringLiteral("Export With Single File")});
    fileLayoutList->setCurrentIndex(0);

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    connect(okButton, &QPushButton::clicked, this, [this] { okClick(); });

    auto* format = new QHBoxLayout;
    format->addWidget(formatLabel);
    format->addWidget(fileLayoutList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(format);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void RecorderSettingDialog::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; reloading then would wipe unsaved edits.
    if (!event->spontaneous()) load(settings_);
    QDialog::showEvent(event);
}

void RecorderSettingDialog::load(const Settings& settings) {
    nodeDisplacementBox->setChecked(settings.REC_NODE_DISP != 0);
    elementForceBox->setChecked(settings.REC_ELE_FORCE != 0);
    sectionDeformationBox->setChecked(settings.REC_SEC_DEFORM != 0);
    sectionStressBox->setChecked(settings.REC_SEC_STRESS != 0);
    modeShapeBox->setChecked(settings.REC_MODAL != 0);
    int mode = settings.REC_FILE_MODE;
    // A mode outside the list, such as 2, selects nothing (-1) instead of passing for one of the
    // two layouts.
    fileLayoutList->setCurrentIndex(mode >= 0 && mode < fileLayoutList->count() ? mode : -1);
}

void RecorderSettingDialog::store(Settings& settings) const {
    // Checked is stored as -1, while load() accepts any nonzero value, so a flag of 1 comes back
    // as -1 after OK.
    auto flag = [](const QCheckBox* box) { return box->isChecked() ? -1 : 0; };
    settings.REC_NODE_DISP = flag(nodeDisplacementBox);
    settings.REC_ELE_FORCE = flag(elementForceBox);
    settings.REC_SEC_DEFORM = flag(sectionDeformationBox);
    settings.REC_SEC_STRESS = flag(sectionStressBox);
    settings.REC_MODAL = flag(modeShapeBox);
    settings.REC_FILE_MODE = fileLayoutList->currentIndex();
}

bool RecorderSettingDialog::okClick() {
    // On failure the window stays open with the entries still in it.
    if (!runCommand(this, prompts_, [this] { store(settings_); })) return false;
    hide();
    return true;
}

}  // namespace kavrin
