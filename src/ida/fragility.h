// Collapse fragility: the probability of collapse at an intensity, as a lognormal distribution
// P(collapse | IM = x) = Phi((ln x - ln median) / beta) fitted by maximum likelihood (Baker,
// 2015). Fixed levels give counts (n runs at level x, z of them collapsed), each level a binomial
// observation; hunt and fill gives each record's collapse intensity, a record without collapse
// within its runs counting as one that collapses above its highest level (right-censored).
// Boost.Math supplies the normal distribution and the one-dimensional minimiser.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kavrin {

// The runs at one intensity level.
struct CollapseCount {
    double level = 0;  // g
    int runs = 0;
    int collapsed = 0;
};

// The collapse intensity of one record: the level it collapses at, or, when CENSORED, the highest
// level it stood.
struct CollapseIntensity {
    double level = 0;
    bool censored = false;
};

struct Fragility {
    double median = 0;  // g
    double beta = 0;    // dispersion: the standard deviation of ln IM
    std::string method;  // "mle-collapse-counts" or "mle-collapse-intensities"
    std::vector<std::string> notes;  // where the data pin the fit to a bound
};

// Fits counts (Baker 2015, equation 11). Nothing when no run collapsed or every run did (the
// median then lies beyond the levels run); levels without runs are passed over.
std::optional<Fragility> fitCollapseCounts(const std::vector<CollapseCount>& counts);

// Fits the collapse intensities of the records (the lognormal's own estimates when none is
// censored). Nothing without a record that collapsed.
std::optional<Fragility> fitCollapseIntensities(const std::vector<CollapseIntensity>& records);

// The probability of collapse at LEVEL.
double collapseProbability(const Fragility& fragility, double level);

// The dispersions the fits search within: a fit at a bound is noted.
inline constexpr double kLeastBeta = 0.01, kMostBeta = 3.0;

}  // namespace kavrin
