/*
 * Prepares a suite of ground-motion runs, one folder per record, writes and reads it back, and
 * judges what the runs left behind. Records are parsed and checked first, prepareSuite then
 * generates the scripts in memory, and writeSuite puts them on disk followed by a manifest that
 * parseSuite can read. The run folders carry the state between steps: the script, the log and the
 * exit status file are what readRunStatus, clearRunOutputs and the generated Slurm script share.
 * The order of the suite's entries ties them to their prepared files and to the Slurm task
 * numbers.
 */
#include "run/suite.h"

#include "model/errors.h"
#include "model/input_file.h"
#include "model/number_format.h"
#include "model/plain_names.h"
#include "model/text_file.h"
#include "model/type_rules.h"
#include "project/digest.h"
#include "records/ground_motion.h"
#include "run/manifest_lines.h"
#include "run/opensees_output.h"
#include "tcl/generator.h"
#include "tcl/record_plan.h"
#include "tcl/script_language.h"

#include <filesystem>
#include <optional>
#include <set>

namespace kavrin {

namespace fs = std::filesystem;

namespace {

// manifestText writes this as the first line and parseSuite checks for it, so changing it makes
// the suites already on disk unreadable.
constexpr std::string_view kManifestHead = "Kavrin suite 1";

// What is judged of a line of a log: no problem word lies beyond the first 64 KiB of a line
// OpenSees prints.
constexpr size_t kLongestLogLine = 64 * 1024;

// The name of a run folder's script in LANGUAGE: model.tcl, model.py.
std::string scriptName(ScriptLanguage language) {
    return "model" + std::string(scriptExtension(language));
}

// The names a run folder's script has, one per language.
std::vector<std::string> everyScriptName() {
    // A further script language has to be added here: writeRunFolder removes stale scripts by this
    // list, and clearRunOutputs finds the recorder files through it.
    return {scriptName(ScriptLanguage::Tcl), scriptName(ScriptLanguage::Python)};
}

}  // namespace

// Takes the script apart: the bytes of its side files are moved out, not copied, so the caller
// must not use the script afterwards.
RunFolderFiles runFolderFiles(Script&& script, const Settings& settings) {
    RunFolderFiles files{suiteScriptName(settings), joinCrLf(script.lines), {}};
    for (BesideFile& beside : script.besideFiles)
        files.beside.push_back({beside.name, std::move(beside.bytes)});
    return files;
}

// Returns whether anything was written. When the script and its side files already hold the same
// bytes the folder is left alone, so the exit status of an earlier run still counts for it.
bool writeRunFolder(const std::string& folder, const RunFolderFiles& files) {
    const std::string dir = inFolder(folder);
    // A missing file reads as no value, which equals no text, so a new folder counts as changed.
    bool same = readFileIfThere(dir + files.scriptName) == files.script;
    for (const auto& [name, bytes] : files.beside)
        same = same && readFileIfThere(dir + name) == bytes;
    if (same) return false;
    try {
        fs::create_directories(dir);
        // The old run's end no longer stands for this script, nor the script of the other
        // language for the run.
        std::error_code ignored;
        fs::remove(dir + kExitStatus, ignored);
        for (const std::string& name : everyScriptName())
            if (name != files.scriptName) fs::remove(dir + name, ignored);
        for (const auto& [name, bytes] : files.beside)
            writeFileBytes(dir + name, bytes);
        // The script goes last. If it changed and the writing breaks off before this line, the old
        // script is still there and the next call sees the difference and writes again.
        writeFileBytes(dir + files.scriptName, files.script);
    } catch (const fs::filesystem_error& e) {
        throw FileError("cannot write into", e.path1().string(), e.code().message());
    }
    return true;
}

namespace {

// Writes what parseSuite reads, in the order it expects: the head, the settings, the model, then
// one line per record as record FOLDER FACTOR DIRECTION FILE. Without a digest the model line is
// left out, and refuseResultsOfAnotherModel then accepts the results for whatever model it is
// given.
std::string manifestText(const Suite& suite) {
    std::string text = std::string(kManifestHead) + "\n";
    text += settingLines(suite.settings);
    if (!suite.modelDigest.empty())
        text += "model " + suite.modelDigest + " " + suite.modelName + "\n";
    for (const SuiteEntry& e : suite.entries)
        text += "record " + e.folder + " " + formatGeneral(e.record.factor) + " " +
                std::to_string(e.record.direction) + " " + e.record.file + "\n";
    return text;
}


bool matchesSlurmTime(std::string_view t) {
    // [days-]hours:minutes:seconds, minutes, minutes:seconds, and the other forms Slurm takes:
    // digits with at most one "-" and two ":".
    if (t.empty() || t.size() > 16) return false;
    int dashes = 0, colons = 0;
    // Starting as if a separator had just been read refuses a leading "-" or ":" with the same
    // test that refuses two in a row. So "1-12:00:00" passes, while ":30" and "1::2" do not.
    char last = ':';
    for (char c : t) {
        if (c == '-') ++dashes;
        if (c == ':') ++colons;
        if (!(c >= '0' && c <= '9') && c != '-' && c != ':') return false;
        if ((c == '-' || c == ':') && (last == '-' || last == ':')) return false;
        last = c;
    }
    return dashes <= 1 && colons <= 2 && last != '-' && last != ':';
}

// One to nine digits and at most one capital unit letter: "500" and "2G" pass, "2GB", "2g" and
// "1.5G" do not.
bool matchesSlurmMemory(std::string_view m) {
    size_t digits = 0;
    while (digits < m.size() && m[digits] >= '0' && m[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 9) return false;
    const std::string_view unit = m.substr(digits);
    return unit.empty() || unit == "K" || unit == "M" || unit == "G" || unit == "T";
}

// Whether the words after a colon of --record were meant as a factor or a direction: they are
// made of what numbers are written with ("1e999" and "0x10" too, to be refused as numbers), or
// name a value that is none ("NaN", "inf"). Anything else belongs to the file's name.
bool meantAsNumber(std::string_view word) {
    if (word.empty()) return false;
    if (equalsIgnoringCase(word, "nan") || equalsIgnoringCase(word, "inf") ||
        equalsIgnoringCase(word, "infinity"))
        return true;
    // A digit is required as well, so a word such as "e" or "-" stays part of the file's name
    // although its characters occur in numbers.
    return word.find_first_not_of("0123456789+-.eExX") == std::string_view::npos &&
           word.find_first_of("0123456789") != std::string_view::npos;
}

// A record's factor takes the range of GM_FACTOR.
std::optional<std::string> factorProblem(double factor) {
    return settingRangeProblem(*findSetting("GM_FACTOR"), factor);
}

// The same record with the same factor and direction twice would count twice in a profile's
// statistics.
void refuseRepeatedRecords(const std::vector<SuiteRecord>& records) {
    // Compares each record with the ones before it, so the message names the earlier one first,
    // counted from 1. The same file with another factor or direction is allowed.
    for (size_t k = 0; k < records.size(); ++k)
        for (size_t j = 0; j < k; ++j) {
            const SuiteRecord &a = records[j], &b = records[k];
            if (a.factor == b.factor && a.direction == b.direction && sameFile(a.file, b.file))
                throw CommandError("records " + std::to_string(j + 1) + " and " +
                                   std::to_string(k + 1) + " are both " + b.file + " with factor " +
                                   formatGeneral(b.factor) + " in direction " +
                                   std::to_string(b.direction) +
                                   ": a record counts once in a suite's statistics");
        }
}

}  // namespace

// Reads FILE[:FACTOR[:DIRECTION]] from the right, because the file's name may hold colons itself.
// For "a.at2:1.5:2" the loop takes "2", then "1.5", and leaves "a.at2"; for "C:\a.at2" the part
// after the colon is no number, so the whole text is the file. What is not given comes from the
// settings.
SuiteRecord parseSuiteRecord(std::string_view text, const Settings& settings) {
    std::string_view rest = text;
    std::vector<std::string_view> numbers;
    while (numbers.size() < 2) {
        const size_t colon = rest.rfind(':');
        if (colon == std::string_view::npos || !meantAsNumber(rest.substr(colon + 1))) break;
        // Inserted at the front because the words are met from right to left: numbers[0] is the
        // factor and numbers[1] the direction. A single number is therefore a factor, never a
        // direction.
        numbers.insert(numbers.begin(), rest.substr(colon + 1));
        rest = rest.substr(0, colon);
    }
    // The whole option: it names a file, and the command line holds no huge word.
    const std::string option = "--record " + std::string(text);
    if (rest.empty()) throw CommandError(option + " names no file");
    SuiteRecord record;
    record.file = std::string(rest);
    record.factor = settings.GM_FACTOR;
    record.direction = settings.GM_DIR;
    if (numbers.size() >= 1) {
        const auto factor = tryParseReal(numbers[0]);
        if (!factor)
            throw CommandError(option + ": the factor must be a number, not " +
                               quoteWord(numbers[0]));
        if (auto problem = factorProblem(*factor))
            throw CommandError(option + ": the factor " + *problem);
        record.factor = *factor;
    }
    if (numbers.size() == 2) {
        auto direction = tryParseInt(numbers[1]);
        if (!direction || *direction < 1 || *direction > 3)
            throw CommandError(option + ": the direction must be 1 (X), 2 (Y) or 3 (Z), not " +
                               shortText(numbers[1]));
        record.direction = *direction;
    }
    return record;
}

// Gives the suite's settings with this record's file, factor and direction in place. Script
// generation and recordTiming both go through here, so they see the same record.
Settings recordSettings(const Settings& settings, const SuiteRecord& record) {
    Settings s = settings;
    // A bare name is read here too, so that its values go into the record's folder.
    s.GM_FILE = record.file.find_first_of("/\\") == std::string::npos ? "./" + record.file
                                                                       : record.file;
    s.GM_FACTOR = record.factor;
    s.GM_DIR = record.direction;
    // An AT2 file states its time step and number of points in its header; the shared settings'
    // values must not stand in for them.
    if (isAt2Path(record.file)) {
        s.GM_DT = 0;
        s.GM_NSTEP = 0;
    }
    return s;
}

// Pads the number with zeros to at least two digits, or to as many as the count has, so that the
// folders sort in record order: record 3 of 12 starts with "03-", record 3 of 120 with "003-". The
// number also keeps two records with the same stem apart.
std::string suiteFolderName(int index, int count, std::string_view file) {
    std::string stem = plainStem(file, 60);
    if (stem.empty()) stem = "record";
    const int width = std::max(2, int(std::to_string(count).size()));
    std::string number = std::to_string(index);
    return std::string(size_t(std::max(0, width - int(number.size()))), '0') + number + "-" + stem;
}

std::string suiteScriptName(const Settings& settings) {
    return scriptName(scriptLanguageOf(settings));
}

void refuseOtherThanTimeHistory(const Settings& settings, const std::string& what) {
    if (!usesGroundMotionRecord(settings.ANA_TYPE))
        throw CommandError(what +
                           " runs time histories: ANA_TYPE must be 5 (Time History "
                           "Analysis) or 6 (D+L+Time Hist Analysis), not " +
                           std::to_string(settings.ANA_TYPE));
}

// Does the checks and generates the scripts in memory without creating a folder, so a record that
// fails leaves no half-written suite. Line breaks are refused in settings, model name and record
// names because the manifest gives each of them a single line.
PreparedSuite prepareSuite(Model& model, const std::string& modelName, const Settings& settings,
                           const std::vector<SuiteRecord>& records) {
    refuseOtherThanTimeHistory(settings, "a suite");
    if (records.empty()) throw CommandError("a suite needs at least one record");
    refuseRepeatedRecords(records);
    refuseLineBreaksInSettings(settings);
    if (hasLineBreak(modelName))
        throw CommandError("the model's file name " + quoteWord(modelName) + " holds a line break");

    PreparedSuite prepared;
    prepared.suite.settings = settings;
    prepared.suite.modelName = modelName;
    prepared.suite.modelDigest = modelDigest(model);
    std::set<std::string> seen;
    const int count = int(records.size());
    for (int k = 0; k < count; ++k) {
        const SuiteRecord& record = records[size_t(k)];
        refuseLineBreakInRecordName(record.file);
        SuiteEntry entry{record, suiteFolderName(k + 1, count, record.file)};
        Script script = GENOPENSEES(model, recordSettings(settings, record));
        // A warning that several records share is kept once, under the folder of the first record
        // that raised it. The warnings are read before the script is moved away below.
        for (const std::string& warning : script.warnings)
            if (seen.insert(warning).second)
                prepared.warnings.push_back(entry.folder + ": " + warning);
        prepared.files.push_back(runFolderFiles(std::move(script), settings));
        prepared.suite.entries.push_back(std::move(entry));
    }
    return prepared;
}

// Relies on files[k] belonging to entries[k], as prepareSuite fills them. The result's changed
// list has the same order and tells which run folders were rewritten and so need a new run.
WrittenSuite writeSuite(const PreparedSuite& prepared, const std::string& folder) {
    WrittenSuite written;
    written.suite = prepared.suite;
    written.warnings = prepared.warnings;
    makeFolder(folder);
    const std::string dir = inFolder(folder);
    for (size_t k = 0; k < prepared.files.size(); ++k)
        written.changed.push_back(
            writeRunFolder(dir + written.suite.entries[k].folder, prepared.files[k]));
    // Written after the run folders: isSuiteFolder goes by this file, so a first write that fails
    // earlier does not leave a folder that passes for a suite.
    writeFileBytes(dir + kSuiteManifest, manifestText(written.suite));
    return written;
}

bool isSuiteFolder(const std::string& folder) {
    std::error_code error;
    // The error code keeps a missing or unreadable folder from throwing; it simply is no suite.
    return fs::is_regular_file(inFolder(folder) + kSuiteManifest, error);
}

Suite readSuite(const std::string& folder) {
    const std::string path = inFolder(folder) + kSuiteManifest;
    return parseSuite(readFileBytes(path), path);
}

// Reads the manifest strictly: a line that is neither blank nor of a known kind stops it with its
// line number. Factor and direction get the same range checks as on the command line, since the
// file may have been edited by hand. Entries keep the order of their lines.
Suite parseSuite(std::string_view text, const std::string& file) {
    const TextLines lines = TextLines::fromText(std::string(text));
    checkManifestHead(lines, kManifestHead, "a suite file of this program", file);
    Suite suite;
    std::set<std::string> folders;
    for (int k = 1; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        const int number = k + 1;
        if (stripControl(line).empty()) continue;
        if (line.starts_with("setting ")) {
            readSettingLine(line.substr(8), suite.settings, number, file);
        } else if (line.starts_with("model ")) {
            ModelLine model = readModelLine(line.substr(6), number, file);
            suite.modelDigest = std::move(model.digest);
            suite.modelName = std::move(model.name);
        } else if (line.starts_with("record ")) {
            const auto words = splitWords(line.substr(7), 4);
            if (words.size() != 4)
                throw InputError(number, "a record line reads record FOLDER FACTOR DIRECTION FILE",
                                 file);
            SuiteEntry entry;
            entry.folder = readRecordFolder(words[0], folders, "suite", number, file);
            auto factor = tryParseReal(words[1]);
            auto direction = tryParseInt(words[2]);
            if (!factor) throw InputError(number, invalidRealMessage(words[1]), file);
            if (auto problem = factorProblem(*factor))
                throw InputError(number, "the factor " + *problem, file);
            if (!direction || *direction < 1 || *direction > 3)
                throw InputError(number,
                                 "the direction must be 1, 2 or 3, not " + quoteWord(words[2]),
                                 file);
            entry.record = {std::string(words[3]), *factor, *direction};
            suite.entries.push_back(std::move(entry));
        } else {
            throw InputError(number, "a line of a suite file starts with setting or record, not " +
                                         quoteWord(line),
                             file);
        }
    }
    return suite;
}

// Keeps results from being read with a model they were not run for. FOLDER may be the suite or one
// of its record folders; in the second case the parent's manifest counts only if it lists a folder
// of that name.
void refuseResultsOfAnotherModel(const Model& model, const std::string& modelName,
                                 const std::string& folder) {
    // FOLDER itself, or the suite whose record folder it is.
    const fs::path path = fs::path(inFolder(folder)).parent_path();
    std::optional<Suite> suite;
    if (isSuiteFolder(path.string())) {
        suite = readSuite(path.string());
    } else if (const fs::path parent = path.parent_path(); isSuiteFolder(parent.string())) {
        Suite around = readSuite(parent.string());
        for (const SuiteEntry& entry : around.entries)
            if (entry.folder == path.filename().string()) suite = std::move(around);
    }
    // Nothing is refused when no suite is found or its manifest holds no digest, as there is then
    // nothing to compare with.
    if (!suite || suite->modelDigest.empty() || suite->modelDigest == modelDigest(model)) return;
    throw CommandError("the results in " + folder + " were run for " + suite->modelName +
                       ", not for " + modelName + ": give the model they were run for");
}

// Judges a run from its log and its exit status file. The log is read first because its problem
// lines are part of the outcome that runFailed judges, beside the exit status.
RunStatus readRunStatus(const std::string& folder) {
    const std::string dir = inFolder(folder);
    RunStatus status;
    const std::optional<std::string> exit = readFileIfThere(dir + kExitStatus);
    std::error_code error;
    const bool log = fs::is_regular_file(dir + kRunLog, error);
    if (log) {
        // A log can hold hundreds of megabytes: its lines are judged as they are read.
        forEachLine(InputFile(dir + kRunLog), kLongestLogLine, [&](std::string_view line) {
            const std::string_view stripped = stripControl(line);
            if (!stripped.empty()) status.lastLine.assign(stripped);  // keeps its buffer
            if (!isProblemLine(line)) return;
            if (status.problems++ == 0) status.firstProblem = std::string(stripped);
        });
    }
    // The exit status is written when a run ends, so a log without one means the run has not ended
    // properly, and neither file means it was not started.
    if (!exit) {
        status.state = log ? RunState::Unfinished : RunState::NotRun;
        status.summary = log ? "unfinished: OpenSees left a log but no exit status (it still "
                               "runs, or was stopped)"
                             : "not run yet";
        return status;
    }
    // Removes the line break that writeExitStatus and the Slurm script's echo put after the word.
    const std::string_view word = stripControl(*exit);
    RunOutcome outcome;
    outcome.problems = status.problems;
    if (word == "cancelled") {
        status.state = RunState::Cancelled;
        status.summary = "cancelled";
        return status;
    }
    if (word == "crashed") {
        outcome.normalExit = false;
    } else if (auto code = tryParseInt(word)) {
        outcome.exitCode = *code;
        status.exited = true;
    } else {
        status.state = RunState::Failed;
        status.summary = "failed: " + std::string(kExitStatus) + " says " + quoteWord(word);
        return status;
    }
    status.exitCode = outcome.exitCode;
    if (!runFailed(outcome)) {
        status.state = RunState::Clean;
        status.summary = "finished cleanly";
        return status;
    }
    status.state = RunState::Failed;
    // The first problem line explains a failure best, so it comes before the crash and the bare
    // exit status.
    if (!status.firstProblem.empty())
        status.summary = "failed: " + status.firstProblem;
    else if (!outcome.normalExit)
        status.summary = "failed: OpenSees crashed";
    else
        status.summary = "failed: exit status " + std::to_string(outcome.exitCode);
    // What OpenSees printed last tells most of a failure without a problem line.
    if (status.firstProblem.empty() && !status.lastLine.empty())
        status.summary += " (its log ends with " + quoteWord(status.lastLine) + ")";
    return status;
}

// Gives the first column of the last complete line. From "0.01 5\n0.02 6\n0.0" it returns 0.02:
// the text after the last break may still be in the middle of being written and is ignored.
std::optional<double> lastRecordedTime(std::string_view tail) {
    const size_t end = tail.find_last_of('\n');
    if (end == std::string_view::npos) return std::nullopt;
    // With the only break at position 0, end - 1 would wrap around and the search would find that
    // same break again.
    const size_t before = end == 0 ? std::string_view::npos : tail.find_last_of('\n', end - 1);
    // The line before the last break may start in the middle when the tail cut it.
    if (before == std::string_view::npos) return std::nullopt;
    std::string_view line = stripControl(tail.substr(before + 1, end - before - 1));
    return tryParseReal(line.substr(0, line.find(' ')));
}

RecordTiming recordTiming(const Settings& settings) {
    // A record that cannot be planned yields an empty timing instead of an error, so
    // suiteDurations still returns one value per entry.
    try {
        const RecordPlan plan = planRecord(settings);
        return {plan.dt * plan.steps, plan.dt};
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<double> lastRecordedTimeOf(const std::string& path) {
    // Enough of a recorder file's end for its last line: 100 nodes of three values each.
    constexpr std::uint64_t kTail = 64 * 1024;
    try {
        const InputFile file(path);
        // A file of 100 KiB is read from byte 36864 on; a smaller one is read whole.
        const std::uint64_t start = file.size() > kTail ? file.size() - kTail : 0;
        // From the file's start the first line is whole: a line break stands before it.
        std::string tail = start == 0 ? "\n" : "";
        const size_t before = tail.size();
        // Makes room for the largest read, then cuts the text to the bytes that were really read,
        // so no filler zeros reach the parser.
        tail.resize(before + kTail);
        tail.resize(before + file.read(start, tail.data() + before, kTail));
        return lastRecordedTime(tail);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::vector<double> suiteDurations(const Suite& suite) {
    std::vector<double> seconds;
    for (const SuiteEntry& entry : suite.entries)
        seconds.push_back(recordTiming(recordSettings(suite.settings, entry.record)).duration);
    return seconds;
}

// Finds the files a generated script writes by the text of its lines, without running it. The
// commands must start the line and be spelled as here, so a change in how the generator writes
// them has to be made here too; otherwise clearRunOutputs leaves old results behind.
std::vector<std::string> scriptOutputFiles(std::string_view script) {
    std::vector<std::string> files;
    auto add = [&](std::string_view name) {
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        // Only names of the folder itself: nothing outside it is ever removed.
        if (isPlainName(name)) files.emplace_back(name);
    };
    size_t start = 0;
    while (start < script.size()) {
        const size_t end = std::min(script.find_first_of("\r\n", start), script.size());
        const std::string_view line = script.substr(start, end - start);
        // In a script with CR LF line ends the CR closes the line and the LF then gives an empty
        // one, which matches nothing.
        start = end + 1;
        // Tcl: set period "Periods.txt", recorder ... -file node0.out ...
        if (line.starts_with("set period ")) add(stripControl(line.substr(11)));
        if (line.starts_with("recorder ") || line.starts_with("modalProperties ")) {
            const size_t option = line.find(" -file ");
            if (option == std::string_view::npos) continue;
            const std::string_view rest = line.substr(option + 7);
            // From "recorder Node -file node0.out -time" this takes "node0.out", the word up to
            // the next blank.
            add(rest.substr(0, rest.find(' ')));
        }
        // Python: period = 'Periods.txt', ops.recorder(..., '-file', 'node0.out', ...)
        auto quoted = [&](std::string_view rest) {
            if (rest.empty() || rest.front() != '\'') return;
            rest.remove_prefix(1);
            add(rest.substr(0, rest.find('\'')));
        };
        if (line.starts_with("period = ")) quoted(line.substr(9));
        if (line.starts_with("ops.recorder(") || line.starts_with("ops.modalProperties(")) {
            const size_t option = line.find("'-file', ");
            if (option != std::string_view::npos) quoted(line.substr(option + 9));
        }
    }
    return files;
}

// Removes the log, the exit status and the outputs named by the scripts now in the folder, in
// either language. Call it while the script that made the outputs is still there: once it is
// overwritten, the names only it held are lost. The scripts themselves stay.
void clearRunOutputs(const std::string& folder) {
    const std::string dir = inFolder(folder);
    std::vector<std::string> names = {kRunLog, kExitStatus};
    for (const std::string& name : everyScriptName()) {
        if (const std::optional<std::string> script = readFileIfThere(dir + name)) {
            const std::vector<std::string> outputs = scriptOutputFiles(*script);
            names.insert(names.end(), outputs.begin(), outputs.end());
        }
    }
    for (const std::string& name : names) {
        std::error_code error;
        // A file that is not there is no error for fs::remove, so names listed twice or never
        // written do no harm.
        fs::remove(dir + name, error);
        if (error) throw FileError("Cannot remove", dir + name, error.message());
    }
}

void writeExitStatus(const std::string& folder, const std::string& status) {
    writeFileBytes(inFolder(folder) + kExitStatus, status + "\n");
}

// Time and memory go unquoted into the #SBATCH lines, so their form is checked strictly. The
// program paths are quoted, but a line break in them would still split the script's line.
void checkSlurmOptions(const SlurmOptions& options) {
    if (!matchesSlurmTime(options.time))
        throw CommandError("--time must be a Slurm time such as 30, 2:00:00 or 1-12:00:00, not " +
                           quoteWord(options.time));
    if (!matchesSlurmMemory(options.memory))
        throw CommandError("--mem must be a Slurm memory size such as 2G or 500M, not " +
                           quoteWord(options.memory));
    if (options.maxTasks < 0) throw CommandError("--max-tasks must not be negative");
    if (options.openSees.empty() || hasLineBreak(options.openSees))
        throw CommandError("the OpenSees program of the tasks must be one line");
    if (options.python.empty() || hasLineBreak(options.python))
        throw CommandError("the Python program of the tasks must be one line");
}

// Builds the job script for the whole suite: one array task per entry, where task k runs the k-th
// folder counted from 1. The options are checked before anything is built from them.
std::string slurmScript(const Suite& suite, const SlurmOptions& options) {
    checkSlurmOptions(options);
    const bool python = scriptLanguageOf(suite.settings) == ScriptLanguage::Python;
    const int n = int(suite.entries.size());
    std::vector<std::string> folders;
    for (const SuiteEntry& e : suite.entries)
        folders.push_back(e.folder);
    std::string s = slurmArrayHead("kavrin-suite", n, options);
    s += "#\n";
    s += "# A suite of " + std::to_string(n) +
         " ground-motion records, one array task per record. Submit it from the\n";
    s += "# suite folder:   sbatch " + std::string(kSlurmScript) + "\n";
    s += std::string("# Each task runs ") + (python ? "OpenSeesPy" : "OpenSees") +
         " in its record's folder and leaves there " + std::string(kRunLog) + " and\n";
    s += "# " + std::string(kExitStatus) +
         "; kavrin-cli drift MODEL --results SUITE_FOLDER collects them.\n";
    s += "set -u\n";
    s += slurmRunsInFolders(folders, suite.settings, options, "a record of this suite");
    return s;
}

std::string slurmArrayHead(const std::string& jobName, int tasks, const SlurmOptions& options) {
    std::string array = "1-" + std::to_string(tasks);
    // "1-12%4" runs twelve tasks with at most four at a time; a limit of 0 leaves the number
    // running to Slurm.
    if (options.maxTasks > 0) array += "%" + std::to_string(options.maxTasks);
    std::string s;
    s += "#!/bin/bash\n";
    s += "#SBATCH --job-name=" + jobName + "\n";
    s += "#SBATCH --array=" + array + "\n";
    s += "#SBATCH --ntasks=1\n";
    s += "#SBATCH --cpus-per-task=1\n";
    s += "#SBATCH --time=" + options.time + "\n";
    s += "#SBATCH --mem=" + options.memory + "\n";
    // Slurm puts the array job's number for %A and the task's for %a, so tasks do not write into
    // one another's output.
    s += "#SBATCH --output=slurm-%A_%a.out\n";
    return s;
}

// Writes the part of the job script that picks one folder by the task number and runs its script
// there. It follows slurmArrayHead, because sbatch stops reading #SBATCH lines at the first
// command.
std::string slurmRunsInFolders(const std::vector<std::string>& folders, const Settings& settings,
                               const SlurmOptions& options, const std::string& what) {
    const bool python = scriptLanguageOf(settings) == ScriptLanguage::Python;
    std::string s = "folders=(\n";
    for (const std::string& folder : folders)
        s += "  " + bashQuoted(folder) + "\n";
    s += ")\n";
    // An environment variable set at submission overrides the program stored here, so a suite can
    // move to another machine without being written again.
    if (python)
        s += "python=${KAVRIN_OPENSEESPY:-" + bashQuoted(options.python) + "}\n";
    else
        s += "opensees=${KAVRIN_OPENSEES:-" + bashQuoted(options.openSees) + "}\n";
    s += "task=${SLURM_ARRAY_TASK_ID:?run this script with sbatch (SLURM_ARRAY_TASK_ID is not "
         "set)}\n";
    // Bash arrays count from 0, hence task - 1 below. Without this check task 0 would ask for
    // index -1, which bash takes as the last folder.
    s += "if (( task < 1 || task > ${#folders[@]} )); then\n";
    s += "  echo \"array task $task is not " + what + " (1-${#folders[@]})\" >&2\n";
    s += "  exit 1\n";
    s += "fi\n";
    // If the folder cannot be entered the task must end here, or the lines below would delete and
    // write files in the wrong place.
    s += "cd \"${SLURM_SUBMIT_DIR:-.}/${folders[task - 1]}\" || exit 1\n";
    // Takes away the previous run's status, so that readRunStatus calls the folder unfinished
    // while the task runs or if it is killed.
    s += "rm -f " + std::string(kExitStatus) + "\n";
    // Standard error joins the log, where readRunStatus looks for problem lines.
    s += (python ? "\"$python\" -u " : "\"$opensees\" ") + suiteScriptName(settings) + " > " +
         std::string(kRunLog) + " 2>&1\n";
    // Saved at once, since the echo that follows would replace $? with its own status.
    s += "status=$?\n";
    s += "echo \"$status\" > " + std::string(kExitStatus) + "\n";
    // Ending with the program's own status lets Slurm show a failed run as a failed task.
    s += "exit \"$status\"\n";
    return s;
}

// Between single quotes bash takes every character as it stands except the quote itself, which is
// written by closing, escaping and opening again: it's becomes 'it'\''s'.
std::string bashQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace kavrin
