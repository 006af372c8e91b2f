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
    CheckBox1 = check("CheckBox1", "Displacement of All Nodes");
    CheckBox2 = check("CheckBox2", "Element Force of All Frames");
    CheckBox3 = check("CheckBox3", "Force/Disp Beam Column Section Deformation");
    CheckBox4 = check("CheckBox4", "Force/Disp Beam Column Section  Stress-Strain");
    CheckBox5 = check("CheckBox5", "Modal Shape");

    auto* formatLabel = new QLabel(QStringLiteral("Data Output Format"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(
        {QStringLiteral("Separate With 100 Elements"), QStringLiteral("Export With Single File")});
    ComboBox1->setCurrentIndex(0);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* format = new QHBoxLayout;
    format->addWidget(formatLabel);
    format->addWidget(ComboBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(format);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void RecorderSettingDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) load(settings_);
    QDialog::showEvent(event);
}

void RecorderSettingDialog::load(const Settings& settings) {
    CheckBox1->setChecked(settings.REC_NODE_DISP != 0);
    CheckBox2->setChecked(settings.REC_ELE_FORCE != 0);
    CheckBox3->setChecked(settings.REC_SEC_DEFORM != 0);
    CheckBox4->setChecked(settings.REC_SEC_STRESS != 0);
    CheckBox5->setChecked(settings.REC_MODAL != 0);
    int mode = settings.REC_FILE_MODE;
    ComboBox1->setCurrentIndex(mode >= 0 && mode < ComboBox1->count() ? mode : -1);
}

void RecorderSettingDialog::store(Settings& settings) const {
    auto flag = [](const QCheckBox* box) { return box->isChecked() ? -1 : 0; };
    settings.REC_NODE_DISP = flag(CheckBox1);
    settings.REC_ELE_FORCE = flag(CheckBox2);
    settings.REC_SEC_DEFORM = flag(CheckBox3);
    settings.REC_SEC_STRESS = flag(CheckBox4);
    settings.REC_MODAL = flag(CheckBox5);
    settings.REC_FILE_MODE = ComboBox1->currentIndex();
}

bool RecorderSettingDialog::Button1Click() {
    if (!runCommand(this, prompts_, [this] { store(settings_); })) return false;
    hide();
    return true;
}

}  // namespace kavrin
