/*
 * Drives an IDA as a chain of events in one event loop. Control goes from start() through an
 * optional modal run to beginRecords(), and from there launchMore() asks nextTask() for work and
 * launch() starts it or reads an earlier result back. When a process ends, whenRunEnded() judges
 * its folder, take() books the outcome on the record, and launchMore() fills the freed slot. The
 * vectors progress_, outcomes_, pendingLevels_ and timings_ share the record's index. Cancelling
 * or a first error only stops new launches, and endIfDone() announces the end once the runs still
 * going are gone. The last part writes the same IDA as a Slurm job array.
 */
#include "ida/ida_runner.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/recorder_groups.h"
#include "model/text_file.h"
#include "results/modal_periods.h"
#include "tcl/generator.h"
#include "tcl/script_language.h"

#include <QDir>

#include <algorithm>
#include <set>

namespace kavrin {

namespace {

std::string levelText(double level) {
    return formatGeneral(level) + " g";
}

}  // namespace

IdaRunner::IdaRunner(const QString& program, Model& model, Ida ida, const QString& folder,
                     QObject* parent)
    : QObject(parent), program_(program), model_(model), ida_(std::move(ida)), folder_(folder) {
    progressFile_ = QString::fromStdString(firstNodeFileName(ida_.settings.REC_FILE_MODE));
    for (const IdaRecord& record : ida_.records) {
        IdaRecordProgress p;
        p.folder = record.folder;
        // For a hunt this is only an upper bound: nextTask() or take() lowers it to the runs
        // really done when the hunt ends, so that fractionDone() can reach 1.
        p.runsPlanned = ida_.options.mode == IdaMode::FixedLevels ? int(ida_.options.levels.size())
                                                                  : ida_.options.runs;
        progress_.push_back(p);
    }
    outcomes_.resize(ida_.records.size());
    pendingLevels_.resize(ida_.records.size());
}

IdaRunner::~IdaRunner() = default;

// Marks the other records as over with nothing planned, so nextTask() passes them by and
// fractionDone() leaves them out. It has to come before start(), because beginRecords() hands out
// the fixed levels by these flags.
void IdaRunner::runOnly(size_t index) {
    for (size_t k = 0; k < progress_.size(); ++k) {
        if (k == index) continue;
        progress_[k].over = true;
        progress_[k].runsPlanned = 0;
        progress_[k].detail = "run by another task";
    }
}

// The check against another model's IDA throws before started_ is set, so a refused start leaves
// isRunning() false and sends no finished(). When every run can be read back, finished() is
// emitted before start() returns, so connect to it first.
void IdaRunner::start(int maxParallel, bool runAll) {
    maxParallel_ = std::max(1, maxParallel);
    runAll_ = runAll;
    layout_ = findStoreys(model_);
    refuseIdaOfAnotherModel(ida_, folder_.toStdString());
    started_ = true;
    if (periodIsKnown(ida_.options))
        beginRecords();
    else
        runModal();
}

void IdaRunner::runModal() {
    RunFiles files;
    // Fills only the base part of RunFiles; the folder is a member of its own and is set next.
    static_cast<RunFolderFiles&>(files) =
        runFolderFiles(GENOPENSEES(model_, modalRunSettings(ida_.settings)), ida_.settings);
    files.folder = kIdaModalFolder;
    writeRun(folder_.toStdString(), files);
    const std::string modal = QDir(folder_).filePath(kIdaModalFolder).toStdString();
    // A clean earlier modal run is used again unless all runs were asked for.
    if (!runAll_ && readRunStatus(modal).state == RunState::Clean) {
        whenModalEnded();
        return;
    }
    Suite suite;
    suite.settings = ida_.settings;  // the language of the scripts
    suite.entries.push_back({SuiteRecord{}, kIdaModalFolder});
    modalRunner_ = std::make_unique<SuiteRunner>(program_, suite, folder_, QString());
    connect(modalRunner_.get(), &SuiteRunner::finished, this, [this] {
        // The runner is still emitting its signal, so it is deleted later from the event loop.
        // Releasing it also empties modalRunner_, without which endIfDone() would never end the
        // IDA.
        modalRunner_.release()->deleteLater();
        whenModalEnded();
    });
    modalRunner_->start(1, true);
}

void IdaRunner::whenModalEnded() {
    const std::string modal = QDir(folder_).filePath(kIdaModalFolder).toStdString();
    const RunStatus status = readRunStatus(modal);
    // Comes before the status check, so that a cancelled modal run ends the IDA without being
    // reported as an error.
    if (cancelled_) return endIfDone();
    if (status.state != RunState::Clean) {
        fail("the modal run for T1 (" + modal + ") " + status.summary +
             ": give the period (--period) or mend the model");
        return endIfDone();
    }
    try {
        ida_.options.period = firstPeriodOf(modal);
    } catch (const std::exception& error) {
        fail(std::string("the modal run gave no first period: ") + error.what());
        return endIfDone();
    }
    beginRecords();
}

void IdaRunner::beginRecords() {
    try {
        // The intensities need the period, and the manifest is written only after them so that it
        // holds both.
        setIntensities(ida_);
        writeIdaManifest(ida_, folder_.toStdString());
    } catch (const std::exception& error) {
        fail(error.what());
        return endIfDone();
    }
    emit periodKnown(ida_.options.period);
    for (size_t k = 0; k < ida_.records.size(); ++k) {
        // One timing per record, skipped ones too, since launch() and whenRunEnded() look them up
        // by record index.
        timings_.push_back(recordTiming(ida_, k));
        if (ida_.options.mode == IdaMode::FixedLevels && !progress_[k].over)
            pendingLevels_[k].assign(ida_.options.levels.begin(), ida_.options.levels.end());
    }
    launchMore();
    // Needed when no process was started, for instance because every run was read back: no later
    // signal would end the IDA.
    endIfDone();
}

// Takes the next level out of the queue for fixed levels, so the caller must launch or keep the
// task it gets. For a hunt it works the level out from outcomes_, and a record whose hunt has no
// further level is closed here.
std::optional<IdaRunner::Task> IdaRunner::nextTask() {
    // The record with the fewest runs going, so that every record moves on.
    std::optional<size_t> best;
    for (size_t k = 0; k < progress_.size(); ++k) {
        IdaRecordProgress& p = progress_[k];
        if (p.over) continue;
        if (ida_.options.mode == IdaMode::FixedLevels) {
            if (pendingLevels_[k].empty()) continue;
        } else if (p.running > 0) {
            // A hunt's next level depends on the outcome of the one before, so a record never has
            // two runs going.
            continue;
        }
        // The strict comparison gives ties to the earlier record: with 1, 0 and 0 runs going, the
        // second record is chosen.
        if (!best || p.running < progress_[*best].running) best = k;
    }
    if (!best) return std::nullopt;
    const size_t k = *best;
    if (ida_.options.mode == IdaMode::FixedLevels) {
        const double level = pendingLevels_[k].front();
        pendingLevels_[k].pop_front();
        return Task{k, level};
    }
    if (auto level = nextHuntLevel(ida_.options, outcomes_[k])) return Task{k, *level};
    // The hunt of this record is over: say how it ended and look further.
    IdaRecordProgress& p = progress_[k];
    p.over = true;
    p.runsPlanned = p.runsDone;
    // The bracket is the lowest collapsed level and the highest stable level below it, with 0
    // meaning none. Stable at 0.4, 0.6 and 1.0 g and collapsed at 0.8 g gives "collapses between
    // 0.6 g and 0.8 g"; the stable run above the collapse is left out.
    double stood = 0, collapsed = 0;
    for (const LevelOutcome& o : outcomes_[k]) {
        if (o.collapsed) collapsed = collapsed == 0 ? o.level : std::min(collapsed, o.level);
    }
    for (const LevelOutcome& o : outcomes_[k])
        if (!o.collapsed && (collapsed == 0 || o.level < collapsed))
            stood = std::max(stood, o.level);
    p.detail = collapsed == 0
                   ? "no collapse up to " + levelText(stood)
                   : "collapses between " + levelText(stood) + " and " + levelText(collapsed);
    emit recordChanged(int(k));
    // The recursion ends because each pass marks one more record as over.
    return nextTask();
}

void IdaRunner::launchMore() {
    // A run that launch() reads back never enters active_, so it takes no slot and the loop goes
    // straight on.
    while (!cancelled_ && error_.empty() && int(active_.size()) < maxParallel_) {
        if (prepared_) {
            auto [task, files] = std::move(*prepared_);
            // Emptied before the launch, because take() regards a prepared run as one its record
            // still has to do and would not close the record.
            prepared_.reset();
            launch(task, std::move(files));
            continue;
        }
        const std::optional<Task> task = nextTask();
        if (!task) break;
        launch(*task, std::nullopt);
    }
    prepareAhead();
}

void IdaRunner::prepareAhead() {
    // Fixed levels do not wait for the runs before: the next script is written while they run,
    // so that a free core starts OpenSees at once.
    if (prepared_ || cancelled_ || !error_.empty() || ida_.options.mode != IdaMode::FixedLevels)
        return;
    // From here the level is no longer in pendingLevels_; prepared_ is the only place that holds
    // it.
    const std::optional<Task> task = nextTask();
    if (!task) return;
    try {
        RunFiles files = runFiles(model_, ida_, task->record, task->level);
        writeRun(folder_.toStdString(), files);
        prepared_.emplace(*task, std::move(files));
    } catch (const std::exception& error) {
        fail(error.what());
    }
}

// Uses the files written ahead when given, or else writes the run folder now. Then it either books
// an earlier outcome through take() or starts a process.
void IdaRunner::launch(Task task, std::optional<RunFiles> files) {
    auto active = std::make_unique<Active>();
    active->task = task;
    try {
        if (files) {
            active->files = std::move(*files);
        } else {
            active->files = runFiles(model_, ida_, task.record, task.level);
            writeRun(folder_.toStdString(), active->files);
        }
    } catch (const std::exception& error) {
        fail(error.what());
        return;
    }
    for (const std::string& warning : active->files.warnings)
        if (std::find(warnings_.begin(), warnings_.end(), warning) == warnings_.end())
            warnings_.push_back(warning);
    const IdaRunEntry entry{active->files.folder, task.level, active->files.scale};
    if (!runAll_) {
        const IdaRunResult earlier = judgeRun(model_, ida_, layout_, task.record, entry,
                                              folder_.toStdString(), timings_[task.record]);
        // Only a stable or collapsed run is taken over; one that failed, was cancelled or stayed
        // unfinished runs again.
        if (counts(earlier)) {
            take(task, earlier);
            return;
        }
    }
    // Each run gets a suite of its own with a single entry, so that it starts, ends and is
    // cancelled apart from the others.
    Suite suite;
    suite.settings = ida_.settings;
    suite.entries.push_back({SuiteRecord{}, active->files.folder});
    active->runner = std::make_unique<SuiteRunner>(program_, suite, folder_, progressFile_);
    active->runner->setDurations({timings_[task.record].duration});
    // Points at the heap object, so it stays good while active_ grows or shrinks around it.
    Active* raw = active.get();
    connect(active->runner.get(), &SuiteRunner::finished, this, [this, raw] { whenRunEnded(raw); });
    connect(active->runner.get(), &SuiteRunner::jobChanged, this,
            [this, task] { emit runProgressed(int(task.record), task.level); });
    // The count and the entry in active_ must stand before the process starts, since
    // whenRunEnded() lowers the one and searches the other.
    ++progress_[task.record].running;
    emit recordChanged(int(task.record));
    active_.push_back(std::move(active));
    emit runStarted(int(task.record), task.level);
    raw->runner->start(1, true);
}

void IdaRunner::whenRunEnded(Active* active) {
    // Copied out because erasing the run from active_ below destroys the object ACTIVE points to.
    const Task task = active->task;
    const IdaRunEntry entry{active->files.folder, task.level, active->files.scale};
    --progress_[task.record].running;
    // The runner is inside its own signal: it goes once the event loop is back.
    auto found = std::find_if(active_.begin(), active_.end(),
                              [active](const auto& a) { return a.get() == active; });
    active->runner.release()->deleteLater();
    active_.erase(found);
    // A fixed level's next run does not wait for this one to be judged; a hunt's does.
    if (ida_.options.mode == IdaMode::FixedLevels) launchMore();
    const IdaRunResult result = judgeRun(model_, ida_, layout_, task.record, entry,
                                         folder_.toStdString(), timings_[task.record]);
    take(task, result);
    // For a hunt this is the call that goes on, now that take() has stored the outcome the next
    // level is chosen from.
    launchMore();
    // Comes last: the run left active_ before it was judged, so an earlier call could announce the
    // end without its result.
    endIfDone();
}

// Books a judged run, whether it just ended or was read back. Only stable and collapsed runs reach
// outcomes_; a failed one still counts as done, ends a hunt, and leaves the other fixed levels to
// go on.
void IdaRunner::take(const Task& task, const IdaRunResult& result) {
    IdaRecordProgress& p = progress_[task.record];
    runs_.push_back(result);
    if (result.state == "cancelled") {
        // Not a run the record has done: it runs again next time.
        p.detail = "cancelled at " + levelText(task.level);
        emit runEnded(int(task.record), result);
        emit recordChanged(int(task.record));
        return;
    }
    ++p.runsDone;
    p.lastLevel = task.level;
    p.lastState = result.state;
    if (counts(result)) {
        outcomes_[task.record].push_back({task.level, result.collapsed});
    } else if (ida_.options.mode == IdaMode::HuntFill) {
        // The next level of a hunt depends on this run's outcome, which it did not give.
        p.over = true;
        p.runsPlanned = p.runsDone;
        p.detail = result.state + " at " + levelText(task.level) +
                   (result.problem.empty() ? "" : ": " + result.problem);
    }
    // A record of fixed levels is over when it has no level queued, running or prepared.
    if (ida_.options.mode == IdaMode::FixedLevels && pendingLevels_[task.record].empty() &&
        p.running == 0 && !(prepared_ && prepared_->first.record == task.record)) {
        p.over = true;
        int collapsed = 0;
        for (const LevelOutcome& o : outcomes_[task.record])
            collapsed += o.collapsed ? 1 : 0;
        // The total includes failed runs: 8 levels with 3 collapsed and 1 failed read "3 of 8 runs
        // collapsed".
        p.detail =
            std::to_string(collapsed) + " of " + std::to_string(p.runsDone) + " runs collapsed";
    }
    emit runEnded(int(task.record), result);
    emit recordChanged(int(task.record));
}

void IdaRunner::cancel() {
    // Set first, so that whatever the stopping runners signal leads to no new launch.
    cancelled_ = true;
    prepared_.reset();
    if (modalRunner_) modalRunner_->cancel();
    for (const auto& active : active_)
        active->runner->cancel();
    endIfDone();
}

void IdaRunner::fail(const std::string& message) {
    // Keeps the first message only. Runs already going are left to end, and launchMore() starts no
    // others.
    if (error_.empty()) error_ = message;
}

// Called wherever the last piece of work may have gone; ended_ makes sure finished() is sent once.
void IdaRunner::endIfDone() {
    if (ended_ || !started_ || !active_.empty() || modalRunner_) return;
    // A prepared run is still work to do, except after a cancel or an error, when it will not be
    // launched.
    if (prepared_ && !cancelled_ && error_.empty()) return;
    ended_ = true;
    emit finished();
}

// Adds the runs done and the share of each time history going on. Two records of 4 planned runs,
// each with 1 done, and one run at 5 s of 20 s give (2 + 0.25) / 8 = 0.28.
double IdaRunner::fractionDone() const {
    double done = 0;
    int planned = 0;
    for (const IdaRecordProgress& p : progress_) {
        done += p.runsDone;
        // Guards against a record that does more runs than were planned for it.
        planned += std::max(p.runsPlanned, p.runsDone + p.running);
    }
    for (const IdaActiveRun& run : activeRuns())
        if (run.duration > 0 && run.analysisTime > 0)
            done += std::min(1.0, run.analysisTime / run.duration);
    return planned > 0 ? std::min(1.0, done / planned) : 0;
}

std::vector<IdaActiveRun> IdaRunner::activeRuns() const {
    std::vector<IdaActiveRun> runs;
    for (const auto& active : active_) {
        // Each runner was given one entry, so its first job is the run.
        const SuiteJob& job = active->runner->jobs().front();
        runs.push_back({active->task.record, active->task.level, job.elapsedMs, job.analysisTime,
                        job.duration});
    }
    return runs;
}

double firstPeriodOf(const std::string& folder) {
    return readPeriods(inFolder(folder) + kPeriodsFileName).front().T;
}

// Both modes share the head of the script and differ in what a task is: a run folder for fixed
// levels, a whole record for a hunt. The fixed levels return early with the shared run-in-folder
// text; the rest builds the hunt's script.
std::string idaSlurmScript(const Ida& ida, const std::vector<std::string>& runFolders,
                           const std::vector<std::string>& command, const SlurmOptions& options) {
    checkSlurmOptions(options);
    const bool hunt = ida.options.mode == IdaMode::HuntFill;
    const size_t n = hunt ? ida.records.size() : runFolders.size();
    std::string s = slurmArrayHead("kavrin-ida", int(n), options);
    s += "#\n";
    if (hunt) {
        s += "# An IDA by hunt and fill of " + std::to_string(n) +
             " records, one array task per record, which runs its levels in turn\n";
        s += "# with kavrin-cli. Submit it from the IDA folder:   sbatch " +
             std::string(kIdaSlurmScript) + "\n";
    } else {
        s += "# An IDA of " + std::to_string(ida.records.size()) + " records at " +
             std::to_string(ida.options.levels.size()) +
             " levels, one array task per run. Submit it from the IDA folder:\n#   sbatch " +
             std::string(kIdaSlurmScript) + "\n";
    }
    s += "# Then draw the results:   kavrin-cli ida MODEL --report IDA_FOLDER\n";
    s += "set -u\n";
    if (!hunt)
        return s + slurmRunsInFolders(runFolders, ida.settings, options, "a run of this IDA");
    s += "task=${SLURM_ARRAY_TASK_ID:?run this script with sbatch (SLURM_ARRAY_TASK_ID is not "
         "set)}\n";
    // Array tasks count from 1, so a script submitted with a wider array stops here with a
    // message.
    s += "if (( task < 1 || task > " + std::to_string(n) + " )); then\n";
    s += "  echo \"array task $task is not a record of this IDA (1-" + std::to_string(n) +
         ")\" >&2\n  exit 1\nfi\n";
    // A path already set in the environment of the job wins over the one from the options.
    if (scriptLanguageOf(ida.settings) == ScriptLanguage::Python)
        s += "export KAVRIN_OPENSEESPY=${KAVRIN_OPENSEESPY:-" + bashQuoted(options.python) + "}\n";
    else
        s += "export KAVRIN_OPENSEES=${KAVRIN_OPENSEES:-" + bashQuoted(options.openSees) + "}\n";
    std::string line;
    for (const std::string& word : command)
        line += bashQuoted(word) + " ";
    // The task number stays outside bashQuoted() because bash must expand it on the node. With
    // exec the command takes the place of the shell, so its exit code is the task's.
    s += "exec " + line + "--jobs 1 --task \"$task\"\n";
    return s;
}

}  // namespace kavrin
