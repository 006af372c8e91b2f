// The results of an IDA folder (ida/ida_folder.h): every run judged stable, collapsed or failed,
// the IDA curves with their 16 %, 50 % and 84 % fractiles, and the collapse fragility. A run has
// collapsed when its peak storey drift passes the collapse drift or when its time history stopped
// before its end (the step loop gave up, or OpenSees could not go on). Plain numbers; the Curves
// window and kavrin-cli ida draw them.
#pragma once

#include "ida/fragility.h"
#include "ida/ida_folder.h"
#include "results/drift.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrin {

// How a run stands: "stable", "collapsed", "failed", "cancelled", "unfinished" or "not run".
struct IdaRunResult {
    std::string record;  // the record's folder name
    size_t recordIndex = 0;
    std::string folder;                               // "01-pulse/0.35g"
    double level = 0, intensity = 0, scale = 0;       // g, g, -
    double peakStoreyDrift = -1, peakRoofDrift = -1;  // %, -1 when not measured
    bool collapsed = false;
    std::string state;
    std::string problem;  // the first problem line of the run's log
};

// Judges the run in FOLDER (an IDA run folder) of record RECORD of IDA. Never throws for what a
// run left behind: a file that cannot be read makes the run "failed" with the reason.
// TIMING is the record's (recordTiming): a run whose node file ends before it stopped early.
IdaRunResult judgeRun(const Model& model, const Ida& ida, const StoreyLayout& layout, size_t record,
                      const IdaRunEntry& run, const std::string& folder, RecordTiming timing);

// Whether a run is finished with an outcome the IDA counts: stable or collapsed.
bool counts(const IdaRunResult& run);

// One point of an IDA curve.
struct IdaPoint {
    double drift = 0;  // %
    double level = 0;  // g
};

// A record's IDA curve: from (0, 0) through its stable runs from the lowest level up, to its
// first collapse, which is drawn flat at the last stable level out to the collapse drift.
struct IdaCurve {
    std::string record;
    std::vector<IdaPoint> points;
    std::optional<double> capacity;  // g: the last stable level below its first collapse
    double highestStable = 0;        // g
};

// The fractile curves: at each drift, the fractile of the records' intensities at which their
// curves reach it (a flat line's level beyond its end).
struct FractileCurves {
    std::vector<double> drifts;         // %
    std::vector<double> p16, p50, p84;  // g; NaN where fewer records reach the drift
};

struct IdaResults {
    Ida ida;
    std::vector<IdaRunResult> runs;  // record by record, from the lowest level up
    std::vector<IdaCurve> curves;    // per record
    FractileCurves fractiles;
    std::optional<Fragility> fragility;
    // The observed collapse fractions the fit is drawn over: per level (fixed levels) or the
    // records' collapse intensities in order (hunt and fill).
    std::vector<IdaPoint> observed;  // drift field unused: level and fraction
    std::vector<double> observedFraction;
    std::vector<std::string> notes;  // "01-pulse: no collapse up to 2.8 g", failed runs
};

// Post > Curves "IDA curves" and "Collapse fragility"; kavrin-cli ida and ida --report. The
// results of the IDA folder FOLDER for MODEL. Throws CommandError when FOLDER holds the IDA of
// another model, FileError and InputError (file, line) for its ida.txt and run.txt files.
IdaResults loadIdaResults(const Model& model, const std::string& modelName,
                          const std::string& folder);

// The same from the IDA read already and its runs judged.
IdaResults summariseIda(Ida ida, std::vector<IdaRunResult> runs);

// ida.csv: record,level,im_unscaled,scale_factor,peak_storey_drift,peak_roof_drift,collapsed,
// state,problem; intensities in g, drift ratios in %, one row per run.
std::string idaCsv(const IdaResults& results);

// fragility.csv: median,beta,method and one row (an empty row of the header alone when no fit
// could be made).
std::string fragilityCsv(const IdaResults& results);

// The table beside a view of the results, as text: its column headings and rows.
struct IdaTable {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
};

// Per record (the IDA curves): Record, Runs, Collapsed, Highest stable (g), Collapse (g) (the
// level its curve goes flat at; empty when it did not collapse).
IdaTable idaRecordTable(const IdaResults& results);

// Per observed point of the collapse fragility: Level (g), Observed (the fraction of runs at the
// level, or of records, that collapsed), Fitted (the fit's probability there; empty unfitted).
IdaTable fragilityTable(const IdaResults& results);

// Post > Curves "CSV..." of the collapse fragility: level,observed_fraction,fitted_probability,
// a row per observed point.
std::string fragilityPointsCsv(const IdaResults& results);

// The fractile P (0 to 1) of VALUES (sorted or not) by linear interpolation between order
// statistics; +infinity counts as above every value.
double fractile(std::vector<double> values, double p);

}  // namespace kavrin
