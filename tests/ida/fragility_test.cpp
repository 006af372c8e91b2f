/*
 * Checks the collapse fragility fits against answers known beforehand. Counts of collapses per
 * level, or one intensity per record, are made from a chosen lognormal, passed to a fit, and the
 * median and beta that come back are compared with those chosen. Exact data gets tight tolerances
 * and drawn data wider ones. Generators are seeded with constants, so a failure repeats from run
 * to run. Input with nothing to fit must give an empty result.
 */
#include "ida/fragility.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>

#include <cmath>
#include <random>

namespace kavrin::test {
namespace {

double phi(double u) {
    return boost::math::cdf(boost::math::normal(), u);
}

// The lognormal is evaluated in logs: at the median the argument is 0 and the probability 0.5.
// With median 0.8 and beta 0.4, level 1.2 gives ln(1.5) / 0.4 = 1.01, about 0.84.
double probability(double level, double median, double beta) {
    return phi(std::log(level / median) / beta);
}

// The generator comes by reference so that successive calls continue one stream; a copy would give
// each lognormal the same draws.
std::vector<CollapseCount> countsOf(double median, double beta, int runs, std::mt19937& random) {
    std::uniform_real_distribution<double> uniform(0, 1);
    std::vector<CollapseCount> counts;
    for (int k = 1; k <= 10; ++k) {
        CollapseCount c{0.2 * k, runs, 0};
        const double p = probability(c.level, median, beta);
        // A uniform draw falls below p with probability p, so the sum is a binomial count out of
        // runs.
        for (int r = 0; r < runs; ++r)
            c.collapsed += uniform(random) < p ? 1 : 0;
        counts.push_back(c);
    }
    return counts;
}

TEST(Fragility, CountsOfAKnownLognormalGiveItBack) {
    // Expected counts carry no sampling error: the fit returns the lognormal itself.
    std::vector<CollapseCount> exact;
    for (int k = 1; k <= 10; ++k) {
        const double level = 0.2 * k;
        // Rounding to whole runs shifts a fraction by at most 0.000005, far inside the 0.1 %
        // tolerance. At level 0.8 the count is 50000.
        exact.push_back({level, 100000, int(std::lround(100000 * probability(level, 0.8, 0.4)))});
    }
    const auto fit = fitCollapseCounts(exact);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->median, 0.8, 0.8 * 1e-3);
    EXPECT_NEAR(fit->beta, 0.4, 0.4 * 1e-3);
    EXPECT_EQ(fit->method, "mle-collapse-counts");
    EXPECT_TRUE(fit->notes.empty());

    // Drawn counts: within three standard errors (about 1.5 % on the median and 4 % on beta for
    // 40 runs per level... here 400).
    std::mt19937 random(33);
    for (auto [median, beta] : {std::pair{0.8, 0.4}, {1.2, 0.25}, {0.6, 0.6}}) {
        const auto drawn = fitCollapseCounts(countsOf(median, beta, 400, random));
        ASSERT_TRUE(drawn);
        EXPECT_NEAR(drawn->median, median, 0.04 * median) << median << " " << beta;
        EXPECT_NEAR(drawn->beta, beta, 0.12 * beta) << median << " " << beta;
    }
}

// With no collapse at all, or nothing but collapses, the data puts no bound on one side of the
// median, so the fit must come back empty.
TEST(Fragility, CountsThatCannotBeFitted) {
    EXPECT_FALSE(fitCollapseCounts({{0.5, 3, 0}, {1.0, 3, 0}}));
    EXPECT_FALSE(fitCollapseCounts({{0.5, 3, 3}, {1.0, 3, 3}}));
    EXPECT_FALSE(fitCollapseCounts({}));
    // Every run below 1 stood and every one above collapsed: beta is pinned at its least.
    const auto sharp = fitCollapseCounts({{0.5, 3, 0}, {1.0, 3, 0}, {1.5, 3, 3}, {2.0, 3, 3}});
    ASSERT_TRUE(sharp);
    EXPECT_GT(sharp->median, 1.0);
    EXPECT_LT(sharp->median, 1.5);
    EXPECT_NEAR(sharp->beta, kLeastBeta, 1e-3);
    ASSERT_EQ(sharp->notes.size(), 1u);
    EXPECT_EQ(sharp->notes[0], "every run below some level stood and every run above it "
                               "collapsed: beta is at its least, 0.01");
}

TEST(Fragility, CollapseIntensitiesAndCensoredRecords) {
    // Uncensored: the lognormal's own estimates, the mean and deviation of the logs.
    const std::vector<CollapseIntensity> three = {{0.5, false}, {1.0, false}, {2.0, false}};
    const auto fit = fitCollapseIntensities(three);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->median, 1.0, 1e-12);
    // The logs are -ln 2, 0 and ln 2, with mean 0. Their squares are divided by the 3 records, not
    // by 2, which gives ln 2 * sqrt(2/3), about 0.566.
    EXPECT_NEAR(fit->beta, std::log(2.0) * std::sqrt(2.0 / 3), 1e-12);
    EXPECT_EQ(fit->method, "mle-collapse-intensities");

    // Records that stood up to 1.5 g count as collapsing above it, not as collapsing there.
    std::mt19937 random(35);
    std::normal_distribution<double> normal(std::log(1.2), 0.45);
    std::vector<CollapseIntensity> records, naive;
    for (int k = 0; k < 400; ++k) {
        const double capacity = std::exp(normal(random));
        // A capacity of 1.9 is stored as 1.5 and flagged; one of 1.1 is stored as it is,
        // unflagged. About 31 % of the draws lie above 1.5.
        records.push_back({std::min(capacity, 1.5), capacity > 1.5});
        naive.push_back({std::min(capacity, 1.5), false});
    }
    const auto censored = fitCollapseIntensities(records);
    ASSERT_TRUE(censored);
    EXPECT_NEAR(censored->median, 1.2, 0.06 * 1.2);
    EXPECT_NEAR(censored->beta, 0.45, 0.1 * 0.45);
    // The same numbers without the flag pile up at 1.5, which narrows the spread: beta falls below
    // 0.4 although the draws had 0.45.
    EXPECT_LT(fitCollapseIntensities(naive)->beta, 0.4);
    EXPECT_FALSE(fitCollapseIntensities({{2.0, true}}));
}

TEST(Fragility, ProbabilityOfTheFit) {
    const Fragility f{1.0, 0.5, "mle-collapse-counts", {}};
    EXPECT_NEAR(collapseProbability(f, 1.0), 0.5, 1e-12);
    EXPECT_NEAR(collapseProbability(f, std::exp(0.5)), phi(1), 1e-12);
    // The log of 0 is minus infinity, so level 0 is checked for exactly 0 rather than within a
    // tolerance.
    EXPECT_EQ(collapseProbability(f, 0), 0);
}

}  // namespace
}  // namespace kavrin::test
