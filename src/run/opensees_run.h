// Running OpenSees on a Tcl script (or OpenSeesPy on a Python one): finding the program,
// starting it without a shell, and the "OpenSees Run" window that shows what it prints while it
// runs.
#pragma once

#include "run/opensees_search.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kavrin {

// PROGRAM and ARGUMENTS as one line for showing, each quoted when it holds blanks or quotes.
QString commandLineText(const QString& program, const QStringList& arguments);

// One run of OpenSees: the script's full path is the single argument and the script's folder
// the working folder, so the recorder files land next to the script. A Python script (.py) is
// run by PROGRAM, a Python, with "-u" before it, once the Python has said that it has
// OpenSeesPy: otherwise the window says what is wrong with it and runs nothing. Shows the command, the
// folder, everything the program prints and how it ended: lines that tell of a problem are
// highlighted as they arrive, and the heading says how many there were, in red, with a button
// that jumps to the first. Modeless; several may run at once.
// Closing the window while OpenSees runs only hides it (Gen_tcl > Show OpenSees Runs brings it
// back, and the main window shows it again when the run ends); closed after the end, it goes.
class OpenSeesRunWindow : public QDialog {
    Q_OBJECT

public:
    OpenSeesRunWindow(const QString& program, const QString& script, QWidget* parent = nullptr);
    ~OpenSeesRunWindow() override;

    void start();
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // Stops the run (the "Stop" button).
    void stop();

    QPlainTextEdit* log() const { return log_; }
    QProcess& process() { return process_; }
    QLabel* heading() const { return state_; }
    QPushButton* firstProblemButton() const { return firstProblemButton_; }
    // The lines of the log that tell of a problem, as block numbers, in order.
    const QList<int>& problemLines() const { return problemBlocks_; }
    // Moves the log to the first problem line (the "First Problem" button).
    void showFirstProblem();

signals:
    // The run is over: OpenSees ended, crashed, or could not be started.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { close(); }

private:
    void append(const QString& text);
    void readOutput(QProcess::ProcessChannel channel);
    void whenFinished(int exitCode, QProcess::ExitStatus status);
    void whenFailed(QProcess::ProcessError error);
    void setEnded(const QString& message, bool failed);
    // Looks at the log's lines that are complete since the last look (all of them when FINAL).
    void scanOutput(bool final);
    QHash<QString, QDateTime> folderFiles() const;
    int countRecorderFiles() const;

    QProcess process_;
    QStringDecoder outputDecoder_{QStringDecoder::System};
    QStringDecoder errorDecoder_{QStringDecoder::System};
    QString program_;
    QString script_;
    bool python_;  // a Python script, run by a Python
    bool ended_ = false;
    QElapsedTimer clock_;
    QHash<QString, QDateTime> filesBefore_;  // the script folder's files and times at the start
    QString pendingOutput_, pendingError_;   // the last, unfinished line of each channel
    int nextBlock_ = 0;                      // first line of the log not yet looked at
    QList<int> problemBlocks_;

    QLabel* state_;
    QPlainTextEdit* log_;
    QPushButton* firstProblemButton_;
    QPushButton* stopButton_;
    QPushButton* closeButton_;
};

}  // namespace kavrin
