// Running OpenSees on a Tcl script: finding the program, starting it without a shell, and the
// "OpenSees Run" window that shows what it prints while it runs.
#pragma once

#include <QDialog>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kavrin {

// Where OpenSees is looked for, in this order.
struct OpenSeesSearch {
    QString located;        // the program the user located earlier in this run, if any
    QString programFolder;  // the folder of this program's own executable
    QString path;           // the PATH variable
};

struct OpenSeesLocation {
    QString program;       // the program to start; empty when none was found
    QStringList lookedAt;  // every place looked at, for telling the user
};

// The names OpenSees goes by on this platform ("OpenSees"; "opensees.exe", "OpenSees.exe").
QStringList openSeesNames();

// Gen_tcl > Run OpenSEES: finds OpenSees as SEARCH says.
OpenSeesLocation locateOpenSees(const OpenSeesSearch& search);

// PROGRAM and ARGUMENTS as one line for showing, each quoted when it holds blanks or quotes.
QString commandLineText(const QString& program, const QStringList& arguments);

// One run of OpenSees: the script's full path is the single argument and the script's folder
// the working folder, so the recorder files land next to the script. Shows the command, the
// folder, everything the program prints and how it ended. Modeless; several may run at once.
// Closing the window while OpenSees runs only hides it; it goes away when the run ends.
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
    void setEnded(const QString& message);

    QProcess process_;
    QStringDecoder outputDecoder_{QStringDecoder::System};
    QStringDecoder errorDecoder_{QStringDecoder::System};
    QString program_;
    QString script_;
    bool ended_ = false;

    QLabel* state_;
    QPlainTextEdit* log_;
    QPushButton* stopButton_;
    QPushButton* closeButton_;
};

}  // namespace kavrin
