// Storey drift profiles of time histories, read from the node files OpenSees wrote.
//
// Storeys are the levels (heights Z) of the model's diaphragms where it has them; otherwise the
// distinct heights of the nodes that are not fully restrained. Heights within 1 mm of each other
// (in the model's length unit; millimetres when it names none) are one level, and so are levels
// closer than a twentieth of the typical storey height (the median of the heights between
// levels, the tiny ones left out): a node a few millimetres off its floor
// belongs to that floor (the layout's warnings name it) rather than making a storey of its own. The
// base is the highest level of the supports (nodes held in X, Y and Z; a plane frame's nodes held
// only out of its plane are none), and only levels above it are storeys. A storey moves as its
// diaphragm's master node (the mean of the masters when several diaphragms share a level) or,
// without a diaphragm, as the mean of its nodes; the base as the mean of its supports
// (which stand still under a uniform excitation and move under a multiple-support one).
//
// Drift ratio of storey i at a step = (displacement of i - displacement of i - 1) / height of i,
// where storey 0 is the base. A record's peak is the largest absolute value over its steps (those
// of the time history: the gravity steps of type 6 are left out). A record counts only in the
// direction it shakes: a profile in X is made of the records along X.
#pragma once

#include "model/model.h"
#include "model/settings.h"
#include "model/value_range.h"

#include <string>
#include <vector>

namespace kavrin {

struct Storey {
    double level = 0;        // height Z
    double height = 0;       // above the level below (the base for the first)
    std::vector<int> nodes;  // the diaphragm masters, or the nodes of the level
    bool diaphragm = false;
};

struct StoreyLayout {
    double baseLevel = 0;
    std::vector<int> baseNodes;
    std::vector<Storey> storeys;        // from the lowest up
    std::vector<std::string> warnings;  // nodes gathered into a level they are not on
};

// The storeys of MODEL. Throws CommandError for a model without supports or without a level
// above its base.
StoreyLayout findStoreys(const Model& model);

// The peaks of one run.
struct DriftRecord {
    std::string name;                    // the record (its folder's name)
    std::vector<double> peakDrift[2];    // per storey, in X and in Y, as ratios
    double peakRoof[2] = {0, 0};         // largest |roof - base| displacement, X and Y
    int steps = 0;                       // time steps read
    int direction = 1;                   // the direction the record shakes: 1 X, 2 Y, 3 Z
};

// The drift limits a chart draws, in %.
inline constexpr ValueRange kDriftLimitRange{0, 100};

// Post > Curves "Drift profile"; kavrin-cli drift. The peaks of the run whose node files are in
// FOLDER, for MODEL as generated with SETTINGS (ANA_TYPE 5, 6 or 7; REC_FILE_MODE says which
// files; GM_DIR the direction the record shakes, X for a multiple-support excitation). Throws
// CommandError for another analysis type or without node displacement files, FileError when a file
// cannot be read, InputError (file, line) for a step without the values of a storey node or a field
// that is not a number.
DriftRecord readDriftRecord(const Model& model, const Settings& settings, const StoreyLayout& layout,
                            const std::string& folder, const std::string& name);

// The profiles of several records with their statistics per storey.
struct DriftProfile {
    StoreyLayout layout;
    std::vector<DriftRecord> records;
    std::vector<double> mean[2], meanPlusSd[2];  // per storey, X and Y (sample deviation)
    double meanRoof[2] = {0, 0}, meanPlusSdRoof[2] = {0, 0};
    std::vector<std::string> notes;  // records left out (not run, failed) and why
    std::string lengthUnit;
};

// The statistics of RECORDS over LAYOUT, in each direction over the records along it.
DriftProfile summarise(StoreyLayout layout, std::vector<DriftRecord> records);

// The records of PROFILE that count in its profile in DIRECTION (1 X, 2 Y): those shaking along
// it.
std::vector<const DriftRecord*> recordsAlong(const DriftProfile& profile, int direction);

// Throws CommandError unless a record of PROFILE shakes in DIRECTION (1 X, 2 Y).
void checkDriftDirection(const DriftProfile& profile, int direction);

// Post > Curves "Drift profile"; kavrin-cli drift. The profile of FOLDER: a suite folder (one
// record per run folder; those without a clean run are left out with a note) or the folder of
// one run. A suite brings the settings its scripts were generated with; SETTINGS serve a single
// run. Throws CommandError when no record has results, and the errors of readDriftRecord.
DriftProfile loadDriftProfile(const Model& model, const Settings& settings,
                              const std::string& folder);

// kavrin-cli drift -o OUT.csv; Curves "CSV...". The profile in DIRECTION (1 X, 2 Y) as CSV: one
// row per storey (storey, level, height, then the peak drift ratio in % of every record along
// DIRECTION, the mean and the mean plus one standard deviation), then a row of the peak roof
// displacements. Throws as checkDriftDirection.
std::string driftCsv(const DriftProfile& profile, int direction);

}  // namespace kavrin
