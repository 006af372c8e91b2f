// Suites of ground-motion records: one time history of the model per record, each in a folder of
// its own under the suite folder, run side by side (src/run/suite_runner.h) or as a Slurm job
// array (slurmScript). Plain C++; the Suite window and kavrin-cli suite call it.
//
// A suite folder holds:
//   suite.txt        what was written: the settings of the scripts and one line per record
//   NN-NAME/         one folder per record (NN its number, NAME from the record's file name):
//     model.tcl      the script (model.py for a suite of Python scripts), which reads
//     NAME.gm.txt    the record's values, one a line
//     opensees.log   everything OpenSees printed (standard output and error)
//     exit-status.txt  how the run ended: its exit status, "crashed" or "cancelled"
//     node0.out ...  the recorder files
//   suite.sbatch     with --slurm: the Slurm job array
//   suite.lock       locked while a suite writes the folder or runs in it (run/suite_lock.h)
#pragma once

#include "model/model.h"
#include "model/settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

struct Script;

inline constexpr const char* kSuiteManifest = "suite.txt";
inline constexpr const char* kRunLog = "opensees.log";
inline constexpr const char* kExitStatus = "exit-status.txt";
inline constexpr const char* kSlurmScript = "suite.sbatch";
inline constexpr const char* kSuiteLock = "suite.lock";

// The script of a record folder for scripts of SETTINGS' language: "model.tcl", "model.py".
std::string suiteScriptName(const Settings& settings);

// The files of one run folder: its script, named by its language, and the files beside it.
struct RunFolderFiles {
    std::string scriptName;                                   // model.tcl or model.py
    std::string script;                                       // its bytes
    std::vector<std::pair<std::string, std::string>> beside;  // name, bytes
};

// The files of a run folder of SCRIPT, generated with SETTINGS: its lines and the files beside it
// are moved out of SCRIPT (its warnings stay).
RunFolderFiles runFolderFiles(Script&& script, const Settings& settings);

// Writes FILES into the run folder FOLDER (made when missing) unless they are there already,
// so that a run whose files stay keeps its results; a run whose files changed loses its
// exit-status.txt (it is to run again) and the script of the other language. True when
// something was written. Throws FileError.
bool writeRunFolder(const std::string& folder, const RunFolderFiles& files);

// One record of a suite, as the user gives it. Its factor and direction override GM_FACTOR and
// GM_DIR; an .AT2 record brings its time step and length, a plain one takes GM_DT and GM_NSTEP.
struct SuiteRecord {
    std::string file;
    double factor = 0.1;
    int direction = 1;
};

// kavrin-cli suite --record FILE[:FACTOR[:DIRECTION]]. What is left out comes from SETTINGS
// (GM_FACTOR, GM_DIR). A colon is read as a separator only before a number, so "C:/gm/r.AT2"
// is a file. Throws CommandError for a direction other than 1 to 3 or an empty file name.
SuiteRecord parseSuiteRecord(std::string_view text, const Settings& settings);

// The settings a record's script is generated with: SETTINGS with the record's file (a bare name
// read from the run's folder), factor and direction; an .AT2 record brings its time step and
// length.
Settings recordSettings(const Settings& settings, const SuiteRecord& record);

struct SuiteEntry {
    SuiteRecord record;
    std::string folder;  // "01-RSN6_IMPVALL.I_I-ELC180", under the suite folder
};

struct Suite {
    Settings settings;  // those the scripts were generated with, before each record's own
    std::vector<SuiteEntry> entries;
    // The model the scripts were generated from: its file's name and modelDigest(). Empty for a
    // suite written before they were kept.
    std::string modelName, modelDigest;
};

// The folder name of record INDEX (from 1) of a suite of COUNT records.
std::string suiteFolderName(int index, int count, std::string_view file);

// The scripts and record files of a suite, generated and not yet written.
struct PreparedSuite {
    Suite suite;
    std::vector<RunFolderFiles> files;  // per record
    std::vector<std::string> warnings;  // per record, "NN-NAME: ..."
};

// Gen_tcl > Run Suite "Run"; kavrin-cli suite. Reads every record and generates its script; the
// suite names the model (MODEL_NAME, its file's name) and keeps its digest. Nothing is written.
// Throws CommandError (an analysis that is not a time history, no records, a record given twice
// with the same factor and direction), FileError, InputError.
PreparedSuite prepareSuite(Model& model, const std::string& modelName, const Settings& settings,
                           const std::vector<SuiteRecord>& records);

// Throws CommandError unless SETTINGS run a time history (ANA_TYPE 5 or 6), as every run of WHAT
// ("a suite", "an IDA") does: "a suite runs time histories: ANA_TYPE must be 5 ...".
void refuseOtherThanTimeHistory(const Settings& settings, const std::string& what);

// What writing a suite did.
struct WrittenSuite {
    Suite suite;
    std::vector<bool> changed;          // per record: its script or record changed (or is new)
    std::vector<std::string> warnings;  // per record, "NN-NAME: ..."
};

// Writes PREPARED into the suite folder FOLDER (made when missing): the folders of the records,
// their scripts and record files, and suite.txt. A record folder whose script and record file are
// unchanged is left as it is; one that changed loses its exit-status.txt, so that its old run no
// longer counts as finished. Throws FileError.
WrittenSuite writeSuite(const PreparedSuite& prepared, const std::string& folder);

// kavrin-cli drift|forces|curve|render --results FOLDER. Throws CommandError when FOLDER is a
// suite folder, or a record folder of one, whose suite was run for another model than MODEL
// (MODEL_NAME its file's name): "the results in FOLDER were run for frame3.s2k, not for
// portal2d.s2k". A folder of no suite, or of a suite that kept no model, is taken as it is.
void refuseResultsOfAnotherModel(const Model& model, const std::string& modelName,
                                 const std::string& folder);

// Whether FOLDER holds a suite.txt.
bool isSuiteFolder(const std::string& folder);

// The suite in FOLDER, from its suite.txt. Throws FileError, InputError (file, line).
Suite readSuite(const std::string& folder);
// The same from the text of a suite.txt named FILE.
Suite parseSuite(std::string_view text, const std::string& file);

// How the run in one record folder stands, from its exit-status.txt and opensees.log.
enum class RunState {
    NotRun,      // no log
    Unfinished,  // a log but no exit status: running elsewhere, or stopped without a word
    Cancelled,   // stopped by Cancel
    Clean,       // exit status 0 and no problem line
    Failed,      // another exit status, a crash or a problem line
};

struct RunStatus {
    RunState state = RunState::NotRun;
    bool exited = false;  // exit-status.txt gives an exit status: not "crashed" nor unreadable
    int exitCode = 0;     // that status
    int problems = 0;
    std::string firstProblem;  // the first problem line of the log
    std::string lastLine;      // the last line of the log that is not blank
    std::string summary;       // "not run yet", "failed: WARNING ..." for messages
};

// Reads the state of the run in FOLDER; judges the log's lines as the run window does.
RunStatus readRunStatus(const std::string& folder);

// The files the script SCRIPT (the text of a model.tcl or a model.py) makes OpenSees write, by
// plain name: the -file of every recorder and of the modal properties, and the periods file.
std::vector<std::string> scriptOutputFiles(std::string_view script);

// Before a run in the record folder FOLDER: removes what an earlier run left there (the files its
// script, model.tcl or model.py, makes OpenSees write, opensees.log and exit-status.txt), so
// that no file of the earlier run is read as one of this run. Throws FileError.
void clearRunOutputs(const std::string& folder);

// Writes exit-status.txt in FOLDER: the exit status, "crashed" or "cancelled". Throws FileError.
void writeExitStatus(const std::string& folder, const std::string& status);

// The time of the last complete line of TAIL, the end of a recorder file that is being written
// (its first field); nothing when TAIL holds no complete line that starts with a number.
std::optional<double> lastRecordedTime(std::string_view tail);
// The same of the recorder file PATH (its last 64 KiB); nothing when it cannot be read.
std::optional<double> lastRecordedTimeOf(const std::string& path);

// How long the time history of the record of SETTINGS lasts (steps times time step) and its time
// step, as its script plays it; zeros when the record cannot be read.
struct RecordTiming {
    double duration = 0, dt = 0;
};
RecordTiming recordTiming(const Settings& settings);

// The seconds the time history of each record of SUITE lasts, as recordTiming. Records that
// cannot be read give 0.
std::vector<double> suiteDurations(const Suite& suite);

// What the Slurm job array asks for.
struct SlurmOptions {
    int maxTasks = 0;                // tasks at once (%M); 0 for no limit
    std::string time = "01:00:00";  // per task
    std::string memory = "2G";      // per task
    std::string openSees = "OpenSees";  // the program of the tasks of a suite of Tcl scripts
    std::string python = "python3";     // and of one of Python scripts
};

// Throws CommandError for OPTIONS Slurm would misread: kavrin-cli suite --slurm checks them
// before it writes anything.
void checkSlurmOptions(const SlurmOptions& options);

// kavrin-cli suite --slurm. The text of suite.sbatch for SUITE: one array task per record, each
// running OpenSees in its folder (from the folder sbatch was called in) and writing its log and
// exit status there as a local run does. Throws as checkSlurmOptions.
std::string slurmScript(const Suite& suite, const SlurmOptions& options);

// The pieces of the job arrays of suites and IDAs (kavrin-cli ida --slurm):
// "#!/bin/bash" and the #SBATCH lines of an array of TASKS tasks named JOB_NAME ("kavrin-suite"),
// each of one processor, with the time, memory and most tasks at once of OPTIONS;
std::string slurmArrayHead(const std::string& jobName, int tasks, const SlurmOptions& options);
// the lines that run the script of SETTINGS' language in folder FOLDERS[N - 1] for array task N,
// relative to the folder sbatch was called in, with OpenSees or Python (OPTIONS' program unless
// KAVRIN_OPENSEES or KAVRIN_OPENSEESPY is set), writing its log and exit status there as a local
// run does; a task outside FOLDERS says it is not WHAT ("a record of this suite") and fails;
std::string slurmRunsInFolders(const std::vector<std::string>& folders, const Settings& settings,
                               const SlurmOptions& options, const std::string& what);
// and words for bash: TEXT in single quotes, inside which nothing is special but the quote.
std::string bashQuoted(std::string_view text);

}  // namespace kavrin
