/*
 * Turns the options of an IDA into the levels to run. Fixed levels are parsed and checked up
 * front; a hunt is planned one run at a time, nextHuntLevel working out the next level from the
 * outcomes passed to it and keeping no state between calls. Both ways of entering levels share one
 * check, and options are checked only for the mode they belong to.
 */
#include "ida/ida_plan.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "records/response_spectrum.h"

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

// Levels are kept to 12 significant digits, so that a level written into a folder's name and
// read back is the level planned.
double tidy(double level) {
    return roundedToSignificant(level, 12);
}

// Throws CommandError for a level of LEVELS not above 0 g or one that does not increase, named
// by SUBJECT ("--levels", "the levels").
void checkLevels(const std::vector<double>& levels, const std::string& subject) {
    for (size_t k = 0; k < levels.size(); ++k) {
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too.
        if (!(levels[k] > 0) || !std::isfinite(levels[k]))
            throw CommandError(subject + " must be above 0 g, not " + formatGeneral(levels[k]));
        if (k > 0 && !(levels[k] > levels[k - 1]))
            throw CommandError(subject + " must increase: " + formatGeneral(levels[k]) +
                               " comes after " + formatGeneral(levels[k - 1]));
    }
}

}  // namespace

bool periodIsKnown(const IdaOptions& o) {
    return o.period > 0 || o.measure == IntensityMeasure::Pga;
}

std::vector<double> parseLevels(std::string_view text, const IdaOptionNames& names) {
    std::vector<double> levels;
    size_t start = 0;
    // The bound is inclusive so that an empty text, or the empty word after a trailing comma,
    // still reaches the number check instead of being dropped. After the last word start is size +
    // 1, which ends the loop.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view word = text.substr(start, comma - start);
        const auto level = tryParseReal(word);
        if (!level)
            throw CommandError(std::string(names.levels) +
                               " takes numbers in g separated by commas, not " + quoteWord(word));
        levels.push_back(*level);
        start = comma + 1;
    }
    checkLevels(levels, names.levels);
    return levels;
}

void checkIdaOptions(const IdaOptions& o, const IdaOptionNames& names) {
    if (o.mode == IdaMode::FixedLevels) {
        if (o.levels.empty()) throw CommandError("an IDA of fixed levels needs at least one level");
        checkLevels(o.levels, "the levels");
    } else {
        if (o.runs < 1 || o.runs > 100)
            throw CommandError(std::string(names.runs) + " must be from 1 to 100 per record, not " +
                               std::to_string(o.runs));
        if (!(o.first > 0) || !std::isfinite(o.first))
            throw CommandError(std::string(names.first) + " must be a level above 0 g, not " +
                               formatGeneral(o.first));
        if (!(o.step > 0) || !std::isfinite(o.step))
            throw CommandError(std::string(names.step) + " must be above 0 g, not " +
                               formatGeneral(o.step));
    }
    if (!(o.period >= 0) || !std::isfinite(o.period))
        throw CommandError(std::string(names.period) + " must be above 0 s, not " +
                           formatGeneral(o.period));
    checkDamping(o.damping, names.damping);
    if (!(o.collapseDrift > 0 && o.collapseDrift <= 100))
        throw CommandError(std::string(names.collapseDrift) +
                           " must be above 0 % and at most 100 %, not " +
                           formatGeneral(o.collapseDrift));
}

// With first 0.1 and step 0.1 the levels are 0.1, 0.2, 0.35, 0.55, 0.8. Only the stored copies are
// rounded; the running sum is not.
std::vector<double> huntLevels(const IdaOptions& o, int count) {
    std::vector<double> levels;
    double level = o.first, step = o.step;
    for (int k = 0; k < count; ++k) {
        levels.push_back(tidy(level));
        level += step;
        step += o.step / 2;
    }
    return levels;
}

std::optional<double> nextHuntLevel(const IdaOptions& o,
                                    const std::vector<LevelOutcome>& outcomes) {
    if (int(outcomes.size()) >= o.runs) return std::nullopt;
    // 0 stands for "none yet", which works because levels are above 0.
    double stood = 0, collapsed = 0;
    for (const LevelOutcome& run : outcomes) {
        if (run.collapsed) collapsed = collapsed == 0 ? run.level : std::min(collapsed, run.level);
    }
    // Before a collapse only the number of runs matters: after three that stood, the fourth level
    // of the hunt comes next.
    if (collapsed == 0) return huntLevels(o, int(outcomes.size()) + 1).back();
    // Runs that stood above the lowest collapse are ignored. If 0.35 stood and 0.55 collapsed, the
    // next level is 0.45; if even the first level collapsed, stood remains 0 and the search halves
    // towards 0.
    for (const LevelOutcome& run : outcomes)
        if (!run.collapsed && run.level < collapsed) stood = std::max(stood, run.level);
    if (collapsed - stood <= collapsed * 1e-3) return std::nullopt;
    return tidy((stood + collapsed) / 2);
}

}  // namespace kavrin
