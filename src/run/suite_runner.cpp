/*
 * Runs the jobs of a suite as child processes, at most maxParallel_ at once, and reports each
 * change through signals. start() decides which jobs wait, launchMore() fills the free places, and
 * a process that ends comes back through whenEnded(), which judges the run from its folder, frees
 * the place and launches the next. running_ counts the live processes, and endIfDone() has to
 * follow whatever may have settled the last job. Everything is driven by Qt signals and a timer,
 * so the thread needs a running event loop.
 */
#include "run/suite_runner.h"

#include "run/child_process.h"
#include "run/opensees_search.h"

#include <QDir>
#include <QProcess>

namespace kavrin {

namespace {

using State = SuiteJob::State;

}  // namespace

QString jobStateName(State state) {
    switch (state) {
        case State::Waiting: return QStringLiteral("waiting");
        case State::Skipped: return QStringLiteral("done earlier");
        case State::Running: return QStringLiteral("running");
        case State::Done: return QStringLiteral("done");
        case State::Failed: return QStringLiteral("failed");
        case State::Cancelled: return QStringLiteral("cancelled");
    }
    return {};
}

SuiteRunner::SuiteRunner(const QString& program, const Suite& suite, const QString& suiteFolder,
                         const QString& progressFile, QObject* parent)
    : QObject(parent),
      program_(program),
      script_(QString::fromStdString(suiteScriptName(suite.settings))),
      language_(scriptLanguageOf(suite.settings)),
      progressFile_(progressFile) {
    for (const SuiteEntry& entry : suite.entries) {
        SuiteJob job;
        job.name = QString::fromStdString(entry.folder);
        job.folder = QDir(suiteFolder).filePath(job.name);
        jobs_.push_back(job);
    }
    // These share the index of jobs_; a process stays null until its job is launched.
    processes_.resize(jobs_.size());
    clocks_.resize(jobs_.size());
    stopped_.resize(jobs_.size());
    pollTimer_.setInterval(1000);
    connect(&pollTimer_, &QTimer::timeout, this, &SuiteRunner::poll);
}

SuiteRunner::~SuiteRunner() {
    // Disconnected before the kill, so that no ending process calls whenEnded() on a runner being
    // destroyed. No exit status is written for these runs, and their folders read as unfinished.
    for (auto& process : processes_) {
        if (!process || process->state() == QProcess::NotRunning) continue;
        process->disconnect(this);
        process->kill();
        process->waitForFinished(3000);
    }
}

void SuiteRunner::setDurations(const std::vector<double>& seconds) {
    // When SECONDS is shorter than the jobs, the remaining jobs keep the duration they had.
    for (size_t k = 0; k < jobs_.size() && k < seconds.size(); ++k)
        jobs_[k].duration = seconds[k];
}

void SuiteRunner::start(int maxParallel, bool runAll) {
    maxParallel_ = std::max(1, maxParallel);
    started_ = true;
    for (size_t k = 0; k < jobs_.size(); ++k) {
        SuiteJob& job = jobs_[k];
        job.state = State::Waiting;
        job.detail.clear();
        if (!runAll) {
            // Only a clean earlier run is skipped; failed, cancelled and unfinished ones run
            // again.
            const RunStatus status = readRunStatus(job.folder.toStdString());
            if (status.state == RunState::Clean) {
                job.state = State::Skipped;
                job.detail = QString::fromStdString(status.summary);
            }
        }
        emit jobChanged(int(k));
    }
    pollTimer_.start();
    launchMore();
    // When every job was skipped or failed before its process started, no process is left to
    // report the end, so it is checked here.
    endIfDone();
}

void SuiteRunner::cancel() {
    // Set before the jobs are stopped, so that launchMore() starts nothing more when the killed
    // processes end.
    cancelled_ = true;
    for (size_t k = 0; k < jobs_.size(); ++k)
        stop(k);
    endIfDone();
}

void SuiteRunner::cancel(size_t index) {
    if (index >= jobs_.size()) return;
    stop(index);
    endIfDone();  // a killed process ends later, in whenEnded()
}

void SuiteRunner::stop(size_t index) {
    SuiteJob& job = jobs_[index];
    // A waiting job may have no process yet, so it is settled here at once. A running one keeps
    // its state until whenEnded() sees its process end; a job already settled is left alone.
    if (job.state == State::Waiting) {
        job.state = State::Cancelled;
        job.detail = QStringLiteral("not started");
        emit jobChanged(int(index));
    } else if (job.state == State::Running) {
        stopped_[index] = true;
        processes_[index]->kill();
    }
}

int SuiteRunner::finishedCount() const {
    int count = 0;
    for (const SuiteJob& job : jobs_)
        count += job.state != State::Waiting && job.state != State::Running ? 1 : 0;
    return count;
}

bool SuiteRunner::anyFailed() const {
    for (const SuiteJob& job : jobs_)
        if (job.state == State::Failed || job.state == State::Cancelled) return true;
    return false;
}

void SuiteRunner::launchMore() {
    // Scans from the first job each time. With five waiting jobs and a limit of 2, jobs 0 and 1
    // start; when either ends, running_ drops to 1 and job 2 starts. A launch that fails early
    // does not raise running_, so the loop goes on to the next job.
    for (size_t k = 0; k < jobs_.size() && running_ < maxParallel_ && !cancelled_; ++k)
        if (jobs_[k].state == State::Waiting) launch(k);
}

void SuiteRunner::launch(size_t index) {
    SuiteJob& job = jobs_[index];
    try {
        // Nothing of an earlier run of the folder is read as this run's.
        clearRunOutputs(job.folder.toStdString());
    } catch (const std::exception& error) {
        job.state = State::Failed;
        job.detail = QStringLiteral("failed: ") + QString::fromLocal8Bit(error.what());
        emit jobChanged(int(index));
        return;
    }
    auto process = std::make_unique<QProcess>();
    // Never through a shell: blanks and quotes in the paths cannot split the command.
    process->setProgram(program_);
    process->setArguments(scriptArguments(script_));
    process->setWorkingDirectory(job.folder);
    // Standard error joins standard output, so the log file set next receives both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(QDir(job.folder).filePath(QString::fromLatin1(kRunLog)));
    // A runner stopped by a signal (a scheduler's, Ctrl+C) leaves no OpenSees running.
    stopWithParent(*process);
    connect(process.get(), &QProcess::finished, this,
            [this, index](int code, QProcess::ExitStatus status) {
                whenEnded(index, code, status == QProcess::CrashExit);
            });
    connect(process.get(), &QProcess::errorOccurred, this, [this, index](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;  // the others end in finished()
        // QProcess sends no finished() for a program that did not start, so the place is freed and
        // the next job launched here, as whenEnded() does otherwise.
        SuiteJob& failed = jobs_[index];
        failed.state = State::Failed;
        failed.detail = QStringLiteral("failed: ") +
                        interpreterName(language_) +
                        QStringLiteral(" could not be started: ") +
                        processes_[index]->errorString();
        --running_;
        emit jobChanged(int(index));
        launchMore();
        endIfDone();
    });
    // State, count and process are all set before start(), because the handlers above use them and
    // lower running_.
    job.state = State::Running;
    stopped_[index] = false;
    // Negative until a time has been read from the progress file.
    job.analysisTime = -1;
    job.elapsedMs = 0;
    clocks_[index].start();
    ++running_;
    processes_[index] = std::move(process);
    emit jobChanged(int(index));
    processes_[index]->start(QIODevice::ReadOnly);
}

void SuiteRunner::whenEnded(size_t index, int exitCode, bool crashed) {
    SuiteJob& job = jobs_[index];
    job.elapsedMs = clocks_[index].elapsed();
    const std::string folder = job.folder.toStdString();
    std::string status = crashed ? "crashed" : std::to_string(exitCode);
    // A kill shows as a crash, so a crash after a stop request counts as cancelled. A process that
    // exited by itself before the kill reached it keeps its own exit status.
    if ((cancelled_ || stopped_[index]) && crashed) status = "cancelled";
    try {
        // Written before the state is read, since readRunStatus() needs it to tell an ended run
        // from an unfinished one. Exit status 0 alone is not enough for Done: a problem line in
        // the log makes the job Failed.
        writeExitStatus(folder, status);
        const RunStatus run = readRunStatus(folder);
        job.state = run.state == RunState::Clean       ? State::Done
                    : run.state == RunState::Cancelled ? State::Cancelled
                                                       : State::Failed;
        job.detail = QString::fromStdString(run.summary);
    } catch (const std::exception& error) {
        job.state = State::Failed;
        job.detail = QStringLiteral("failed: ") + QString::fromLocal8Bit(error.what());
    }
    const std::string progress = QDir(job.folder).filePath(progressFile_).toStdString();
    // One last reading, for the steps recorded since the last poll.
    if (auto time = lastRecordedTimeOf(progress); time && !progressFile_.isEmpty())
        job.analysisTime = *time;
    // Lowered before launchMore(), which would otherwise find no free place under a limit of 1.
    --running_;
    emit jobChanged(int(index));
    launchMore();
    endIfDone();
}

void SuiteRunner::poll() {
    for (size_t k = 0; k < jobs_.size(); ++k) {
        SuiteJob& job = jobs_[k];
        if (job.state != State::Running) continue;
        job.elapsedMs = clocks_[k].elapsed();
        // When no complete line can be read, the job keeps the time of the previous poll.
        if (!progressFile_.isEmpty())
            if (auto time =
                    lastRecordedTimeOf(QDir(job.folder).filePath(progressFile_).toStdString()))
                job.analysisTime = *time;
        emit jobChanged(int(k));
    }
}

void SuiteRunner::endIfDone() {
    // ended_ lets finished() go out only once, though several paths arrive here. A waiting job
    // also holds it back, even while no process runs.
    if (ended_ || running_ > 0) return;
    for (const SuiteJob& job : jobs_)
        if (job.state == State::Waiting) return;
    ended_ = true;
    pollTimer_.stop();
    emit finished();
}

}  // namespace kavrin
