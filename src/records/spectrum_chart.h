// Qt Charts drawings of response spectra (records/response_spectrum.h): a thin line per record, a
// thick one for their mean and dashed ones for the mean plus and minus one standard deviation, on
// linear or logarithmic axes, with the model's first period marked. The Analysis Setting, Suite
// and IDA windows show them; kavrin-cli spectrum exports them. Needs a QApplication.
#pragma once

#include "records/response_spectrum.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <string>
#include <vector>

class QChart;

namespace kavrin {

struct SpectrumChartOptions {
    bool logarithmic = false;  // both axes
    double firstPeriod = 0;    // T1 in s, marked when above 0
};

// The Sa spectra of SPECTRA (Sa in g), named NAMES; the caller owns the chart.
QChart* makeSpectrumChart(const std::vector<ResponseSpectrum>& spectra,
                          const std::vector<std::string>& names, const SpectrumChartOptions& options);

// The title of such a chart: "Sa, 5 % damped (3 records)".
std::string spectrumTitle(const std::vector<ResponseSpectrum>& spectra);

}  // namespace kavrin
