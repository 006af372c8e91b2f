/*
 * Builds the animation window and turns its three buttons into actions on state it only borrows:
 * the model, the animation and the timer are references that must outlive the dialog. Loading
 * parses the fields into the animation, asks for a file and fills the history through
 * LOAD_ANIMATION_STEPS. Playing merely starts or stops the timer, whose ticks do the stepping
 * elsewhere. Input errors are raised inside runCommand, whose false result ends the action early.
 */
#include "results/animation_dialog.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "ui/progress_bar.h"
#include "ui/window_support.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kavrin {

AnimationDialog::AnimationDialog(Model& model, AnimationState& animation, QTimer& timer,
                                 const ScriptFolder& scriptFolder, Prompts& prompts,
                                 QWidget* parent)
    : QDialog(parent),
      model_(model),
      animation_(animation),
      timer_(timer),
      scriptFolder_(scriptFolder),
      prompts_(prompts) {
    setObjectName(QStringLiteral("TForm12"));
    setWindowTitle(QStringLiteral("Animation"));

    auto edit = [this](const char* name, const char* text) {
        auto* field = new QLineEdit(QLatin1String(text), this);
        field->setObjectName(QLatin1String(name));
        return field;
    };
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        // In a QDialog, push buttons are auto-default unless told otherwise, so Enter in a text
        // field would press one of them.
        b->setAutoDefault(false);
        return b;
    };
    Edit1 = edit("Edit1", "100");
    Edit2 = edit("Edit2", "100");
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Button2Click casts the index of the entry to ResultFileLayout, so the order here must follow
    // that enumeration: 0 is "Several Files", 1 is "Single File".
    ComboBox2->addItems({QStringLiteral("Several Files"), QStringLiteral("Single File")});
    Button2 = button("Button2", "LOAD DISP DATA");
    Button3 = button("Button3", "Run Animation / Stop Animation");
    Button1 = button("Button1", "CLOSE");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Nstep"), this), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Scale"), this), 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("File Import Type"), this), 2, 0);
    fields->addWidget(ComboBox2, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Button2);
    layout->addWidget(Button3);
    layout->addStretch(1);
    layout->addLayout(close);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

bool AnimationDialog::Button2Click() {
    int nstep = 0;
    const bool taken = runCommand(this, prompts_, [&] {
        nstep = parseInt(Edit1->text().toStdString());
        // Checked before the assignment, so a negative count leaves ANIM_NSTEP as it was and no
        // file is asked for.
        if (nstep < 0) throw CommandError("Nstep must be 0 or more, not " + std::to_string(nstep));
        animation_.ANIM_NSTEP = nstep;
        animation_.ANIM_SCALE = parseReal(Edit2->text().toStdString());
    });
    if (!taken) return false;
    const QString chosen =
        prompts_.openFileNameIn(this, Button2->text(), QString(), scriptFolder_.path);
    if (chosen.isEmpty()) return false;
    return runCommand(this, prompts_, [&] {
        // Local to the lambda, so the bar is gone before runCommand deals with an exception from
        // the load. When its callback returns false, the load ends with LoadCancelled.
        ProgressBar progress(this, QStringLiteral("Reading the displacement steps..."));
        LOAD_ANIMATION_STEPS(model_, animation_.history, localPath(chosen),
                             ResultFileLayout(ComboBox2->currentIndex()), nstep,
                             progress.callback());
    });
}

// Button1Click only hides the window, so the playback it ends is stopped here.
void AnimationDialog::hideEvent(QHideEvent* event) {
    // Closed by CLOSE, the close box or Escape (not minimised with the main window).
    if (!event->spontaneous()) timer_.stop();
    QDialog::hideEvent(event);
}

bool AnimationDialog::Button3Click() {
    // advanceAnimation adds 1 before it returns the step, so with ANIM_NSTEP 5 the first tick
    // gives step 2, then 3, 4, 1.
    animation_.ANIM_STEP = 1;
    // The scale is read again so that a changed value applies without a new load. If that fails,
    // the timer is left as it is, running or not.
    const bool taken = runCommand(
        this, prompts_, [this] { animation_.ANIM_SCALE = parseReal(Edit2->text().toStdString()); });
    if (!taken) return false;
    if (timer_.isActive())
        timer_.stop();
    else
        timer_.start();
    return true;
}

}  // namespace kavrin
