/*
 * Runs a script in OpenSees or Python as a child process and shows its output in a non-modal
 * window while it runs. The constructor prepares the process and start() launches it, after a
 * check of the interpreter for Python; from then on the signals of the process drive the window.
 * readOutput moves whole lines into the log, and scanOutput reads them back from the log's
 * document to mark the problems. A refused Python, a failed start and a finished run all meet in
 * setEnded, which acts once and emits finished().
 */
#include "run/opensees_run.h"

#include "model/errors.h"
#include "run/opensees_output.h"
#include "run/opensees_search.h"
#include "run/python_check.h"
#include "tcl/script_damping.h"
#include "ui/window_support.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kavrin {

QString commandLineText(const QString& program, const QStringList& arguments) {
    auto quoted = [](QString word) {
        static const QString special = QStringLiteral(" \t\"';&|<>()$`\\*?[]#~=%");
        bool plain = !word.isEmpty();
        for (QChar c : word)
            plain = plain && !special.contains(c);
        if (plain) return word;
        // Backslashes are doubled before the quotes are escaped; the other way round, the
        // backslash put before a quote would be doubled too. So a"b becomes "a\"b".
        word.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QLatin1Char('"') + word + QLatin1Char('"');
    };
    QStringList words{quoted(QDir::toNativeSeparators(program))};
    for (const QString& argument : arguments)
        words.append(quoted(argument));
    return words.join(QLatin1Char(' '));
}

namespace {

// "Damping: Rayleigh, 5 % of critical at modes 1 and 2, ..." for a time history of ours; empty
// for any other script (a script that cannot be read is OpenSees's to report).
QString dampingLine(const QString& script) {
    try {
        if (auto damping = scriptDamping(script.toStdString()))
            return QStringLiteral("Damping: ") + QString::fromStdString(*damping) +
                   QLatin1Char('\n');
    } catch (const FileError&) {
    }
    return {};
}

}  // namespace

// The script's path is made absolute because the process works in the script's own folder, where a
// relative path would be looked up from the wrong place.
OpenSeesRunWindow::OpenSeesRunWindow(const QString& program, const QString& script, QWidget* parent)
    : QDialog(parent),
      program_(program),
      script_(QFileInfo(script).absoluteFilePath()),
      python_(languageOfPath(script.toStdString()) == ScriptLanguage::Python) {
    setObjectName(QStringLiteral("OpenSeesRun"));
    setWindowTitle(QStringLiteral("OpenSees Run"));
    setModal(false);

    state_ = new QLabel(this);
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setFont(fixedPitchFont(QStringLiteral("Courier New")));
    firstProblemButton_ = new QPushButton(QStringLiteral("First Problem"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one.
    firstProblemButton_->setAutoDefault(false);
    firstProblemButton_->setEnabled(false);
    connect(firstProblemButton_, &QPushButton::clicked, this, &OpenSeesRunWindow::showFirstProblem);
    stopButton_ = new QPushButton(QStringLiteral("Stop"), this);
    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    stopButton_->setAutoDefault(false);
    closeButton_->setAutoDefault(false);
    connect(stopButton_, &QPushButton::clicked, this, &OpenSeesRunWindow::stop);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(firstProblemButton_);
    buttons->addStretch(1);
    buttons->addWidget(stopButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(state_);
    layout->addWidget(log_, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    // Arguments go to the program as they are, never through a shell: blanks, quotes and
    // semicolons in either path cannot split or change the command.
    QFileInfo scriptInfo(script_);
    process_.setProgram(program_);
    process_.setArguments(scriptArguments(script_));
    process_.setWorkingDirectory(scriptInfo.absolutePath());
    connect(&process_, &QProcess::readyReadStandardOutput, this,
            [this] { readOutput(QProcess::StandardOutput); });
    connect(&process_, &QProcess::readyReadStandardError, this,
            [this] { readOutput(QProcess::StandardError); });
    // A program that cannot be started emits errorOccurred without finished, while a crash emits
    // both. Both signals are needed, and whenFailed leaves the crash to whenFinished.
    connect(&process_, &QProcess::finished, this, &OpenSeesRunWindow::whenFinished);
    connect(&process_, &QProcess::errorOccurred, this, &OpenSeesRunWindow::whenFailed);
}

OpenSeesRunWindow::~OpenSeesRunWindow() {
    if (process_.state() != QProcess::NotRunning) {
        // Waiting below can still emit the process's signals, and their slots would then work on a
        // window that is being destroyed.
        process_.disconnect(this);
        process_.kill();
        process_.waitForFinished(3000);
    }
}

void OpenSeesRunWindow::start() {
    append(QStringLiteral("Command: ") + commandLineText(program_, process_.arguments()) +
           QLatin1Char('\n'));
    append(QStringLiteral("Working folder: ") +
           QDir::toNativeSeparators(process_.workingDirectory()) + QLatin1Char('\n'));
    // The damping text brings its own line break, so this one leaves an empty line before the
    // output, with or without damping.
    append(dampingLine(script_) + QLatin1Char('\n'));
    if (python_) {
        // Nothing is run half: a Python that cannot run the script's first line is not started
        // on it.
        state_->setText(QStringLiteral("Asking ") + QDir::toNativeSeparators(program_) +
                        QStringLiteral(" whether it has OpenSeesPy..."));
        if (const std::optional<std::string> problem = checkPython(program_)) {
            // The window ends here without a process having run. finished() is then emitted from
            // inside start(), so a listener must be connected before calling it.
            setEnded(QString::fromStdString(*problem) + QStringLiteral(". Nothing was run: ") +
                         QString::fromLatin1(kPythonAdvice) +
                         QStringLiteral(", or choose another Python with Gen_tcl > Locate "
                                        "Python..."),
                     true);
            return;
        }
    }
    state_->setText(QStringLiteral("Running ") + QFileInfo(script_).fileName() +
                    QStringLiteral("..."));
    stopButton_->setEnabled(true);
    // Blocks count from 0: with command, folder and an empty line above, there are 4 blocks and
    // scanning starts at block 3. The lines above are thus not judged, and a path holding "error"
    // is not marked as a problem.
    nextBlock_ = log_->document()->blockCount() - 1;  // the output starts on the last line
    // Taken before the process starts, so that countRecorderFiles can tell what changed during the
    // run.
    filesBefore_ = folderFiles();
    clock_.start();
    process_.start(QIODevice::ReadOnly);
}

// Ending is left to whenFinished: the killed process reports an abnormal exit there, and the
// heading and the state follow from that.
void OpenSeesRunWindow::stop() {
    if (process_.state() != QProcess::NotRunning) process_.kill();
}

void OpenSeesRunWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the window during a run merely hides it and the run goes on; once setEnded has run,
    // closing also deletes the window, which must therefore live on the heap.
    if (ended_) deleteLater();
}

void OpenSeesRunWindow::append(const QString& text) {
    QScrollBar* bar = log_->verticalScrollBar();
    // Read before the insertion, which moves the maximum. The log follows the output only when the
    // user has not scrolled up, and the separate cursor leaves the user's own cursor alone.
    bool atEnd = bar->value() == bar->maximum();
    QTextCursor cursor(log_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    if (atEnd) bar->setValue(bar->maximum());
}

void OpenSeesRunWindow::readOutput(QProcess::ProcessChannel channel) {
    process_.setReadChannel(channel);
    QByteArray bytes = process_.readAll();
    if (bytes.isEmpty()) return;
    const bool error = channel == QProcess::StandardError;
    // A decoder keeps the first bytes of a character cut off by the end of a read until the rest
    // arrives, so each channel needs its own.
    QStringDecoder& decoder = error ? errorDecoder_ : outputDecoder_;
    // Whole lines only, so that the two channels never meet within one line of the log.
    QString& pending = error ? pendingError_ : pendingOutput_;
    pending += decoder(bytes);
    // From "ab\ncd" the log gets "ab\n", and "cd" waits for the rest of its line or for
    // whenFinished.
    const qsizetype end = pending.lastIndexOf(QLatin1Char('\n'));
    if (end < 0) return;
    append(pending.left(end + 1));
    pending.remove(0, end + 1);
    scanOutput(false);
}

void OpenSeesRunWindow::scanOutput(bool final) {
    QTextDocument* document = log_->document();
    // The last line may still grow, unless the run is over.
    const int end = final ? document->blockCount() : document->blockCount() - 1;
    bool found = false;
    // nextBlock_ persists between calls, so each line is judged once. This relies on text being
    // added at the end of the log alone, which keeps the block numbers valid.
    for (; nextBlock_ < end; ++nextBlock_) {
        const QString line = document->findBlockByNumber(nextBlock_).text();
        if (!isProblemLine(line.toStdString())) continue;
        problemBlocks_.append(nextBlock_);
        found = true;
    }
    if (!found) return;
    // setExtraSelections replaces the earlier marks, so the list is built anew from all problem
    // lines found so far.
    QList<QTextEdit::ExtraSelection> marks;
    for (int block : problemBlocks_) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document->findBlockByNumber(block));
        mark.format.setBackground(QColor(255, 215, 215));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    log_->setExtraSelections(marks);
    firstProblemButton_->setEnabled(true);
}

void OpenSeesRunWindow::showFirstProblem() {
    if (problemBlocks_.isEmpty()) return;
    // scanOutput collects the blocks from top to bottom, so the first entry is the topmost
    // problem.
    log_->setTextCursor(QTextCursor(log_->document()->findBlockByNumber(problemBlocks_.first())));
    log_->centerCursor();
    log_->setFocus();
}

QHash<QString, QDateTime> OpenSeesRunWindow::folderFiles() const {
    QHash<QString, QDateTime> files;
    const QFileInfoList entries =
        QDir(process_.workingDirectory()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : entries)
        files.insert(file.fileName(), file.lastModified());
    return files;
}

int OpenSeesRunWindow::countRecorderFiles() const {
    // Files of the script's folder that are new or were written again since the start.
    int count = 0;
    const QHash<QString, QDateTime> now = folderFiles();
    for (auto it = now.begin(); it != now.end(); ++it) {
        auto before = filesBefore_.find(it.key());
        // With a.out unchanged, b.out given a new time and c.out new, the count is 2. A file
        // deleted during the run is not counted.
        if (before == filesBefore_.end() || before.value() != it.value()) ++count;
    }
    return count;
}

void OpenSeesRunWindow::whenFinished(int exitCode, QProcess::ExitStatus status) {
    // The order matters: first what is left in both channels, then the unfinished lines, then the
    // last scan, and the counting after that.
    readOutput(QProcess::StandardOutput);
    readOutput(QProcess::StandardError);
    for (QString* pending : {&pendingOutput_, &pendingError_}) {
        // The added line break keeps a last line of one channel from running into that of the
        // other.
        if (!pending->isEmpty()) append(*pending + QLatin1Char('\n'));
        pending->clear();
    }
    // Runs before setEnded appends the heading, so that the window's own words, such as
    // "problems", are not judged as output.
    scanOutput(true);
    RunOutcome outcome;
    outcome.normalExit = status == QProcess::NormalExit;
    outcome.exitCode = exitCode;
    outcome.problems = int(problemBlocks_.size());
    outcome.seconds = double(clock_.elapsed()) / 1000;
    outcome.recorderFiles = countRecorderFiles();
    setEnded(QString::fromStdString(runHeading(outcome)), runFailed(outcome));
}

void OpenSeesRunWindow::whenFailed(QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // the other errors end in finished()
    setEnded(interpreterName(python_ ? ScriptLanguage::Python : ScriptLanguage::Tcl) +
                 QStringLiteral(" could not be started: ") + process_.errorString(),
             true);
}

void OpenSeesRunWindow::setEnded(const QString& message, bool failed) {
    // The first message stands; a later call changes nothing and emits no second finished().
    if (ended_) return;
    ended_ = true;
    append(QLatin1Char('\n') + message + QLatin1Char('\n'));
    state_->setText(message);
    if (failed)
        state_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
    stopButton_->setEnabled(false);
    // Emitted last, when the log, the label and ended_ are set: a listener that closes the window
    // now gets it deleted by closeEvent.
    emit finished();
}

}  // namespace kavrin
