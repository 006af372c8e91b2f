// Running an IDA: the modal run T1 is read from (unless the period was given), then the runs of
// every record, each in its folder (ida/ida_folder.h) through the suite runner, at most N at a
// time. Fixed levels run every (record, level) side by side; hunt and fill runs the records side
// by side and each record's levels in turn, the next level decided by the runs before. Runs that
// finished before (stable or collapsed) are read back instead of run again unless RUN_ALL. Qt
// Core only: the IDA window and kavrin-cli ida drive it from their event loops.
#pragma once

#include "ida/ida_results.h"
#include "run/suite_runner.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace kavrin {

// How one record of an IDA stands.
struct IdaRecordProgress {
    std::string folder;   // "01-pulse"
    int runsDone = 0;     // runs with an outcome (stable, collapsed) or failed
    int runsPlanned = 0;  // the levels, or the most runs of a hunt
    int running = 0;
    double lastLevel = 0;   // g, of the last run that ended
    std::string lastState;  // its state
    bool over = false;
    std::string detail;  // "collapsed at 0.8 g", "no collapse up to 2.8 g", "failed: ..."
};

// A run going on: its record and level, how long it has run and how far its time history is.
struct IdaActiveRun {
    size_t record = 0;
    double level = 0;  // g
    qint64 elapsedMs = 0;
    double analysisTime = -1;  // s, the time its node file reached; -1 unknown
    double duration = 0;       // s of the record's time history; 0 unknown
};

class IdaRunner : public QObject {
    Q_OBJECT

public:
    // Runs PROGRAM for IDA (prepared, its intensities set or its period 0) into FOLDER for MODEL,
    // which must stay as it is while the runner lives.
    IdaRunner(const QString& program, Model& model, Ida ida, const QString& folder,
              QObject* parent = nullptr);
    ~IdaRunner() override;

    // Runs record INDEX alone (a Slurm task of a hunt); call before start().
    void runOnly(size_t index);

    // Starts at most MAX_PARALLEL runs at once. Throws CommandError, FileError when the modal run's
    // folder cannot be written (before anything runs); later faults end the IDA with failed().
    void start(int maxParallel, bool runAll);
    // Stops the running processes and starts no more; finished runs stay as they are.
    void cancel();

    bool isRunning() const { return started_ && !ended_; }
    bool wasCancelled() const { return cancelled_; }
    const Ida& ida() const { return ida_; }
    const std::vector<IdaRecordProgress>& progress() const { return progress_; }
    // Every run judged so far, in the order they ended.
    const std::vector<IdaRunResult>& runs() const { return runs_; }
    // The warnings of the scripts, each once, and what stopped the IDA ("" when nothing did).
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::string& error() const { return error_; }
    // The share of the planned runs that ended, 0 to 1; a run going on counts by how far its
    // time history is.
    double fractionDone() const;
    // The runs going on, in the order they started.
    std::vector<IdaActiveRun> activeRuns() const;

signals:
    // The modal run ended and T1 is known (or was given).
    void periodKnown(double seconds);
    // Record INDEX changed.
    void recordChanged(int index);
    // A run of record INDEX at LEVEL (g) started, or went on (its time history moved).
    void runStarted(int index, double level);
    void runProgressed(int index, double level);
    // A run of record INDEX ended (or was read back).
    void runEnded(int index, const IdaRunResult& run);
    // No run is left: all done, failed or cancelled.
    void finished();

private:
    struct Task {
        size_t record = 0;
        double level = 0;
    };
    struct Active {
        Task task;
        RunFiles files;
        std::unique_ptr<SuiteRunner> runner;
    };

    void runModal();
    void whenModalEnded();
    void beginRecords();
    void launchMore();
    std::optional<Task> nextTask();
    void launch(Task task, std::optional<RunFiles> files);
    void prepareAhead();
    void whenRunEnded(Active* active);
    void take(const Task& task, const IdaRunResult& result);
    void fail(const std::string& message);
    void endIfDone();

    QString program_;
    QString progressFile_;  // the node file whose last time says how far a run is
    Model& model_;
    Ida ida_;
    QString folder_;
    StoreyLayout layout_;
    std::vector<RecordTiming> timings_;
    std::vector<IdaRecordProgress> progress_;
    std::vector<std::vector<LevelOutcome>> outcomes_;  // per record, in the order they ran
    std::vector<std::deque<double>> pendingLevels_;    // fixed levels not yet started
    std::vector<IdaRunResult> runs_;
    std::vector<std::unique_ptr<Active>> active_;
    std::unique_ptr<SuiteRunner> modalRunner_;
    // The next run of fixed levels, its folder written while the others run.
    std::optional<std::pair<Task, RunFiles>> prepared_;
    std::vector<std::string> warnings_;
    std::string error_;
    int maxParallel_ = 1;
    bool runAll_ = false, started_ = false, ended_ = false, cancelled_ = false;
};

// The first period of the modal run in FOLDER (its Periods.txt). Throws FileError, InputError.
double firstPeriodOf(const std::string& folder);

// The text of ida.sbatch: a Slurm job array of (record, level) tasks for fixed levels, each
// running OpenSees in its run folder, or one task per record for hunt and fill, each running
// COMMAND (kavrin-cli ida's own command line, words quoted for bash) with "--task N" added.
// Throws CommandError for options Slurm would misread.
std::string idaSlurmScript(const Ida& ida, const std::vector<std::string>& runFolders,
                           const std::vector<std::string>& command, const SlurmOptions& options);

}  // namespace kavrin
