// Running the records of a suite side by side: OpenSees in every record's folder, at most N at a
// time, each writing its log and exit status there (run/suite.h). Qt Core only: the Suite window
// and kavrin-cli suite both drive it from their event loops.
#pragma once

#include "run/suite.h"
#include "tcl/script_language.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QProcess;

namespace kavrin {

// One record of a run, as the runner sees it.
struct SuiteJob {
    QString name;          // the record folder's name
    QString folder;        // its full path
    double duration = 0;   // seconds of the time history, for the progress; 0 unknown
    enum class State { Waiting, Skipped, Running, Done, Failed, Cancelled } state = State::Waiting;
    qint64 elapsedMs = 0;        // while running, and how long it ran
    double analysisTime = -1;    // the time the recorders reached; -1 unknown
    QString detail;              // "finished cleanly", "failed: WARNING ...", "cancelled"
};

// The word for STATE: "waiting", "done earlier", "running", "done", "failed", "cancelled".
QString jobStateName(SuiteJob::State state);

class SuiteRunner : public QObject {
    Q_OBJECT

public:
    // Runs PROGRAM (OpenSees, or Python for a suite of Python scripts) on the script of every
    // folder of SUITE under SUITE_FOLDER; PROGRESS_FILE is the recorder file whose last time
    // tells how far a run is ("node0.out"; empty for none).
    SuiteRunner(const QString& program, const Suite& suite, const QString& suiteFolder,
                const QString& progressFile, QObject* parent = nullptr);
    ~SuiteRunner() override;

    // The seconds each record's time history lasts, in the order of the suite.
    void setDurations(const std::vector<double>& seconds);

    // Starts at most MAX_PARALLEL runs at once (at least 1). Without RUN_ALL, records whose run
    // finished cleanly are skipped.
    void start(int maxParallel, bool runAll);
    // Stops the running processes and starts no more; finished folders stay as they are.
    void cancel();
    // Stops job INDEX alone (or keeps it from starting); the others go on.
    void cancel(size_t index);

    bool isRunning() const { return running_ > 0 || (started_ && !ended_); }
    const std::vector<SuiteJob>& jobs() const { return jobs_; }
    // Records done (done earlier, done, failed or cancelled).
    int finishedCount() const;
    bool anyFailed() const;

signals:
    // Job INDEX changed its state or its progress.
    void jobChanged(int index);
    // No run is left: all done, failed or cancelled.
    void finished();

private:
    void launchMore();
    void launch(size_t index);
    void whenEnded(size_t index, int exitCode, bool crashed);
    // Keeps job INDEX from starting, or kills its process; the end is for the caller to see.
    void stop(size_t index);
    void poll();
    void endIfDone();

    QString program_;
    QString script_;  // the script's name in each folder
    ScriptLanguage language_;
    QString progressFile_;
    std::vector<SuiteJob> jobs_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    std::vector<QElapsedTimer> clocks_;
    std::vector<bool> stopped_;  // per job: cancelled on its own
    QTimer pollTimer_;
    int maxParallel_ = 1;
    int running_ = 0;
    bool started_ = false, cancelled_ = false, ended_ = false;
};

}  // namespace kavrin
