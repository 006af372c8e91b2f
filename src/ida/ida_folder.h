// The folder of an incremental dynamic analysis, and the runs in it. Each run is a folder like a
// suite's record folder (run/suite.h): the script, the record's values, OpenSees's log, its exit
// status and the recorder files; its script scales the record to the run's level through the
// record's factor (GM_FACTOR = scale factor x the model's g / the record unit's g).
//
// An IDA folder holds:
//   ida.txt          what the runs were written for: the model's name and digest, the intensity,
//                    T1, the damping, the collapse drift, the levels or hunt settings, the
//                    settings of the scripts and one line per record with its own intensity
//   modal/           the modal run T1 is read from (unless a period was given)
//   NN-NAME/         a folder per record, and in it a folder per level run:
//     0.35g/         run.txt (the level and the scale factor), model.tcl (model.py for Python
//                    scripts), NAME.gm.txt, ...
//   ida.csv, fragility.csv, ida.png, fragility.png   the results (ida/ida_results.h)
//   ida.sbatch       with --slurm: the Slurm job array
// A folder whose ida.txt names another model (by its digest) is refused, so that the runs of one
// model are never mixed with another's.
#pragma once

#include "ida/ida_plan.h"
#include "model/model.h"
#include "model/settings.h"
#include "records/record_source.h"
#include "run/suite.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

inline constexpr const char* kIdaManifest = "ida.txt";
inline constexpr const char* kIdaRunFile = "run.txt";
inline constexpr const char* kIdaModalFolder = "modal";
inline constexpr const char* kIdaSlurmScript = "ida.sbatch";
inline constexpr const char* kIdaCsv = "ida.csv";
inline constexpr const char* kFragilityCsv = "fragility.csv";
inline constexpr const char* kIdaChart = "ida.png";
inline constexpr const char* kFragilityChart = "fragility.png";

// The results an IDA writes into its folder: ida.csv, fragility.csv, ida.png, fragility.png.
std::vector<const char*> idaResultNames();
// Every file it writes into the folder itself: ida.txt, the results and ida.sbatch.
std::vector<const char*> idaOutputNames();

struct IdaRecord {
    RecordSource source;
    std::string folder;    // "01-pulse", under the IDA folder
    double intensity = 0;  // the record's own Sa(T1) or PGA, g
};

struct Ida {
    Settings settings;  // those of the scripts, before each run's record and factor
    IdaOptions options;
    std::string modelName, modelDigest;
    std::string modelFile;  // the model or project the IDA was run from, whole; "" unknown
    double gravity = 9810;  // the model's g, its length unit per s2
    std::vector<IdaRecord> records;
};

// The name of the folder of a run at LEVEL: "0.35g".
std::string levelFolderName(double level);

// Gen_tcl > Run IDA "Run"; kavrin-cli ida. Checks what the IDA will run before anything runs:
// the options, a time history analysis (ANA_TYPE 5 or 6) recording node displacements, storeys
// to measure drifts in, every record readable (a plain one needs GM_DT) and no record twice.
// The records' intensities are left at 0 until T1 is known (setIntensities). Throws
// CommandError, FileError, InputError.
Ida prepareIda(const Model& model, const std::string& modelName, const Settings& settings,
               const IdaOptions& options, const std::vector<RecordSource>& records);

// Throws CommandError when FOLDER holds the IDA of another model than IDA's: "FOLDER holds the
// IDA of another model (frame3.s2k, digest 1a2b3c4d...); this one is portal.s2k (digest
// 5e6f...): give another folder". A folder without ida.txt is taken.
void refuseIdaOfAnotherModel(const Ida& ida, const std::string& folder);
// The same for THERE, the IDA read from FOLDER, and the model MODEL_NAME of digest DIGEST; the
// message ends with TAIL (": give another folder", or nothing).
void refuseIdaOfAnotherModel(const Ida& there, const std::string& folder,
                             const std::string& modelName, const std::string& digest,
                             const std::string& tail);

// The checks before the IDA starts in FOLDER, after its outputs were checked against its inputs:
// refuses a FOLDER of another model's IDA (refuseIdaOfAnotherModel) and, with T1 known, gives
// the records their intensities (setIntensities), so that a record that cannot be scaled is
// refused before anything is written.
void checkIdaStart(Ida& ida, const std::string& folder);

// Throws CommandError when a file the IDA writes into FOLDER itself (ida.txt, its results and its
// Slurm script) is one of its inputs: its model file (IDA.modelFile) or one of its records. An
// output never replaces an input.
void refuseIdaOutputsOverInputs(const Ida& ida, const std::string& folder);

// The settings of the modal run T1 is read from: the IDA's, as a modal analysis of at least one
// mode.
Settings modalRunSettings(const Settings& settings);

// Gives every record of IDA its own intensity at T1 (IDA.options.period, above 0 for Sa).
// Throws as readRecordInG and scaleFactor (a record of no intensity).
void setIntensities(Ida& ida);

// The settings of the script of record RECORD of IDA scaled by SCALE: the record, its direction
// and the factor that turns its values into the model's units at that scale.
Settings idaRunSettings(const Ida& ida, size_t record, double scale);

// How long the time history of record RECORD lasts and its time step (run/suite.h).
RecordTiming recordTiming(const Ida& ida, size_t record);

// The script and the files beside it of record RECORD at LEVEL (g): the record scaled by LEVEL /
// its intensity; run.txt is among the files beside it. Throws the generator's errors.
struct RunFiles : RunFolderFiles {
    std::string folder;  // "01-pulse/0.35g"
    double level = 0, scale = 0;
    std::string source;  // the record file read
    std::vector<std::string> warnings;
};
RunFiles runFiles(Model& model, const Ida& ida, size_t record, double level);

// Writes FILES under the IDA folder FOLDER unless they are there already (then the run keeps
// its results); a run whose script changed loses its exit status, so that it runs again.
// Returns whether something was written. Throws FileError, and CommandError when a file beside
// the script would be the record it was made from.
bool writeRun(const std::string& folder, const RunFiles& files);

// Writes ida.txt of IDA into FOLDER (made when missing). Throws FileError.
void writeIdaManifest(const Ida& ida, const std::string& folder);

// Whether FOLDER holds an ida.txt.
bool isIdaFolder(const std::string& folder);

// The IDA of FOLDER's ida.txt. Throws FileError, InputError (file, line).
Ida readIda(const std::string& folder);
// The same from the text of an ida.txt named FILE.
Ida parseIda(std::string_view text, const std::string& file);

// A run of a record, as its run.txt says.
struct IdaRunEntry {
    std::string folder;  // "01-pulse/0.35g"
    double level = 0, scale = 0;
};

// The level and scale factor of a run.txt of the text TEXT named FILE. Throws InputError.
IdaRunEntry parseIdaRun(std::string_view text, const std::string& file);

// The runs written for record RECORD of IDA in FOLDER (every folder of the record's with a
// run.txt), from the lowest level up. Throws FileError, InputError.
std::vector<IdaRunEntry> listRuns(const Ida& ida, size_t record, const std::string& folder);

}  // namespace kavrin
