// Elastic response spectra of ground-motion records: the peak response of damped single-degree-of-
// freedom oscillators to a ground acceleration that is linear between its points, computed exactly
// for that acceleration by the piecewise-exact recurrence of Nigam and Jennings (1969). The
// displacement Sd is the peak relative displacement; Sv = w Sd and Sa = w^2 Sd are the pseudo-
// velocity and pseudo-acceleration. Values keep the record's unit: a record in g gives Sa in g,
// Sv in g s and Sd in g s^2.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

struct ResponseSpectrum {
    double damping = 0.05;        // the ratio of critical damping
    std::vector<double> periods;  // seconds
    std::vector<double> Sa, Sv, Sd;
};

// The spectrum of ACCELERATION (one value per DT seconds) at DAMPING (0 to below 1) for
// PERIODS (each above 0). Throws CommandError for a damping, time step or period out of range.
// Analysis Setting, Suite and IDA windows' spectrum views; kavrin-cli spectrum.
ResponseSpectrum responseSpectrum(const std::vector<double>& acceleration, double dt,
                                  double damping, const std::vector<double>& periods);

// The peak relative displacement of one oscillator of PERIOD: responseSpectrum's Sd.
double spectralDisplacement(const std::vector<double>& acceleration, double dt, double damping,
                            double period);

// Sa of one oscillator of PERIOD: (2 pi / PERIOD)^2 Sd.
double spectralAcceleration(const std::vector<double>& acceleration, double dt, double damping,
                            double period);

// COUNT periods evenly spaced from FROM to TO, both included (one period when COUNT is 1 and
// FROM equals TO).
std::vector<double> periodGrid(double from, double to, int count);

// The periods of the spectra unless chosen: 0.01 s to 10 s in steps of 0.01 s.
std::vector<double> defaultPeriods();

// kavrin-cli spectrum --periods FROM:TO:COUNT. Throws CommandError naming TEXT for anything but
// FROM above 0, TO above FROM (or equal when COUNT is 1) and COUNT from 1 to 100000.
std::vector<double> parsePeriods(std::string_view text);

// kavrin-cli spectrum --damping; the IDA's. Throws CommandError unless 0 <= DAMPING < 1.
void checkDamping(double damping, std::string_view option);

// The mean of several spectra's Sa at each period and the sample standard deviation (0 for one
// spectrum). The spectra share their periods.
struct SpectrumStatistics {
    std::vector<double> periods, mean, sd;
};
SpectrumStatistics spectrumStatistics(const std::vector<ResponseSpectrum>& spectra);

}  // namespace kavrin
