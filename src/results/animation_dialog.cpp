/*
 * Builds the window that loads displacement steps and toggles their playback, and keeps the shared
 * animation state in line with what was read. A load runs in three stages: the two fields are
 * parsed, a file is asked for, and the steps are read into the shared history; the state is
 * touched only in the last one. Running the animation reads the scale again and then flips the
 * timer. Parsing and reading go through runCommand, and a false result from it ends the click or,
 * for the read, marks the load as failed.
 */
#include "results/animation_dialog.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "ui/progress_bar.h"
#include "ui/window_support.h"

#include <QComboBox>
#include <QFileInfo>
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
        // Push buttons in a QDialog are auto-default, so Enter in "Nstep" or "Scale" would press
        // one of them; this keeps Enter from starting a load.
        b->setAutoDefault(false);
        return b;
    };
    // Empty: every step of the files, however many they hold.
    stepsEdit = edit("stepsEdit", "");
    stepsEdit->setPlaceholderText(QStringLiteral("all"));
    stepsEdit->setToolTip(QStringLiteral("The steps to read; empty reads every step of the files"));
    scaleEdit = edit("scaleEdit", "100");
    fileLayoutList = new QComboBox(this);
    fileLayoutList->setObjectName(QStringLiteral("fileLayoutList"));
    // The order is part of the logic: loadClick() casts the current index straight to
    // ResultFileLayout, so items 0 and 1 must keep matching the values of that enum.
    fileLayoutList->addItems({QStringLiteral("Several Files"), QStringLiteral("Single File")});
    loadButton = button("loadButton", "LOAD DISP DATA");
    runButton = button("runButton", "Run Animation / Stop Animation");
    closeButton = button("closeButton", "CLOSE");
    loadedLabel = new QLabel(QStringLiteral("No steps loaded yet."), this);
    loadedLabel->setObjectName(QStringLiteral("loadedLabel"));
    loadedLabel->setWordWrap(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Nstep"), this), 0, 0);
    fields->addWidget(stepsEdit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Scale"), this), 1, 0);
    fields->addWidget(scaleEdit, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("File Import Type"), this), 2, 0);
    fields->addWidget(fileLayoutList, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(loadButton);
    layout->addWidget(loadedLabel);
    layout->addWidget(runButton);
    layout->addStretch(1);
    layout->addLayout(close);

    connect(loadButton, &QPushButton::clicked, this, [this] { loadClick(); });
    connect(runButton, &QPushButton::clicked, this, [this] { runClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeClick(); });
}

bool AnimationDialog::loadClick() {
    // Stays without a value when "Nstep" is blank, which asks for every step. A typed 0 is a value
    // of its own and only resets the history.
    std::optional<int> nstep;
    // Held locally until the read is over, so that a mistyped field or a cancelled file dialog
    // leaves ANIM_SCALE as it was.
    double scale = 0;
    const bool taken = runCommand(this, prompts_, [&] {
        const std::string text = stepsEdit->text().trimmed().toStdString();
        if (!text.empty()) nstep = parseInt(text);
        if (nstep && *nstep < 0)
            throw CommandError("Nstep must be 0 or more, not " + std::to_string(*nstep));
        scale = parseReal(scaleEdit->text().toStdString());
    });
    if (!taken) return false;
    const QString chosen =
        prompts_.openFileNameIn(this, loadButton->text(), QString(), scriptFolder_.path);
    // Cancelling changes nothing: steps loaded earlier can still be played.
    if (chosen.isEmpty()) return false;
    int loaded = 0;
    const bool read = runCommand(this, prompts_, [&] {
        // Scoped to the lambda, so the bar is already gone when an exception leaves it.
        ProgressBar progress(this, QStringLiteral("Reading the displacement steps..."));
        loaded = LOAD_ANIMATION_STEPS(model_, animation_.history, localPath(chosen),
                                      ResultFileLayout(fileLayoutList->currentIndex()), nstep,
                                      progress.callback());
    });
    // What failed part way leaves no steps to play.
    animation_.ANIM_NSTEP = read ? loaded : 0;
    animation_.ANIM_SCALE = scale;
    loadedLabel->setText(
        read
            ? QStringLiteral("%1 steps of %2 loaded.").arg(loaded).arg(QFileInfo(chosen).fileName())
            : QStringLiteral("No steps loaded: the last load failed."));
    return read;
}

// Only the label changes here; the step count and the history are not touched.
void AnimationDialog::forgetLoads() {
    loadedLabel->setText(QStringLiteral("No steps loaded yet."));
}

// A hide() from the program is not spontaneous, while hiding by the window system is, which is how
// the two are told apart.
void AnimationDialog::hideEvent(QHideEvent* event) {
    // Closed by CLOSE, the close box or Escape (not minimised with the main window).
    if (!event->spontaneous()) timer_.stop();
    QDialog::hideEvent(event);
}

bool AnimationDialog::runClick() {
    // Refused only while the timer is stopped: a load that fails during playback sets ANIM_NSTEP
    // to 0, and this button must still be able to stop the timer then.
    if (animation_.ANIM_NSTEP == 0 && !timer_.isActive()) {
        prompts_.showError(this, QStringLiteral("There is nothing to play yet: press LOAD DISP "
                                                "DATA and pick a node file OpenSees wrote, then "
                                                "Run Animation."));
        return false;
    }
    // Rewinds on starting and on stopping alike, so playback does not resume where it was halted.
    animation_.ANIM_STEP = 1;
    const bool taken = runCommand(this, prompts_, [this] {
        // Read again on each click, so a new magnification needs no new load.
        animation_.ANIM_SCALE = parseReal(scaleEdit->text().toStdString());
    });
    if (!taken) return false;
    if (timer_.isActive())
        timer_.stop();
    else
        timer_.start();
    return true;
}

}  // namespace kavrin
