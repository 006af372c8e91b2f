/*
 * Plans an IDA, turns each pair of record and level into the files of a run folder, and keeps the
 * plan as a text manifest that can be read back. prepareIda checks the request and builds the plan
 * without intensities; setIntensities fills them in once the period is known, and runFiles needs
 * them to scale a record to a level. writeIdaManifest and parseIda are two sides of one format and
 * must change together, as must runText and parseIdaRun. listRuns finds the runs again from the
 * small file that each run folder holds.
 */
#include "ida/ida_folder.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "model/type_rules.h"
#include "project/digest.h"
#include "records/record_units.h"
#include "results/drift.h"
#include "run/manifest_lines.h"
#include "run/suite.h"
#include "tcl/generator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

namespace kavrin {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kManifestHead = "Kavrin IDA 1";
constexpr std::string_view kRunHead = "Kavrin IDA run 1";

std::string levelsText(const std::vector<double>& levels) {
    std::string text;
    for (double level : levels)
        text += (text.empty() ? "" : ",") + formatGeneral(level);
    return text;
}

// A run's script is a suite record's at the factor that scales the record to the run's level.
Settings runSettings(const Ida& ida, const IdaRecord& record, double scale) {
    // Dividing by perG turns the file's values into g, and gravity turns those into the model's
    // units. For a unit with 981 per g, a gravity of 9.81 and a scale of 2, the factor is 2 * 9.81
    // / 981 = 0.02. A record without a unit counts as in g.
    const double perG = record.source.unit ? record.source.unit->perG : 1;
    return recordSettings(
        ida.settings,
        SuiteRecord{record.source.file, scale * ida.gravity / perG, record.source.direction});
}

std::string runText(double level, double scale) {
    return std::string(kRunHead) + "\nlevel " + formatGeneral(level) + "\nscale " +
           formatGeneral(scale) + "\n";
}

std::string manifestText(const Ida& ida) {
    const IdaOptions& o = ida.options;
    std::string text = std::string(kManifestHead) + "\n";
    text += "model " + ida.modelDigest + " " + ida.modelName + "\n";
    // Left out when empty; parseIda does not ask for this line.
    if (!ida.modelFile.empty()) text += "model-file " + ida.modelFile + "\n";
    text += std::string("measure ") + intensityKeyword(o.measure) + "\n";
    // 17 digits bring a double back unchanged, so scale factors worked out from a manifest read
    // again match those of the first time. The record intensities below are written so for the
    // same reason.
    text += "period " + formatE(o.period, 17) + "\n";
    text += "damping " + formatGeneral(o.damping) + "\n";
    text += "collapse-drift " + formatGeneral(o.collapseDrift) + "\n";
    text += "gravity " + formatGeneral(ida.gravity) + "\n";
    if (o.mode == IdaMode::FixedLevels)
        text += "levels " + levelsText(o.levels) + "\n";
    else
        text += "hunt " + std::to_string(o.runs) + " " + formatGeneral(o.first) + " " +
                formatGeneral(o.step) + "\n";
    text += settingLines(ida.settings);
    // The order of the five words is the one parseIda reads: folder, unit, direction, intensity,
    // file.
    for (const IdaRecord& r : ida.records)
        text += "record " + r.folder + " " + (r.source.unit ? r.source.unit->name : "g") + " " +
                std::to_string(r.source.direction) + " " + formatE(r.intensity, 17) + " " +
                r.source.file + "\n";
    return text;
}

double realIn(std::string_view word, int line, const std::string& file) {
    auto value = tryParseReal(word);
    if (!value) throw InputError(line, invalidRealMessage(word), file);
    return *value;
}

// The value after "KEY " of a line of a manifest: the rest of the line.
struct KeyLine {
    std::string_view key, value;
};
KeyLine keyOf(std::string_view line) {
    const size_t blank = line.find(' ');
    // A line without a blank is all key, with an empty value. Only the first blank splits, so
    // blanks further on stay in the value. Both parts are views into the line and live no longer
    // than its text.
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

// Whether SOURCE is the file (a link to it or another spelling of it too) of one of RECORDS,
// played in the same unit and direction.
bool givenBefore(const RecordSource& source, const std::vector<IdaRecord>& records) {
    // A missing unit compares as g, the same reading that runSettings and the manifest give it.
    auto unitName = [](const RecordSource& s) { return s.unit ? s.unit->name : "g"; };
    for (const IdaRecord& record : records)
        if (record.source.direction == source.direction &&
            std::string_view(unitName(record.source)) == unitName(source) &&
            sameFile(record.source.file, source.file))
            return true;
    return false;
}

}  // namespace

std::vector<const char*> idaResultNames() {
    return {kIdaCsv, kFragilityCsv, kIdaChart, kFragilityChart};
}

std::vector<const char*> idaOutputNames() {
    std::vector<const char*> names = idaResultNames();
    names.insert(names.begin(), kIdaManifest);
    names.push_back(kIdaSlurmScript);
    return names;
}

std::string levelFolderName(double level) {
    // Levels that formatGeneral writes alike share one folder.
    return formatGeneral(level) + "g";
}

Ida prepareIda(const Model& model, const std::string& modelName, const Settings& settings,
               const IdaOptions& options, const std::vector<RecordSource>& records) {
    // The options, settings and model are checked before the first record is read, so a request
    // that cannot run is refused early.
    checkIdaOptions(options);
    refuseOtherThanTimeHistory(settings, "an IDA");
    if (settings.REC_NODE_DISP == 0)
        throw CommandError(
            "an IDA measures storey drifts from the node displacements: "
            "REC_NODE_DISP must be on");
    refuseLineBreaksInSettings(settings);
    if (records.empty()) throw CommandError("an IDA needs at least one record");
    // Called as a check; nothing it returns is used here.
    findStoreys(model);

    Ida ida;
    ida.settings = settings;
    ida.options = options;
    ida.modelName = modelName;
    ida.modelDigest = modelDigest(model);
    ida.gravity = modelGravity(model.lengthUnit);
    const int count = int(records.size());
    for (int k = 0; k < count; ++k) {
        IdaRecord record;
        record.source = records[size_t(k)];
        refuseLineBreakInRecordName(record.source.file);
        std::error_code error;
        // The whole path is kept so that the manifest still finds the record from another working
        // directory. If it cannot be worked out, the name stays as given.
        const fs::path whole = fs::absolute(record.source.file, error);
        if (!error) record.source.file = whole.lexically_normal().string();
        if (givenBefore(record.source, ida.records))
            throw CommandError("the record " + records[size_t(k)].file + " (" +
                               record.source.unit->name + ", direction " +
                               std::to_string(record.source.direction) + ") is given twice");
        // The values are dropped: reading now brings out an unreadable record before the IDA
        // starts, not in the middle of it. setIntensities reads the record again.
        readRecordInG(record.source, settings.GM_DT);
        record.folder = suiteFolderName(k + 1, count, record.source.file);
        ida.records.push_back(std::move(record));
    }
    return ida;
}

void refuseIdaOfAnotherModel(const Ida& ida, const std::string& folder) {
    // A folder without a manifest is accepted, whatever else it holds.
    if (!isIdaFolder(folder)) return;
    refuseIdaOfAnotherModel(readIda(folder), folder, ida.modelName, ida.modelDigest,
                            ": give another folder");
}

void refuseIdaOfAnotherModel(const Ida& there, const std::string& folder,
                             const std::string& modelName, const std::string& digest,
                             const std::string& tail) {
    // The digest alone decides, so the same model under another name passes; the names serve only
    // the message.
    if (there.modelDigest == digest) return;
    throw CommandError(folder + " holds the IDA of another model (" + there.modelName +
                       ", digest " + there.modelDigest.substr(0, 8) + "); this one is " +
                       modelName + " (digest " + digest.substr(0, 8) + ")" + tail);
}

void checkIdaStart(Ida& ida, const std::string& folder) {
    refuseIdaOfAnotherModel(ida, folder);
    // While the period is unknown the intensities stay unset, and setIntensities has to be called
    // after the modal run and before runFiles.
    if (periodIsKnown(ida.options)) setIntensities(ida);
}

void refuseIdaOutputsOverInputs(const Ida& ida, const std::string& folder) {
    // Goes through each output an IDA can write, charts and job script included, against the model
    // file and all the records, so that no later step can overwrite an input.
    for (const char* name : idaOutputNames()) {
        const std::string output = inFolder(folder) + name;
        if (!ida.modelFile.empty()) refuseOutputOverInput(output, ida.modelFile, "model file");
        for (const IdaRecord& record : ida.records)
            refuseOutputOverInput(output, record.source.file, "record");
    }
}

Settings modalRunSettings(const Settings& settings) {
    Settings s = settings;
    s.ANA_TYPE = MODAL_ANALYSIS;
    // Keeps the number of modes from 1 to 3: 12 becomes 3, and 0 becomes 1.
    s.NUM_MODES = std::max(1, std::min(s.NUM_MODES, 3));
    return s;
}

void setIntensities(Ida& ida) {
    for (IdaRecord& record : ida.records) {
        const RecordInG values = readRecordInG(record.source, ida.settings.GM_DT);
        record.intensity =
            recordIntensity(values, ida.options.measure, ida.options.period, ida.options.damping);
        // The factor is not kept. The call lets an intensity that cannot be scaled be refused
        // here, with the record's name, before a run is made from it.
        scaleFactor(1, record.intensity, record.source.file);
    }
}

Settings idaRunSettings(const Ida& ida, size_t record, double scale) {
    // An index past the last record throws std::out_of_range.
    return runSettings(ida, ida.records.at(record), scale);
}

RecordTiming recordTiming(const Ida& ida, size_t record) {
    // Uses a scale of 1 and no intensity, so it can be asked before setIntensities has run.
    return recordTiming(idaRunSettings(ida, record, 1));
}

RunFiles runFiles(Model& model, const Ida& ida, size_t record, double level) {
    const IdaRecord& r = ida.records.at(record);
    RunFiles files;
    files.folder = r.folder + "/" + levelFolderName(level);
    files.level = level;
    // The factor that brings the record to this level: a record of intensity 0.4 g needs 2.5 to
    // reach 1 g. This is the value written to the run file; the script's factor also takes in
    // gravity and the record's unit.
    files.scale = scaleFactor(level, r.intensity, r.source.file);
    Script script = GENOPENSEES(model, runSettings(ida, r, files.scale));
    // The warnings are copied out before the script is moved from below.
    for (const std::string& warning : script.warnings)
        files.warnings.push_back(r.folder + ": " + warning);
    // Assigns the RunFolderFiles part alone and leaves RunFiles' own members as set. The run file
    // is added only after this, so that the assignment cannot replace it.
    static_cast<RunFolderFiles&>(files) = runFolderFiles(std::move(script), ida.settings);
    files.beside.push_back({kIdaRunFile, runText(level, files.scale)});
    files.source = r.source.file;
    return files;
}

bool writeRun(const std::string& folder, const RunFiles& files) {
    const std::string dir = inFolder(folder) + files.folder + "/";
    // The copy of a record never replaces the record itself (one named from an earlier IDA's
    // run folder).
    for (const auto& [name, bytes] : files.beside)
        if (!files.source.empty()) refuseOutputOverInput(dir + name, files.source, "record");
    // Reached only when the loop has passed each file, so a refusal leaves the run folder as it
    // was.
    return writeRunFolder(dir, files);
}

void writeIdaManifest(const Ida& ida, const std::string& folder) {
    makeFolder(folder);
    writeFileBytes(inFolder(folder) + kIdaManifest, manifestText(ida));
}

bool isIdaFolder(const std::string& folder) {
    std::error_code error;
    // With the error code, a folder that is missing or cannot be read gives false and throws
    // nothing.
    return fs::is_regular_file(inFolder(folder) + kIdaManifest, error);
}

Ida readIda(const std::string& folder) {
    const std::string path = inFolder(folder) + kIdaManifest;
    return parseIda(readFileBytes(path), path);
}

Ida parseIda(std::string_view text, const std::string& file) {
    const TextLines lines = TextLines::fromText(std::string(text));
    checkManifestHead(lines, kManifestHead, "an IDA file of this program", file);
    Ida ida;
    IdaOptions& o = ida.options;
    // Only the model and the plan must be present; the other lines may be absent and then leave
    // the defaults in place.
    bool hasModel = false, hasPlan = false;
    std::set<std::string> folders;
    for (int k = 1; k < lines.size(); ++k) {
        const std::string_view line = stripControl(lines[k]);
        const int number = k + 1;
        if (line.empty()) continue;
        const auto [key, value] = keyOf(line);
        auto real = [&](std::string_view word) { return realIn(word, number, file); };
        if (key == "model") {
            ModelLine model = readModelLine(value, number, file);
            ida.modelDigest = std::move(model.digest);
            ida.modelName = std::move(model.name);
            hasModel = true;
        } else if (key == "model-file") {
            ida.modelFile = std::string(value);
        } else if (key == "measure") {
            // The parsers of options know nothing of files, so their CommandError is turned into
            // an InputError with the line and the file. The levels below are handled likewise.
            try {
                o.measure = parseIntensityMeasure(value);
            } catch (const CommandError&) {
                throw InputError(number, "the measure is sa or pga, not " + quoteWord(value), file);
            }
        } else if (key == "period") {
            o.period = real(value);
        } else if (key == "damping") {
            o.damping = real(value);
        } else if (key == "collapse-drift") {
            o.collapseDrift = real(value);
        } else if (key == "gravity") {
            ida.gravity = real(value);
            // The negated test turns away NaN as well. Gravity multiplies the factor of each
            // script, so 0 would silence every record.
            if (!(ida.gravity > 0))
                throw InputError(number, "the gravity must be above 0, not " + quoteWord(value),
                                 file);
        } else if (key == "levels") {
            // A levels line and a hunt line both set the mode, so if a file has both, the later
            // one decides.
            o.mode = IdaMode::FixedLevels;
            try {
                o.levels = parseLevels(value);
            } catch (const CommandError& error) {
                throw InputError(number, error.what(), file);
            }
            hasPlan = true;
        } else if (key == "hunt") {
            const auto words = splitWords(value, 3);
            auto runs = tryParseInt(words[0]);
            if (words.size() != 3 || !runs)
                throw InputError(number, "a hunt line reads hunt RUNS FIRST STEP", file);
            o.mode = IdaMode::HuntFill;
            o.runs = *runs;
            o.first = real(words[1]);
            o.step = real(words[2]);
            hasPlan = true;
        } else if (key == "setting") {
            readSettingLine(value, ida.settings, number, file);
        } else if (key == "record") {
            const auto words = splitWords(value, 5);
            if (words.size() != 5)
                throw InputError(number,
                                 "a record line reads record FOLDER UNIT DIRECTION INTENSITY FILE",
                                 file);
            IdaRecord record;
            record.folder = readRecordFolder(words[0], folders, "IDA", number, file);
            record.source.unit = findAccelerationUnit(words[1]);
            if (!record.source.unit)
                throw InputError(
                    number,
                    "unknown unit " + quoteWord(words[1]) + ": give " + accelerationUnitNames(),
                    file);
            auto direction = tryParseInt(words[2]);
            if (!direction || *direction < 1 || *direction > 3)
                throw InputError(
                    number, "the direction must be 1, 2 or 3, not " + quoteWord(words[2]), file);
            record.source.direction = *direction;
            record.intensity = real(words[3]);
            record.source.file = std::string(words[4]);
            ida.records.push_back(std::move(record));
        } else {
            throw InputError(
                number,
                "a line of an IDA file does not start with " + quoteWord(key) +
                    " (model, model-file, measure, period, "
                    "damping, collapse-drift, gravity, levels, hunt, setting or record)",
                file);
        }
    }
    if (!hasModel)
        throw InputError(lines.size(), "the IDA file names no model (model DIGEST NAME)", file);
    if (!hasPlan)
        throw InputError(lines.size(), "the IDA file has neither levels nor a hunt line", file);
    try {
        checkIdaOptions(o);
    } catch (const CommandError& error) {
        throw InputError(0, error.what(), file);
    }
    return ida;
}

IdaRunEntry parseIdaRun(std::string_view text, const std::string& file) {
    const TextLines lines = TextLines::fromText(std::string(text));
    checkManifestHead(lines, kRunHead, "a run file of an IDA", file);
    IdaRunEntry entry;
    // The flags tell a value that was read from a default left in the entry; both lines are
    // required.
    bool level = false, scale = false;
    for (int k = 1; k < lines.size(); ++k) {
        const std::string_view line = stripControl(lines[k]);
        if (line.empty()) continue;
        const auto [key, value] = keyOf(line);
        if (key == "level") {
            entry.level = realIn(value, k + 1, file);
            level = true;
            if (!(entry.level > 0))
                throw InputError(k + 1, "the level must be above 0 g, not " + quoteWord(value),
                                 file);
        } else if (key == "scale") {
            entry.scale = realIn(value, k + 1, file);
            scale = true;
        } else {
            throw InputError(
                k + 1, "a line of a run file starts with level or scale, not " + quoteWord(line),
                file);
        }
    }
    if (!level || !scale)
        throw InputError(lines.size(), "the run file gives no level or no scale", file);
    return entry;
}

std::vector<IdaRunEntry> listRuns(const Ida& ida, size_t record, const std::string& folder) {
    const std::string recordFolder = ida.records.at(record).folder;
    const fs::path dir = fs::path(inFolder(folder) + recordFolder);
    std::vector<IdaRunEntry> runs;
    std::error_code error;
    // A record that has had no run yet has no folder, which gives an empty list and not an error.
    if (!fs::is_directory(dir, error)) return runs;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        const std::string path = (entry.path() / kIdaRunFile).string();
        std::optional<std::string> text = readFileIfThere(path);
        // The run file is what makes a folder a run: entries without one are passed over, while
        // one that cannot be parsed stops the listing.
        if (!text) continue;
        IdaRunEntry run = parseIdaRun(*text, path);
        // Relative to the IDA folder, in the same form as the folder that runFiles sets.
        run.folder = recordFolder + "/" + entry.path().filename().string();
        runs.push_back(std::move(run));
    }
    // If the folder cannot be opened, the iterator starts at its end and the loop makes no pass;
    // this test tells that case from an empty folder.
    if (error) throw FileError("cannot list", dir.string(), error.message());
    // A directory is listed in no particular order. Sorting by the number puts 2 g before 10 g,
    // which the folder names as text would not.
    std::sort(runs.begin(), runs.end(),
              [](const IdaRunEntry& a, const IdaRunEntry& b) { return a.level < b.level; });
    return runs;
}

}  // namespace kavrin
