/*
 * Turns the finished runs of an IDA folder into curves, fractiles, a fragility fit and the tables
 * written from them. loadIdaResults reads the manifest and has judgeRun give each run a state and
 * its peak drifts; summariseIda then sorts the runs, builds one curve per record and derives the
 * rest from those curves and runs. The sort has to come first, because the curves are built in
 * rising order of level. Runs that are neither stable nor collapsed stay in the listings but shape
 * no curve or fit.
 */
#include "ida/ida_results.h"

#include "model/csv.h"
#include "model/errors.h"
#include "model/number_format.h"
#include "model/recorder_groups.h"
#include "model/text_file.h"
#include "project/digest.h"
#include "run/suite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

namespace kavrin {

namespace {

// Marks a drift at which a fractile curve has no known level.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Stands for a level above everything that was run, so that a record without a collapse sorts last
// among the others.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Direction 3 takes the larger of both horizontal components, 2 the second and any other value the
// first. The ratios become percent here, 0.012 giving 1.2, to compare with the collapse drift.
double peakOf(const DriftRecord& drift, int direction) {
    double peak = 0;
    for (int d = 0; d < 2; ++d) {
        if (direction != 3 && d != (direction == 2 ? 1 : 0)) continue;
        for (double ratio : drift.peakDrift[d])
            peak = std::max(peak, ratio);
    }
    return peak * 100;
}

double roofOf(const DriftRecord& drift, const StoreyLayout& layout, int direction) {
    // The storey list must not be empty, and its last entry is taken as the roof. A roof
    // displacement of 90 over a height of 9000 gives 1 %.
    const double height = layout.storeys.back().level - layout.baseLevel;
    const double roof = direction == 3   ? std::max(drift.peakRoof[0], drift.peakRoof[1])
                        : direction == 2 ? drift.peakRoof[1]
                                         : drift.peakRoof[0];
    return roof / height * 100;
}

// A negative or non-finite value becomes an empty CSV field rather than a misleading number.
std::string number(double value) {
    return value < 0 || !std::isfinite(value) ? std::string() : formatGeneral(value);
}

std::string percent(double value) {
    return value < 0 || !std::isfinite(value) ? std::string()
                                              : formatGeneral(std::round(value * 1e8) / 1e8);
}

// A probability to DECIMALS places: 1E-263 is 0 to the reader.
std::string probabilityText(double p, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return formatGeneral(std::round(p * scale) / scale);
}

IdaCurve curveOf(const IdaResults& results, size_t record) {
    IdaCurve curve;
    curve.record = results.ida.records[record].folder;
    double firstCollapse = kInfinity;
    for (const IdaRunResult& run : results.runs)
        if (run.recordIndex == record && run.state == "collapsed")
            firstCollapse = std::min(firstCollapse, run.level);
    curve.points.push_back({0, 0});
    double lastStable = 0;
    for (const IdaRunResult& run : results.runs) {
        if (run.recordIndex != record || run.state != "stable") continue;
        curve.highestStable = std::max(curve.highestStable, run.level);
        if (run.level >= firstCollapse) continue;
        curve.points.push_back({run.peakStoreyDrift, run.level});
        lastStable = run.level;
    }
    if (std::isfinite(firstCollapse)) {
        // The capacity is the highest level that stood below the first collapse, or the collapse
        // level itself when nothing stood below it.
        curve.capacity = lastStable > 0 ? lastStable : firstCollapse;
        curve.points.push_back({results.ida.options.collapseDrift, *curve.capacity});
        if (lastStable == 0) curve.points.back().level = firstCollapse;
    }
    return curve;
}

// The level at which CURVE first reaches DRIFT; its capacity beyond its last stable run, or
// infinity (unknown: above what was run) when it never collapsed.
double levelAt(const IdaCurve& curve, double drift) {
    // A curve with a capacity ends in the closing point curveOf added, which is not a run and is
    // left out of the interpolation. fractilesOf counts the same way, so the three must change
    // together.
    const size_t stable = curve.points.size() - (curve.capacity ? 1 : 0);
    for (size_t k = 1; k < stable; ++k) {
        const IdaPoint& a = curve.points[k - 1];
        const IdaPoint& b = curve.points[k];
        if (b.drift >= drift) {
            // Both drifts can only be equal here when they are 0, on the first segment; returning
            // early avoids dividing by zero.
            if (b.drift <= a.drift) return b.level;
            // Between 1 % at 0.2 g and 3 % at 0.4 g, a drift of 2 % gives t = 0.5 and 0.3 g.
            const double t = std::clamp((drift - a.drift) / (b.drift - a.drift), 0.0, 1.0);
            return a.level + t * (b.level - a.level);
        }
    }
    return curve.capacity ? *curve.capacity : kInfinity;
}

FractileCurves fractilesOf(const std::vector<IdaCurve>& curves, double collapseDrift) {
    FractileCurves f;
    double largest = 0;
    bool collapses = false;
    for (const IdaCurve& curve : curves) {
        collapses = collapses || curve.capacity.has_value();
        const size_t stable = curve.points.size() - (curve.capacity ? 1 : 0);
        for (size_t k = 0; k < stable; ++k)
            largest = std::max(largest, curve.points[k].drift);
    }
    // The axis reaches the collapse drift only if some record collapsed; otherwise it stops at the
    // largest drift of a stable run. If that is 0 there is nothing to draw and the curves stay
    // empty.
    const double end = collapses ? std::max(largest, collapseDrift) : largest;
    if (curves.empty() || !(end > 0)) return f;
    constexpr int kSteps = 100;
    std::vector<double> levels;
    for (int k = 0; k <= kSteps; ++k) {
        const double drift = end * k / kSteps;
        levels.clear();
        // Every record contributes a level at every drift, infinity included, so the fractiles are
        // always taken over the same number of records.
        for (const IdaCurve& curve : curves)
            levels.push_back(levelAt(curve, drift));
        f.drifts.push_back(drift);
        for (auto [p, out] : {std::pair{0.16, &f.p16}, {0.5, &f.p50}, {0.84, &f.p84}}) {
            const double value = fractile(levels, p);
            // An infinite fractile means too few records collapsed to place it at this drift. It
            // is stored as NaN so that the three lists stay as long as drifts.
            out->push_back(std::isfinite(value) ? value : kNaN);
        }
    }
    return f;
}

void fitFixedLevels(IdaResults& results) {
    // The map groups runs by exactly equal level and hands them on in rising order, so
    // counts.back() below is the highest level.
    std::map<double, CollapseCount> byLevel;
    for (const IdaRunResult& run : results.runs) {
        // This calls the function counts; the vector of the same name is declared only after the
        // loop and hides it from there on.
        if (!counts(run)) continue;
        CollapseCount& c = byLevel[run.level];
        c.level = run.level;
        ++c.runs;
        c.collapsed += run.collapsed ? 1 : 0;
    }
    std::vector<CollapseCount> counts;
    for (const auto& [level, c] : byLevel) {
        counts.push_back(c);
        // The drift of an observed point is unused and left at 0; only its level is read by the
        // tables. observed and observedFraction must grow together, as they are read by the same
        // index.
        results.observed.push_back({0, level});
        results.observedFraction.push_back(double(c.collapsed) / c.runs);
    }
    results.fragility = fitCollapseCounts(counts);
    if (!results.fragility && !counts.empty())
        results.notes.push_back(counts.back().collapsed == 0
                                    ? "no run collapsed: no fragility can be fitted"
                                    : "every run collapsed: no fragility can be fitted");
}

void fitHuntFill(IdaResults& results) {
    std::vector<CollapseIntensity> intensities;
    for (const IdaCurve& curve : results.curves) {
        if (curve.capacity) {
            intensities.push_back({*curve.capacity, false});
        } else if (curve.highestStable > 0) {
            // A record that never collapsed is censored: its collapse lies somewhere above the
            // highest level that stood. A record with no stable and no collapsed run adds nothing.
            intensities.push_back({curve.highestStable, true});
            results.notes.push_back(curve.record + ": no collapse up to " +
                                    formatGeneral(curve.highestStable) + " g");
        }
    }
    std::vector<double> collapses;
    for (const CollapseIntensity& c : intensities)
        if (!c.censored) collapses.push_back(c.level);
    std::sort(collapses.begin(), collapses.end());
    for (size_t k = 0; k < collapses.size(); ++k) {
        results.observed.push_back({0, collapses[k]});
        // The divisor includes the censored records, so three collapses among four records give
        // 0.25, 0.5 and 0.75 and never reach 1.
        results.observedFraction.push_back(double(k + 1) / double(intensities.size()));
    }
    results.fragility = fitCollapseIntensities(intensities);
    if (!results.fragility && !intensities.empty())
        results.notes.push_back("no record collapsed: no fragility can be fitted");
}

}  // namespace

// Works from the cheapest evidence to the costliest: the run's status, then its exit code, and
// only for a clean exit the recorder files. The earlier returns leave the drifts at their
// defaults.
IdaRunResult judgeRun(const Model& model, const Ida& ida, const StoreyLayout& layout, size_t record,
                      const IdaRunEntry& run, const std::string& folder, RecordTiming timing) {
    IdaRunResult r;
    r.recordIndex = record;
    r.record = ida.records.at(record).folder;
    r.folder = run.folder;
    r.level = run.level;
    r.scale = run.scale;
    r.intensity = ida.records[record].intensity;
    const std::string dir = inFolder(folder) + run.folder + "/";
    const RunStatus status = readRunStatus(dir);
    r.problem = status.firstProblem;
    switch (status.state) {
        case RunState::NotRun:
            r.state = "not run";
            return r;
        case RunState::Unfinished:
            r.state = "unfinished";
            return r;
        case RunState::Cancelled:
            r.state = "cancelled";
            return r;
        default:
            break;
    }
    if (!status.exited || status.exitCode != 0) {
        r.state = "failed";
        if (r.problem.empty()) r.problem = status.summary;
        return r;
    }
    try {
        // The settings are rebuilt with the run's own scale, so that the recorder files are looked
        // up and read as its script wrote them.
        Settings settings = idaRunSettings(ida, record, run.scale);
        const DriftRecord drift = readDriftRecord(model, settings, layout, dir, r.record);
        r.peakStoreyDrift = peakOf(drift, ida.records[record].source.direction);
        r.peakRoofDrift = roofOf(drift, layout, ida.records[record].source.direction);
        const std::optional<double> end =
            lastRecordedTimeOf(dir + firstNodeFileName(settings.REC_FILE_MODE));
        // Half a time step of slack absorbs rounding in the recorded times: for 20 s at 0.01 s the
        // last time must be at least 19.995 s. No recorded time at all counts as an early stop,
        // and a duration of 0 turns the test off.
        const bool stoppedEarly =
            timing.duration > 0 && (!end || *end < timing.duration - 0.5 * timing.dt);
        // An analysis that exits normally but ends early is taken as a collapse whatever its
        // drift. The drift limit itself still counts as stable, since the comparison is strict.
        r.collapsed = stoppedEarly || r.peakStoreyDrift > ida.options.collapseDrift;
        r.state = r.collapsed ? "collapsed" : "stable";
        if (stoppedEarly && r.problem.empty())
            r.problem = "the time history stopped at " + formatSignificant(end.value_or(0), 4) +
                        " s of " + formatSignificant(timing.duration, 4) + " s";
    } catch (const std::exception& error) {
        // Unreadable results fail this run alone, so that the remaining runs can still be judged.
        r.state = "failed";
        r.problem = error.what();
    }
    return r;
}

bool counts(const IdaRunResult& run) {
    return run.state == "stable" || run.state == "collapsed";
}

IdaResults loadIdaResults(const Model& model, const std::string& modelName,
                          const std::string& folder) {
    Ida ida = readIda(folder);
    // Refused before any run is judged, since the drifts are measured with this model's storeys.
    refuseIdaOfAnotherModel(ida, folder, modelName, modelDigest(model), "");
    const StoreyLayout layout = findStoreys(model);
    std::vector<IdaRunResult> runs;
    for (size_t k = 0; k < ida.records.size(); ++k) {
        // The timing belongs to the record, not to the level, so it is read once for all its runs.
        const RecordTiming timing = recordTiming(ida, k);
        for (const IdaRunEntry& run : listRuns(ida, k, folder))
            runs.push_back(judgeRun(model, ida, layout, k, run, folder, timing));
    }
    return summariseIda(std::move(ida), std::move(runs));
}

// The order of the steps matters: the sort feeds curveOf, the curves feed the fractiles and the
// hunt and fill fit, and notes on failed runs come ahead of those on the fit.
IdaResults summariseIda(Ida ida, std::vector<IdaRunResult> runs) {
    IdaResults results;
    results.ida = std::move(ida);
    results.runs = std::move(runs);
    std::stable_sort(results.runs.begin(), results.runs.end(),
                     [](const IdaRunResult& a, const IdaRunResult& b) {
                         return a.recordIndex != b.recordIndex ? a.recordIndex < b.recordIndex
                                                               : a.level < b.level;
                     });
    for (const IdaRunResult& run : results.runs)
        if (run.state == "failed") results.notes.push_back(run.folder + ": failed: " + run.problem);
    // One curve per record, even one without runs, so that curve k belongs to record k;
    // idaRecordTable relies on this.
    for (size_t k = 0; k < results.ida.records.size(); ++k)
        results.curves.push_back(curveOf(results, k));
    results.fractiles = fractilesOf(results.curves, results.ida.options.collapseDrift);
    if (results.ida.options.mode == IdaMode::FixedLevels)
        fitFixedLevels(results);
    else
        fitHuntFill(results);
    return results;
}

std::string idaCsv(const IdaResults& results) {
    std::string out =
        "record,level,im_unscaled,scale_factor,peak_storey_drift,peak_roof_drift,collapsed,state,"
        "problem\n";
    for (const IdaRunResult& r : results.runs) {
        out += csvField(r.record) + "," + formatGeneral(r.level) + "," + number(r.intensity) + "," +
               number(r.scale) + "," + percent(r.peakStoreyDrift) + "," + percent(r.peakRoofDrift) +
               "," + (r.collapsed ? "1" : "0") + "," + r.state + "," + csvField(r.problem) + "\n";
    }
    return out;
}

// Without a fit only the header line is written.
std::string fragilityCsv(const IdaResults& results) {
    std::string out = "median,beta,method\n";
    if (results.fragility)
        out += formatSignificant(results.fragility->median, 6) + "," +
               formatSignificant(results.fragility->beta, 6) + "," + results.fragility->method +
               "\n";
    return out;
}

IdaTable idaRecordTable(const IdaResults& results) {
    IdaTable table;
    table.headers = {"Record", "Runs", "Collapsed", "Highest stable (g)", "Collapse (g)"};
    for (size_t k = 0; k < results.curves.size(); ++k) {
        // Runs counts every run of the record, failed and unfinished ones included. The last
        // column shows the curve's capacity: with 0.2 g stable and 0.3 g collapsed it reads 0.2.
        int runs = 0, collapsed = 0;
        for (const IdaRunResult& run : results.runs) {
            if (run.recordIndex != k) continue;
            ++runs;
            collapsed += run.collapsed ? 1 : 0;
        }
        const IdaCurve& curve = results.curves[k];
        table.rows.push_back({curve.record, std::to_string(runs), std::to_string(collapsed),
                              curve.highestStable > 0 ? formatGeneral(curve.highestStable) : "",
                              curve.capacity ? formatGeneral(*curve.capacity) : ""});
    }
    return table;
}

IdaTable fragilityTable(const IdaResults& results) {
    IdaTable table;
    table.headers = {"Level (g)", "Observed", "Fitted"};
    for (size_t k = 0; k < results.observed.size(); ++k) {
        const double level = results.observed[k].level;
        table.rows.push_back(
            {formatGeneral(level), formatSignificant(results.observedFraction[k], 4),
             results.fragility ? probabilityText(collapseProbability(*results.fragility, level), 4)
                               : ""});
    }
    return table;
}

// Keeps six decimals where the table on screen keeps four; the fitted field stays empty without a
// fit.
std::string fragilityPointsCsv(const IdaResults& results) {
    std::string out = "level,observed_fraction,fitted_probability\n";
    for (size_t k = 0; k < results.observed.size(); ++k) {
        const double level = results.observed[k].level;
        out +=
            formatGeneral(level) + "," + probabilityText(results.observedFraction[k], 6) + "," +
            (results.fragility ? probabilityText(collapseProbability(*results.fragility, level), 6)
                               : "") +
            "\n";
    }
    return out;
}

// Interpolates linearly between the sorted values, for p from 0 to 1. For 0.2, 0.4, 0.9 and p =
// 0.16, h is 0.32 and the result 0.2 + 0.32 x 0.2 = 0.264. The values are taken as a copy because
// they are sorted here.
double fractile(std::vector<double> values, double p) {
    if (values.empty()) return kNaN;
    std::sort(values.begin(), values.end());
    const double h = (double(values.size()) - 1) * p;
    const size_t below = size_t(std::floor(h));
    const size_t above = std::min(below + 1, values.size() - 1);
    // Interpolating with infinity would give infinity or NaN, so it is handled apart. For 0.3,
    // 0.5, infinity the median falls exactly on 0.5 and is known; for 0.3, infinity it falls
    // between the two and is infinite.
    if (!std::isfinite(values[above]))
        return values[above] == values[below] || h == double(below) ? values[below] : kInfinity;
    return values[below] + (h - double(below)) * (values[above] - values[below]);
}

}  // namespace kavrin
