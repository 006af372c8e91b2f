// What an incremental dynamic analysis runs: every record at fixed intensity levels, or each
// record's levels found by hunt and fill (Vamvatsikos and Cornell, 2002): the level grows by a
// step that itself grows (by half the first step each time) until the first collapse, then
// bisection fills the gap between the highest level that stood and the lowest that collapsed,
// up to a number of runs per record. Plain C++: kavrin-cli ida and the IDA window both plan with
// it, and the levels of a hunt are decided only by the outcomes of the runs before, so that a run
// started again finds its finished runs where it left them.
#pragma once

#include "records/intensity.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

enum class IdaMode { FixedLevels, HuntFill };

struct IdaOptions {
    IntensityMeasure measure = IntensityMeasure::SaT1;
    double period = 0;          // T1 in s; 0: from a modal run of the model
    double damping = 0.05;      // of the spectra Sa(T1) is taken from
    double collapseDrift = 10;  // % peak storey drift
    IdaMode mode = IdaMode::FixedLevels;
    std::vector<double> levels;      // g, increasing (fixed levels)
    int runs = 12;                   // per record (hunt and fill)
    double first = 0.1, step = 0.1;  // g (hunt and fill)

    bool operator==(const IdaOptions&) const = default;
};

// Whether T1 is known before anything runs: a period is given, or the measure is PGA, which needs
// none. Otherwise a modal run of the model finds it.
bool periodIsKnown(const IdaOptions& options);

// The names the messages give the options by: kavrin-cli's ("--runs"), or the IDA window's
// fields (kIdaFieldNames).
struct IdaOptionNames {
    const char* levels = "--levels";
    const char* runs = "--runs";
    const char* first = "--first";
    const char* step = "--step";
    const char* period = "--period";
    const char* damping = "--damping";
    const char* collapseDrift = "--collapse-drift";
};
inline constexpr IdaOptionNames kIdaFieldNames{"Levels", "Runs",    "First",         "Step",
                                               "T1",     "Damping", "Collapse drift"};

// kavrin-cli ida --levels 0.1,0.2,...: the levels in g. Throws CommandError for a word that is
// no number, a level not above 0, or one that does not increase ("--levels must increase: 0.3
// comes after 0.4").
std::vector<double> parseLevels(std::string_view text, const IdaOptionNames& names = {});

// Throws CommandError for options an IDA cannot run with: no levels, levels not above 0 or not
// increasing, a period below 0 (0 is "from the modal run"; kavrin-cli refuses --period 0 itself),
// a damping outside 0 to below 1, a collapse drift not above 0 % or above 100 %, fewer than 1 or
// more than 100 runs, a first level or step not above 0. NAMES name the options.
void checkIdaOptions(const IdaOptions& options, const IdaOptionNames& names = {});

// The outcome of one run of a record: its level and whether it collapsed.
struct LevelOutcome {
    double level = 0;
    bool collapsed = false;
};

// The level of the next run of a hunt and fill after OUTCOMES (the runs so far, in the order they
// ran), or nothing when the record is done: its runs are used up, or the gap is filled to a
// thousandth of its lowest collapse.
std::optional<double> nextHuntLevel(const IdaOptions& options,
                                    const std::vector<LevelOutcome>& outcomes);

// The levels of the hunt alone (no collapse at all): first, first + step, then growing steps.
std::vector<double> huntLevels(const IdaOptions& options, int count);

}  // namespace kavrin
