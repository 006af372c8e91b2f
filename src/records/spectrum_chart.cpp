/*
 * Turns computed spectra into a chart: each record becomes a line while the extremes of period and
 * Sa are gathered, then two or more records add their statistics, and the first period adds a
 * vertical line. The axes are made last because their ranges rest on those extremes. Logarithmic
 * axes shape several steps, since zero and negative values have no place on them and must be kept
 * out of both the points and the lower bound.
 */
#include "records/spectrum_chart.h"

#include "charts/chart_drawing.h"
#include "model/number_format.h"

#include <QChart>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

QLineSeries* line(const QString& name, const std::vector<double>& x, const std::vector<double>& y,
                  QColor colour, qreal width, bool logarithmic, Qt::PenStyle style = Qt::SolidLine) {
    QLineSeries* series = styledLine(name, colour, width, style);
    QList<QPointF> points;
    // Stops at the shorter of the two lists. On logarithmic axes a point with a zero or negative
    // coordinate is dropped, so the curve joins its neighbours directly.
    for (size_t k = 0; k < x.size() && k < y.size(); ++k)
        if (!logarithmic || (x[k] > 0 && y[k] > 0)) points.append({x[k], y[k]});
    series->replace(points);
    return series;
}

QAbstractAxis* axis(const QString& title, double low, double high, bool logarithmic) {
    if (logarithmic) {
        auto* a = new QLogValueAxis;
        a->setTitleText(title);
        a->setBase(10);
        a->setLabelFormat(QStringLiteral("%g"));
        // Widens the range to whole decades, so 0.03 to 2.5 becomes 0.01 to 10. Both ends must be
        // above 0 here; the linear branch ignores LOW and starts at 0.
        a->setRange(std::pow(10, std::floor(std::log10(low))), std::pow(10, std::ceil(std::log10(high))));
        a->setMinorTickCount(8);
        return a;
    }
    auto* a = new QValueAxis;
    a->setTitleText(title);
    a->setRange(0, high);
    a->applyNiceNumbers();
    return a;
}

}  // namespace

std::string spectrumTitle(const std::vector<ResponseSpectrum>& spectra) {
    const double damping = spectra.empty() ? 0.05 : spectra.front().damping;
    return "Sa, " + formatSignificant(damping * 100, 3) + " % damped (" +
           countOf((long long)spectra.size(), "record", "records") + ")";
}

QChart* makeSpectrumChart(const std::vector<ResponseSpectrum>& spectra,
                          const std::vector<std::string>& names, const SpectrumChartOptions& o) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(QString::fromStdString(spectrumTitle(spectra)));
    double lowT = 10, highT = 0.01, lowSa = 1e9, highSa = 0;
    const bool many = spectra.size() > 1;
    for (size_t k = 0; k < spectra.size(); ++k) {
        const ResponseSpectrum& s = spectra[k];
        QColor colour = lineColour(k);
        // Partly transparent lines let overlapping records and the black statistics show through.
        if (many) colour.setAlpha(150);
        chart->addSeries(line(QString::fromStdString(k < names.size() ? names[k] : ""), s.periods,
                              s.Sa, colour, many ? 1.2 : 2.2, o.logarithmic));
        for (size_t i = 0; i < s.periods.size(); ++i) {
            lowT = std::min(lowT, s.periods[i]);
            highT = std::max(highT, s.periods[i]);
            // A zero Sa must not become the lower bound, whose logarithm is taken for the axis.
            if (s.Sa[i] > 0) lowSa = std::min(lowSa, s.Sa[i]);
            highSa = std::max(highSa, s.Sa[i]);
        }
    }
    if (many) {
        const SpectrumStatistics stats = spectrumStatistics(spectra);
        std::vector<double> plus, minus;
        for (size_t i = 0; i < stats.mean.size(); ++i) {
            plus.push_back(stats.mean[i] + stats.sd[i]);
            // This can fall below 0 where the scatter exceeds the mean: records of 0.02 and 0.38
            // have mean 0.2 and deviation about 0.25. It is therefore kept out of lowSa, and
            // line() drops such points on logarithmic axes.
            minus.push_back(stats.mean[i] - stats.sd[i]);
            highSa = std::max(highSa, plus.back());
        }
        chart->addSeries(line(QStringLiteral("Mean"), stats.periods, stats.mean, Qt::black, 3,
                              o.logarithmic));
        chart->addSeries(line(QStringLiteral("Mean + 1 SD"), stats.periods, plus, Qt::black, 1.5,
                              o.logarithmic, Qt::DashLine));
        chart->addSeries(line(QStringLiteral("Mean - 1 SD"), stats.periods, minus, Qt::black, 1.5,
                              o.logarithmic, Qt::DashLine));
    }
    // With no spectra, or Sa of 0 throughout, highSa becomes 1; lowSa, still 1e9, then becomes
    // 0.01, which leaves a range that both kinds of axis can take.
    if (!(highSa > 0)) highSa = 1;
    if (!(lowSa < highSa)) lowSa = highSa / 100;
    if (o.firstPeriod > 0) {
        // The foot of the marker is the decade where the Sa axis will begin. A foot at 0 would be
        // dropped by line() and leave a single point.
        const double bottom = o.logarithmic ? std::pow(10, std::floor(std::log10(lowSa))) : 0;
        chart->addSeries(line(QStringLiteral("T1 = %1 s").arg(o.firstPeriod, 0, 'g', 3),
                              {o.firstPeriod, o.firstPeriod}, {bottom, highSa * 1.05},
                              QColor(0xc0, 0, 0), 2, o.logarithmic, Qt::DashDotLine));
    }
    QAbstractAxis* x = axis(QStringLiteral("Period T (s)"), lowT, highT, o.logarithmic);
    QAbstractAxis* y = axis(QStringLiteral("Sa (g)"), lowSa, highSa * 1.05, o.logarithmic);
    // applyNiceNumbers may have stretched the period axis, so it is set back to end at the longest
    // period. The cast holds because axis() makes a QValueAxis whenever the axes are not
    // logarithmic.
    if (!o.logarithmic) static_cast<QValueAxis*>(x)->setRange(0, highT);
    attachAxes(chart, x, y);
    chart->legend()->setVisible(spectra.size() > 1 || o.firstPeriod > 0);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

}  // namespace kavrin
