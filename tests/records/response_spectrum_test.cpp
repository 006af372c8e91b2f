/*
 * Checks the peak response of a damped oscillator against answers found by other means. Held and
 * resonant accelerations are compared with closed formulas, and two fixture records with a
 * Runge-Kutta integration written here. The remaining tests cover the period grid given as
 * FROM:TO:COUNT, the refused inputs, and the mean and deviation over several spectra. The
 * tolerance on the displacement is relative to the expected peak and differs by test: 1e-4, 1e-3
 * and 0.005.
 */
#include "records/response_spectrum.h"

#include "model/errors.h"
#include "records/record_source.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kavrin::test {
namespace {

constexpr double kPi = std::numbers::pi;

double peakOf(const std::function<double(double)>& u, double duration) {
    double peak = 0;
    // For the 8 s sine below this means 40000 points to a period of 0.8 s, so the sampling error
    // stays far below the tolerance of 1e-3.
    for (double t = 0; t <= duration; t += duration / 400000)
        peak = std::max(peak, std::fabs(u(t)));
    return peak;
}

// A step of acceleration A at t = 0 held: u = -A/w^2 (1 - e^(-z w t) (cos wd t + z/sqrt(1-z^2)
// sin wd t)), whose peak is A/w^2 (1 + e^(-z pi / sqrt(1 - z^2))) at t = pi / wd.
TEST(ResponseSpectrum, ConstantAccelerationAgainstItsClosedForm) {
    const double a = 0.3, dt = 0.001;
    // 8001 values span 8 s, well past the latest peak, which for T = 2.5 s and z = 0.2 comes at
    // about 1.28 s.
    const std::vector<double> record(8001, a);
    for (double z : {0.0, 0.02, 0.05, 0.2}) {
        for (double period : {0.1, 0.5, 1.0, 2.5}) {
            const double w = 2 * kPi / period;
            const double expected = a / (w * w) * (1 + std::exp(-z * kPi / std::sqrt(1 - z * z)));
            const ResponseSpectrum s = responseSpectrum(record, dt, z, {period});
            EXPECT_NEAR(s.Sd[0], expected, 1e-4 * expected) << "z " << z << " T " << period;
            // Sv and Sa follow from Sd by the factors w and w^2; they are not the peaks of the
            // oscillator's true velocity and acceleration.
            EXPECT_NEAR(s.Sv[0], w * s.Sd[0], 1e-12);
            EXPECT_NEAR(s.Sa[0], w * w * s.Sd[0], 1e-9);
        }
    }
}

// A sine at the oscillator's own period builds up as u = C (cos wt - e^(-z w t) (cos wd t +
// z w / wd sin wd t)), C = A / (2 z w^2), and without damping as A / (2 w^2) (w t cos wt - sin wt).
TEST(ResponseSpectrum, ResonantSineBuildsUpAsTheClosedForm) {
    const double A = 0.2, period = 0.8, w = 2 * kPi / period;
    const int cycles = 10;
    const double dt = period / 400;
    std::vector<double> record;
    // The <= adds the sample at t = 8 s, where w t = 20 pi and the undamped swing is largest: A /
    // (2 w^2) * 20 pi = 0.102.
    for (int k = 0; k <= 400 * cycles; ++k)
        record.push_back(A * std::sin(w * k * dt));
    const double duration = period * cycles;
    // z = 0 needs a formula of its own because C divides by z. With z = 0.05 the swing levels off
    // towards C = 0.0324 and has reached about 96 % of it after ten cycles.
    struct Case {
        double z;
        std::function<double(double)> u;
    } cases[] = {
        {0.0, [&](double t) { return A / (2 * w * w) * (w * t * std::cos(w * t) - std::sin(w * t)); }},
        {0.05,
         [&](double t) {
             const double z = 0.05, wd = w * std::sqrt(1 - z * z), C = A / (2 * z * w * w);
             return C * (std::cos(w * t) -
                         std::exp(-z * w * t) * (std::cos(wd * t) + z * w / wd * std::sin(wd * t)));
         }},
    };
    for (const Case& c : cases) {
        const double expected = peakOf(c.u, duration);
        EXPECT_NEAR(spectralDisplacement(record, dt, c.z, period), expected, 1e-3 * expected)
            << c.z;
    }
}

// An independent computation: the oscillator integrated by fourth-order Runge-Kutta in 200
// substeps of every interval of the record, its acceleration interpolated linearly.
double rungeKuttaSd(const std::vector<double>& a, double dt, double z, double period) {
    const double w = 2 * kPi / period;
    const int parts = 200;
    const double h = dt / parts;
    double u = 0, v = 0, peak = 0;
    // Written as k + 1 < a.size() to keep a[k + 1] in range; a.size() - 1 would wrap round for an
    // empty record, which here gives 0.
    for (size_t k = 0; k + 1 < a.size(); ++k) {
        for (int j = 0; j < parts; ++j) {
            auto ag = [&](double s) { return a[k] + (a[k + 1] - a[k]) * s / dt; };
            auto f = [&](double s, double uu, double vv) {
                return -ag(s) - 2 * z * w * vv - w * w * uu;
            };
            const double s = j * h;
            // The second-order equation is stepped as two of first order, u' = v and v' = f. s is
            // the time within the interval, so s + h of the last substep reaches dt and the
            // acceleration a[k + 1].
            const double k1u = v, k1v = f(s, u, v);
            const double k2u = v + h / 2 * k1v, k2v = f(s + h / 2, u + h / 2 * k1u, v + h / 2 * k1v);
            const double k3u = v + h / 2 * k2v, k3v = f(s + h / 2, u + h / 2 * k2u, v + h / 2 * k2v);
            const double k4u = v + h * k3v, k4v = f(s + h, u + h * k3u, v + h * k3v);
            u += h / 6 * (k1u + 2 * k2u + 2 * k3u + k4u);
            v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
        }
        // Taken once an interval, so the peak is the largest value at the record's own instants.
        // Inside the substep loop it could come out higher for short periods: at dt = 0.01 s a
        // period of 0.05 s has just five instants.
        peak = std::max(peak, std::fabs(u));
    }
    return peak;
}

TEST(ResponseSpectrum, PeerRecordAgreesWithAnIndependentIntegration) {
    for (const char* file : {"frame3/pulse.AT2", "frame3/sweep.AT2"}) {
        const RecordInG record = readRecordInG({fixturePath(file), nullptr, 1}, 0);
        const std::vector<double> periods = {0.05, 0.2, 0.4, 1.0, 3.0};
        const ResponseSpectrum s = responseSpectrum(record.values, record.dt, 0.05, periods);
        for (size_t k = 0; k < periods.size(); ++k) {
            const double expected = rungeKuttaSd(record.values, record.dt, 0.05, periods[k]);
            EXPECT_NEAR(s.Sd[k], expected, 0.005 * expected) << file << " T " << periods[k];
        }
    }
}

TEST(ResponseSpectrum, PeriodsAndTheirRefusals) {
    const std::vector<double> grid = parsePeriods("0.1:1:10");
    ASSERT_EQ(grid.size(), 10u);
    EXPECT_DOUBLE_EQ(grid.front(), 0.1);
    EXPECT_DOUBLE_EQ(grid[1], 0.2);
    // Compared exactly: the last period must be TO itself, not 0.1 plus nine rounded steps of (1 -
    // 0.1) / 9.
    EXPECT_EQ(grid.back(), 1.0);
    // A single period has no step, as COUNT - 1 is 0, and FROM may then equal TO.
    EXPECT_EQ(parsePeriods("2:2:1"), std::vector<double>{2});
    const std::vector<double> standard = defaultPeriods();
    EXPECT_EQ(standard.size(), 1000u);
    EXPECT_NEAR(standard[1] - standard[0], 0.01, 1e-12);
    EXPECT_EQ(standard.back(), 10.0);

    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"0.1:1", "--periods reads FROM:TO:COUNT (0.01:10:1000), not '0.1:1'"},
        {"a:1:5", "--periods reads FROM:TO:COUNT (0.01:10:1000), not 'a:1:5'"},
        {"0:1:5", "--periods '0:1:5': the first period must be above 0 s"},
        {"0.1:1:0", "--periods '0.1:1:0': COUNT must be from 1 to 100000"},
        {"1:0.5:5", "--periods '1:0.5:5': the last period must be above the first (or equal for "
                    "COUNT 1)"},
    };
    for (const Case& c : cases) {
        try {
            parsePeriods(c.text);
            ADD_FAILURE() << c.text;
        } catch (const CommandError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    try {
        responseSpectrum({0, 1}, 0.01, 1.0, {1});
        ADD_FAILURE();
    } catch (const CommandError& e) {
        EXPECT_STREQ(e.what(), "the damping ratio must be from 0 to below 1 (0.05 for 5 %), not 1");
    }
}

TEST(ResponseSpectrum, StatisticsOverRecords) {
    ResponseSpectrum a, b;
    a.periods = b.periods = {0.5, 1};
    a.Sa = {1, 2};
    b.Sa = {3, 2};
    const SpectrumStatistics s = spectrumStatistics({a, b});
    EXPECT_EQ(s.mean, (std::vector<double>{2, 2}));
    // The deviation divides by n - 1: (1 + 1) / 1 gives sqrt(2), where dividing by n would give 1.
    // A single spectrum, with n - 1 = 0, gets a deviation of 0.
    EXPECT_NEAR(s.sd[0], std::sqrt(2.0), 1e-12);
    EXPECT_EQ(s.sd[1], 0);
    EXPECT_EQ(spectrumStatistics({a}).sd, (std::vector<double>{0, 0}));
}

}  // namespace
}  // namespace kavrin::test
