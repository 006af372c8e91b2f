// The main window's file commands: projects (open, save, save as), File > Recent, the window
// title with its mark for unsaved choices, and the question before quitting.
#include "desktop/main_window.h"

#include "editors/frame_section_dialog.h"
#include "editors/material_dialog.h"
#include "editors/shell_section_dialog.h"
#include "ida/ida_window.h"
#include "project/project.h"
#include "results/animation_dialog.h"
#include "results/curves_window.h"
#include "results/deformation_dialog.h"
#include "results/force_window.h"
#include "run/suite_window.h"
#include "s2k/import_dialog.h"
#include "tcl/script_window.h"
#include "ui/file_folders.h"
#include "ui/prompts.h"
#include "ui/window_support.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWidgetAction>

namespace kavrin {

namespace {

// Decides what is open, whether its choices are saved, and what happens before either is lost. The
// choices on the model are turned into one text, and comparing it with the text kept at the last
// save or open drives both the title's "*" and the question asked before choices are dropped.
// Opening a project fills the model, settings and display state, then refreshes the windows
// through modelReplaced and takes a new saved text. Saving writes the file first and takes the new
// text only when that worked. The Recent menu and the closing of the window go through the same
// question.
const QString kTitle = QStringLiteral("Kavrin (Ver 2022-05-19)");
const QString kProjectFilter = QStringLiteral("Kavrin project (*.kavrin)");

// The braces fill ResultDisplay by position, so this order must follow its fields. openProjectFile
// puts the same five values back; a display value left out here neither reaches a project nor
// counts as an unsaved choice.
ResultDisplay displayOf(const ViewState& view, const ForceChoices& forces, const IdaChoices& ida) {
    return {view.DEFORM_SCALE, view.SECDEF_MAX, view.SECDEF_MIN, forces, ida};
}

}  // namespace

// --- what is open ----------------------------------------------------------------------------

std::string MainWindow::choicesText() const {
    // Built afresh from the live state on each call, so no setter has to flag a change. A scale
    // changed from 1 to 2 and back to 1 gives the same text again and counts as saved.
    return projectText(choicesOf(model_, settings_, displayOf(view_, forceChoices_, idaChoices_)));
}

void MainWindow::markChoicesSaved() {
    // Must come before updateTitle, which compares the current text with this one to decide on the
    // "*".
    savedChoices_ = choicesText();
    updateTitle();
}

bool MainWindow::hasUnsavedChoices() const {
    // Without a model there is nothing to save, so the texts are not even compared.
    return !modelFile_.isEmpty() && choicesText() != savedChoices_;
}

void MainWindow::updateTitle() {
    // Cleared first, on every path, so that the next click or key can queue another update.
    titleUpdatePending_ = false;
    const QString& file = projectFile_.isEmpty() ? modelFile_ : projectFile_;
    if (file.isEmpty()) {
        setWindowTitle(kTitle);
        return;
    }
    // With unsaved choices in tower.kavrin the title starts "tower.kavrin* - ", followed by the
    // program's title.
    const QString mark = hasUnsavedChoices() ? QStringLiteral("*") : QString();
    setWindowTitle(QFileInfo(file).fileName() + mark + QStringLiteral(" - ") + kTitle);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Choices change in the dialogs on a click or a key; the title follows once the event is
    // handled.
    const QEvent::Type type = event->type();
    // The pending flag folds a burst of events into one update, since each update builds the whole
    // choices text. With no model open the title has no mark to change.
    if ((type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease) &&
        !titleUpdatePending_ && !modelFile_.isEmpty()) {
        titleUpdatePending_ = true;
        // A zero timeout runs from the event loop, after the watched widget has handled this event
        // and stored its choice.
        QTimer::singleShot(0, this, &MainWindow::updateTitle);
    }
    // The event is only observed: the base class's answer is passed on, so the widget still
    // receives its click or key.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::modelReplaced() {
    // Nothing of the old model's results plays on or is read again, and the animation's steps
    // belong to the nodes of the model they were read for.
    animationTimer_.stop();
    // Emptied after the timer has stopped, so no tick finds a step count without its history.
    animation_.history = {};
    animation_.ANIM_NSTEP = 0;
    Form12_->forgetLoads();
    Form10_->forgetLoads();
    Form10_->showValuesInForce();
    UPDATE_STATUS();
    // A diagram belongs to the frames of the model it was drawn for.
    view_.FORCE_DIAGRAM.reset();
    DRAW_STRU();
    ZOOM_ALL();
    // An open editor shows the new model's records, not rows of the old one.
    if (Form2_->isVisible()) Form2_->FormShow();
    if (Form3_->isVisible()) Form3_->FormShow();
    if (Form13_->isVisible()) Form13_->FormShow();
    if (force_->isVisible()) force_->FormShow();
    // These windows are handed modelFile_, so a caller must set it before calling modelReplaced.
    Form6_->modelReplaced(modelFile_);
    suite_->modelReplaced(modelFile_);
    curves_->modelReplaced(modelFile_);
    // T1 found for the old model is not the new one's.
    ida_->modelReplaced(modelFile_);
    // Reset before the IDA window is shown again, so it does not start from the old period.
    noteFirstPeriod(0);
    if (ida_->isVisible()) ida_->FormShow();
}

bool MainWindow::mayDropChoices(const QString& action) {
    if (!hasUnsavedChoices()) return true;
    const QString name = QFileInfo(projectFile_.isEmpty() ? modelFile_ : projectFile_).fileName();
    const int answer = prompts_.choose(
        this, QStringLiteral("Kavrin"),
        QStringLiteral("The choices made on %1 are not saved in a project. Save them before %2?")
            .arg(name, action),
        {QStringLiteral("Save"), QStringLiteral("Don't Save")});
    // Saving can fail or be cancelled, and then the caller must not go on. SaveProjectAsClick
    // returns nothing, so its success is read from whether unsaved choices remain. Answers other
    // than 0 and 1 count as cancel and give false.
    if (answer == 0)
        return projectFile_.isEmpty() ? (SaveProjectAsClick(), !hasUnsavedChoices())
                                      : saveProjectFile(projectFile_);
    return answer == 1;
}

// --- opening ---------------------------------------------------------------------------------

bool MainWindow::openFile(const QString& path) {
    // Asks nothing about unsaved choices: a caller that may replace an open model calls
    // mayDropChoices first, as openRecent does.
    if (isProjectPath(localPath(path))) return openProjectFile(path);
    return Form14_->importFile(path);
}

bool MainWindow::openProjectFile(const QString& path) {
    OpenedProject opened;
    // The project is read into a local, and members are assigned only after it succeeded, so a
    // failed read leaves the open model as it was.
    if (!runCommand(this, prompts_, [&] { opened = openProject(localPath(path)); })) return false;
    model_ = std::move(opened.model);
    settings_ = opened.settings;
    view_.DEFORM_SCALE = opened.display.DEFORM_SCALE;
    view_.SECDEF_MAX = opened.display.SECDEF_MAX;
    view_.SECDEF_MIN = opened.display.SECDEF_MIN;
    forceChoices_ = opened.display.forces;
    idaChoices_ = opened.display.ida;
    modelFile_ = QString::fromStdString(opened.modelPath);
    projectFile_ = QFileInfo(path).absoluteFilePath();
    recentFiles_.add(projectFile_);
    rememberFolder(QStringLiteral("project"), projectFile_);
    modelReplaced();
    // Taken once the new state is in place and the windows have refreshed, so a freshly opened
    // project starts without the "*".
    markChoicesSaved();
    // Notes do not make the opening fail: the project is already in place when they are shown, and
    // the result is still true.
    if (!opened.notes.empty()) {
        QStringList notes;
        for (const std::string& note : opened.notes)
            notes.append(textFromBytes(note));
        prompts_.choose(this, QStringLiteral("Open Project"),
                        QStringLiteral("Not everything of %1 could be applied:\n")
                                .arg(QFileInfo(path).fileName()) +
                            notes.join(QLatin1Char('\n')),
                        {QStringLiteral("OK")});
    }
    return true;
}

void MainWindow::OpenProjectClick() {
    if (!mayDropChoices(QStringLiteral("opening a project"))) return;
    const QString path =
        prompts_.openFileNameIn(this, QStringLiteral("Open Project"), kProjectFilter,
                                lastFolder(QStringLiteral("project")));
    if (!path.isEmpty()) openProjectFile(path);
}

// --- saving ----------------------------------------------------------------------------------

bool MainWindow::saveProjectFile(const QString& path) {
    if (modelFile_.isEmpty()) {
        prompts_.showError(this, QStringLiteral("Import a model first: a project keeps the "
                                                "choices made on a model."));
        return false;
    }
    const bool saved = runCommand(this, prompts_, [&] {
        writeProjectFile(
            localPath(path),
            captureProject(model_, settings_, displayOf(view_, forceChoices_, idaChoices_),
                           localPath(modelFile_), localPath(path)));
    });
    if (!saved) return false;
    // Changed only after the write succeeded, so a failed Save As leaves the earlier project as
    // the target of Save.
    projectFile_ = QFileInfo(path).absoluteFilePath();
    recentFiles_.add(projectFile_);
    rememberFolder(QStringLiteral("project"), projectFile_);
    markChoicesSaved();
    return true;
}

void MainWindow::SaveProjectClick() {
    if (projectFile_.isEmpty())
        SaveProjectAsClick();
    else
        saveProjectFile(projectFile_);
}

void MainWindow::SaveProjectAsClick() {
    if (modelFile_.isEmpty()) {
        saveProjectFile(QString());  // says why nothing can be saved
        return;
    }
    // The model's name with ".kavrin", where projects were saved last or beside the model.
    const QFileInfo model(modelFile_);
    QString folder = lastFolder(QStringLiteral("project"));
    if (folder.isEmpty()) folder = model.absolutePath();
    // completeBaseName drops only the last suffix: tower.v2.s2k is proposed as tower.v2.kavrin. A
    // project already open proposes its own path instead.
    const QString proposed =
        projectFile_.isEmpty()
            ? QDir(folder).filePath(model.completeBaseName() + QStringLiteral(".kavrin"))
            : projectFile_;
    QString path =
        prompts_.saveFileNameAt(this, QStringLiteral("Save Project As"), kProjectFilter, proposed);
    if (path.isEmpty()) return;
    if (!isProjectPath(localPath(path))) path += QStringLiteral(".kavrin");
    saveProjectFile(path);
}

// --- File > Recent ---------------------------------------------------------------------------

void MainWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = recentFiles_.files();
    if (files.isEmpty()) {
        recentMenu_->addAction(QStringLiteral("(none)"))->setEnabled(false);
        return;
    }
    for (const QString& file : files) {
        const QString text = QDir::toNativeSeparators(file);
        if (QFileInfo::exists(file)) {
            QAction* entry = recentMenu_->addAction(text);
            entry->setData(file);
            // The lambda copies the path, because the list it comes from is gone by the time the
            // entry is chosen.
            connect(entry, &QAction::triggered, this, [this, file] { openRecent(file); });
            continue;
        }
        // A file that is gone is greyed, yet can be chosen: that takes it off the list.
        auto* button = new QPushButton(text + QStringLiteral("  (not found)"), recentMenu_);
        button->setFlat(true);
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: palette(mid); text-align: left; border: none; "
                           "padding: 4px 20px; }"
                           "QPushButton:hover { background: palette(highlight); color: "
                           "palette(highlighted-text); }"));
        button->setToolTip(QStringLiteral("The file is gone; choosing it takes it off the list"));
        auto* entry = new QWidgetAction(recentMenu_);
        // The action takes ownership of the button, and the menu owns the action.
        entry->setDefaultWidget(button);
        entry->setData(file);
        recentMenu_->addAction(entry);
        // A click on the embedded button does not trigger the action or close the menu, so both
        // effects are produced here.
        connect(button, &QPushButton::clicked, this, [this, file] {
            recentMenu_->close();
            openRecent(file);
        });
    }
}

void MainWindow::openRecent(const QString& file) {
    // Checked again because the file may have vanished since the menu was filled, and before the
    // question about unsaved choices, since nothing would replace the model.
    if (!QFileInfo::exists(file)) {
        recentFiles_.remove(file);
        prompts_.showError(this, QStringLiteral("%1 is not there any more; it was taken off the "
                                                "list of recent files.")
                                     .arg(QDir::toNativeSeparators(file)));
        return;
    }
    if (!mayDropChoices(QStringLiteral("opening another file"))) return;
    openFile(file);
}

// --- quitting --------------------------------------------------------------------------------

void MainWindow::ExitClick() {
    // Goes through closeEvent, so the menu command and the window's close button ask the same
    // questions.
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mayDropChoices(QStringLiteral("quitting"))) {
        event->ignore();
        return;
    }
    int running = 0;
    for (OpenSeesRunWindow* run : openSeesRuns())
        running += run->isRunning() ? 1 : 0;
    // The runs of a suite or an IDA end with the program too.
    if (suite_->isRunning())
        for (const SuiteJob& job : suite_->runner()->jobs())
            running += job.state == SuiteJob::State::Running ? 1 : 0;
    // An IDA may be under way with no OpenSees run active at that moment; it still counts as one.
    // Three active runs count as three.
    if (ida_->isRunning()) running += std::max(1, int(ida_->runner()->activeRuns().size()));
    if (running > 0) {
        QString text =
            running == 1
                ? QStringLiteral("OpenSees is still running. Quitting Kavrin stops it.")
                : QStringLiteral("%1 runs of OpenSees are still going. Quitting Kavrin stops them.")
                      .arg(running);
        // Quit is button 0; dismissing the message gives another value and keeps the window open.
        // Choices saved in the earlier question stay saved.
        if (prompts_.choose(this, QStringLiteral("Kavrin"), text, {QStringLiteral("Quit")}) != 0) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace kavrin
