/*
 * Computes spectra by stepping one oscillator per period through the record and keeping its
 * largest displacement, from which the pseudo-velocity and pseudo-acceleration follow. The public
 * functions check the time step, damping and periods before the stepping begins, since the step
 * coefficients divide by quantities built from them. The coefficients depend on the period,
 * damping and step but not on the ground motion, so one set serves a whole record. Period grids
 * and the statistics over several spectra complete the path from command-line text to values ready
 * to draw.
 */
#include "records/response_spectrum.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/statistics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavrin {

namespace {

// The step of the oscillator over DT under a ground acceleration linear from a0 to a1:
//   (u, v) <- A (u, v) + B (a0, a1)
// for u'' + 2 z w u' + w^2 u = -a(t), exact for the linear a (Nigam and Jennings, 1969).
struct Recurrence {
    double a11, a12, a21, a22, b11, b12, b21, b22;

    // W and DT must be above 0 and Z from 0 to below 1: the terms below divide by w, dt and root,
    // and root is 0 at Z = 1. The a terms carry the free vibration over one step, the b terms the
    // effect of the ground acceleration at its two ends. Without damping the a terms reduce to
    // cos(w dt), sin(w dt) / w, -w sin(w dt) and cos(w dt), a quick check after a change.
    Recurrence(double w, double z, double dt) {
        const double root = std::sqrt(1 - z * z);
        const double wd = w * root;
        const double e = std::exp(-z * w * dt);
        const double s = std::sin(wd * dt), c = std::cos(wd * dt);
        a11 = e * (z / root * s + c);
        a12 = e * s / wd;
        a21 = -w / root * e * s;
        a22 = e * (c - z / root * s);
        const double w2 = w * w, w3 = w2 * w;
        const double k1 = (2 * z * z - 1) / (w2 * dt);
        const double k2 = 2 * z / (w3 * dt);
        b11 = e * ((k1 + z / w) * s / wd + (k2 + 1 / w2) * c) - k2;
        b12 = -e * (k1 * s / wd + k2 * c) - 1 / w2 + k2;
        b21 = e * ((k1 + z / w) * (c - z / root * s) - (k2 + 1 / w2) * (wd * s + z * w * c)) +
              1 / (w2 * dt);
        b22 = -e * (k1 * (c - z / root * s) - k2 * (wd * s + z * w * c)) - 1 / (w2 * dt);
    }
};

// Starts from rest and compares the displacement at the end of each step, so a record of fewer
// than two points gives 0. The inputs must have passed checkInputs.
double peakDisplacement(const std::vector<double>& a, double dt, double damping, double period) {
    const Recurrence r(2 * std::numbers::pi / period, damping, dt);
    double u = 0, v = 0, peak = 0;
    // Written as k + 1 < size because size() - 1 would wrap round for an empty record.
    for (size_t k = 0; k + 1 < a.size(); ++k) {
        // The new displacement waits in next because the velocity on the following line still
        // needs the old u.
        const double next = r.a11 * u + r.a12 * v + r.b11 * a[k] + r.b12 * a[k + 1];
        v = r.a21 * u + r.a22 * v + r.b21 * a[k] + r.b22 * a[k + 1];
        u = next;
        peak = std::max(peak, std::fabs(u));
    }
    return peak;
}

void checkInputs(double dt, double damping, const std::vector<double>& periods) {
    // The comparisons here are negated so that NaN, which fails every ordering, is refused too.
    if (!(dt > 0) || !std::isfinite(dt))
        throw CommandError("the time step of a record must be above 0, not " + formatGeneral(dt));
    checkDamping(damping, "the damping ratio");
    for (double period : periods)
        if (!(period > 0) || !std::isfinite(period))
            throw CommandError("a period of a spectrum must be above 0 s, not " +
                               formatGeneral(period));
}

}  // namespace

void checkDamping(double damping, std::string_view option) {
    if (!(damping >= 0 && damping < 1))
        throw CommandError(std::string(option) + " must be from 0 to below 1 (0.05 for 5 %), not " +
                           formatGeneral(damping));
}

ResponseSpectrum responseSpectrum(const std::vector<double>& acceleration, double dt,
                                  double damping, const std::vector<double>& periods) {
    checkInputs(dt, damping, periods);
    ResponseSpectrum spectrum;
    spectrum.damping = damping;
    spectrum.periods = periods;
    // One pass per period, in the order given, so index k means the same oscillator in periods,
    // Sd, Sv and Sa.
    for (double period : periods) {
        const double w = 2 * std::numbers::pi / period;
        const double sd = peakDisplacement(acceleration, dt, damping, period);
        spectrum.Sd.push_back(sd);
        spectrum.Sv.push_back(w * sd);
        spectrum.Sa.push_back(w * w * sd);
    }
    return spectrum;
}

double spectralDisplacement(const std::vector<double>& acceleration, double dt, double damping,
                            double period) {
    checkInputs(dt, damping, {period});
    return peakDisplacement(acceleration, dt, damping, period);
}

double spectralAcceleration(const std::vector<double>& acceleration, double dt, double damping,
                            double period) {
    // PERIOD is checked inside spectralDisplacement, which throws before a product with an
    // unusable w could be returned.
    const double w = 2 * std::numbers::pi / period;
    return w * w * spectralDisplacement(acceleration, dt, damping, period);
}

std::vector<double> periodGrid(double from, double to, int count) {
    std::vector<double> periods;
    if (count <= 1) return {from};
    periods.reserve(size_t(count));
    for (int k = 0; k < count; ++k)
        periods.push_back(k + 1 == count ? to : from + (to - from) * k / (count - 1));
    return periods;
}

std::vector<double> defaultPeriods() {
    return periodGrid(0.01, 10, 1000);
}

std::vector<double> parsePeriods(std::string_view text) {
    const std::string shown = quoteWord(text);
    const size_t first = text.find(':');
    // Without a first colon, second is npos as well, so the one test below covers both missing
    // colons.
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        throw CommandError("--periods reads FROM:TO:COUNT (0.01:10:1000), not " + shown);
    const auto from = tryParseReal(text.substr(0, first));
    const auto to = tryParseReal(text.substr(first + 1, second - first - 1));
    const auto count = tryParseInt(text.substr(second + 1));
    if (!from || !to || !count)
        throw CommandError("--periods reads FROM:TO:COUNT (0.01:10:1000), not " + shown);
    // FROM needs no finiteness test of its own: an infinite one fails the comparison with the
    // finite TO further down.
    if (!(*from > 0) || !std::isfinite(*to))
        throw CommandError("--periods " + shown + ": the first period must be above 0 s");
    if (*count < 1 || *count > 100000)
        throw CommandError("--periods " + shown + ": COUNT must be from 1 to 100000");
    // A single period needs equal ends, as in 1:1:1; otherwise TO must be larger. 0.5:2:4 passes
    // and gives 0.5, 1, 1.5 and 2.
    if (*count == 1 ? *to != *from : !(*to > *from))
        throw CommandError("--periods " + shown +
                           ": the last period must be above the first (or equal for COUNT 1)");
    return periodGrid(*from, *to, *count);
}

SpectrumStatistics spectrumStatistics(const std::vector<ResponseSpectrum>& spectra) {
    SpectrumStatistics stats;
    if (spectra.empty()) return stats;
    stats.periods = spectra.front().periods;
    std::vector<double> values;
    // Spectra are matched by index, not by period value, so each must hold an Sa for every period
    // of the first one.
    for (size_t k = 0; k < stats.periods.size(); ++k) {
        values.clear();
        for (const ResponseSpectrum& s : spectra)
            values.push_back(s.Sa[k]);
        const MeanAndSd at = meanAndSd(values);
        stats.mean.push_back(at.mean);
        stats.sd.push_back(at.sd);
    }
    return stats;
}

}  // namespace kavrin
