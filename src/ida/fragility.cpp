/*
 * Fits the median and dispersion of a lognormal collapse curve, either to counts of collapses per
 * level or to one collapse intensity per record. Both fits pass over levels that are not positive,
 * give nothing when the data cannot place a median, and work on mu, the logarithm of the median,
 * until the end. Where a direct answer exists it is used; otherwise maximise searches the
 * log-likelihood over mu and beta. Either way noteBounds adds a note when beta ends at a limit,
 * and collapseProbability evaluates the fitted curve.
 */
#include "ida/fragility.h"

#include "model/number_format.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/minima.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kavrin {

namespace {

const boost::math::normal kStandardNormal;

// ln Phi(u) and ln(1 - Phi(u)), kept finite where Phi underflows.
double logCdf(double u) {
    // The floor bounds the penalty of one observation at about -690.8; a logarithm of 0 would give
    // minus infinity and spoil the search.
    return std::log(std::max(boost::math::cdf(kStandardNormal, u), 1e-300));
}
double logSurvival(double u) {
    // The complement computes the upper tail directly. 1 - Phi(u) would round to 0 from u of about
    // 8.3, long before the tail itself underflows.
    return std::log(std::max(boost::math::cdf(boost::math::complement(kStandardNormal, u)), 1e-300));
}
double logDensity(double u) {
    return std::log(std::max(boost::math::pdf(kStandardNormal, u), 1e-300));
}

// Maximises LOG_LIKELIHOOD(mu, beta) over mu in [LOW, HIGH] and beta in the bounds. For a fixed
// beta both likelihoods here are concave in mu, and the best of them is unimodal in beta, so
// two nested searches of one dimension each find the maximum.
struct Best {
    double mu = 0, beta = 0;
};
Best maximise(const std::function<double(double, double)>& logLikelihood, double low,
              double high) {
    // Half of a double's 53 binary digits, 26. A function is flat around its minimum, so the
    // position cannot be found more finely than that.
    constexpr int bits = std::numeric_limits<double>::digits / 2;
    auto bestMu = [&](double beta) {
        return boost::math::tools::brent_find_minima(
            [&](double mu) { return -logLikelihood(mu, beta); }, low, high, bits);
    };
    const auto outer = boost::math::tools::brent_find_minima(
        [&](double beta) { return bestMu(beta).second; }, kLeastBeta, kMostBeta, bits);
    // The outer search keeps only the likelihood reached at each beta, so mu is searched once more
    // at the best one.
    return {bestMu(outer.first).first, outer.first};
}

void noteBounds(Fragility& fit) {
    // The search closes in on an end of its interval without quite landing there, so 1 % is
    // allowed: below 0.0101 or above 2.97 counts as at the bound.
    if (fit.beta < kLeastBeta * 1.01)
        fit.notes.push_back("every run below some level stood and every run above it collapsed: "
                            "beta is at its least, " +
                            formatGeneral(kLeastBeta));
    if (fit.beta > kMostBeta * 0.99)
        fit.notes.push_back("the collapses hardly follow the intensity: beta is at its most, " +
                            formatGeneral(kMostBeta));
}

}  // namespace

std::optional<Fragility> fitCollapseCounts(const std::vector<CollapseCount>& counts) {
    int runs = 0, collapsed = 0;
    double lowest = std::numeric_limits<double>::infinity(), highest = 0;
    for (const CollapseCount& c : counts) {
        // Written as a negation so that a NaN level is passed over too.
        if (c.runs <= 0 || !(c.level > 0)) continue;
        runs += c.runs;
        collapsed += c.collapsed;
        lowest = std::min(lowest, c.level);
        highest = std::max(highest, c.level);
    }
    if (collapsed == 0 || collapsed == runs) return std::nullopt;
    // Every run below some level stood and every run above it collapsed: the likelihood grows
    // as beta shrinks to nothing, with the median anywhere between the two levels.
    double highestStood = 0, lowestCollapse = std::numeric_limits<double>::infinity();
    for (const CollapseCount& c : counts) {
        if (c.runs <= 0 || !(c.level > 0)) continue;
        if (c.collapsed < c.runs) highestStood = std::max(highestStood, c.level);
        if (c.collapsed > 0) lowestCollapse = std::min(lowestCollapse, c.level);
    }
    // With 0 of 5 collapsed at 0.2 g and 5 of 5 at 0.4 g, the median becomes sqrt(0.2 * 0.4) =
    // 0.283 g, the midpoint in logarithms. A level with both outcomes sets both limits and fails
    // this test.
    if (highestStood < lowestCollapse) {
        Fragility sharp{std::sqrt(highestStood * lowestCollapse), kLeastBeta,
                        "mle-collapse-counts", {}};
        noteBounds(sharp);
        return sharp;
    }
    auto logLikelihood = [&](double mu, double beta) {
        double sum = 0;
        for (const CollapseCount& c : counts) {
            if (c.runs <= 0 || !(c.level > 0)) continue;
            const double u = (std::log(c.level) - mu) / beta;
            // The binomial coefficient is left out: it depends on neither mu nor beta and does not
            // move the maximum.
            if (c.collapsed > 0) sum += c.collapsed * logCdf(u);
            if (c.runs > c.collapsed) sum += (c.runs - c.collapsed) * logSurvival(u);
        }
        return sum;
    };
    // The median lies within a few dispersions of the levels run.
    const Best best =
        maximise(logLikelihood, std::log(lowest) - 2 * kMostBeta, std::log(highest) + 2 * kMostBeta);
    Fragility fit{std::exp(best.mu), best.beta, "mle-collapse-counts", {}};
    noteBounds(fit);
    return fit;
}

std::optional<Fragility> fitCollapseIntensities(const std::vector<CollapseIntensity>& records) {
    std::vector<double> logs;
    bool censored = false;
    double lowest = std::numeric_limits<double>::infinity(), highest = 0;
    for (const CollapseIntensity& r : records) {
        if (!(r.level > 0)) continue;
        if (r.censored)
            censored = true;
        else
            logs.push_back(std::log(r.level));
        lowest = std::min(lowest, r.level);
        highest = std::max(highest, r.level);
    }
    // With censored records alone the likelihood keeps rising as the median grows, so no median
    // can be given.
    if (logs.empty()) return std::nullopt;
    Fragility fit;
    fit.method = "mle-collapse-intensities";
    if (!censored) {
        // The lognormal's own maximum-likelihood estimates.
        double sum = 0;
        for (double x : logs)
            sum += x;
        const double mu = sum / double(logs.size());
        double squares = 0;
        for (double x : logs)
            squares += (x - mu) * (x - mu);
        fit.median = std::exp(mu);
        // Divides by n, not n - 1, as maximum likelihood does. Intensities 0.5 and 2 give median 1
        // and beta 0.693. A single record has no spread, and the clamp lifts its beta to the
        // least.
        fit.beta = std::clamp(std::sqrt(squares / double(logs.size())), kLeastBeta, kMostBeta);
        noteBounds(fit);
        return fit;
    }
    auto logLikelihood = [&](double mu, double beta) {
        double sum = 0;
        for (const CollapseIntensity& r : records) {
            if (!(r.level > 0)) continue;
            const double u = (std::log(r.level) - mu) / beta;
            // A collapse counts with the density of ln level, whose factor 1 / beta gives the - ln
            // beta; without it widening the curve would cost nothing.
            sum += r.censored ? logSurvival(u) : logDensity(u) - std::log(beta);
        }
        return sum;
    };
    // The margin of 6 in logarithms lets the median lie up to about 400 times below the lowest
    // level or above the highest, censored levels included.
    const Best best =
        maximise(logLikelihood, std::log(lowest) - 2 * kMostBeta, std::log(highest) + 2 * kMostBeta);
    fit.median = std::exp(best.mu);
    fit.beta = best.beta;
    noteBounds(fit);
    return fit;
}

double collapseProbability(const Fragility& fragility, double level) {
    // Zero is the limit of the curve as the level falls to 0, where the logarithm has no value. At
    // the median the result is 0.5.
    if (!(level > 0)) return 0;
    return boost::math::cdf(kStandardNormal,
                            (std::log(level) - std::log(fragility.median)) / fragility.beta);
}

}  // namespace kavrin
