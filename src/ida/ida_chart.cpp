/*
 * Builds the two charts of an IDA from results already computed: drift against intensity with
 * fractiles, and collapse probability against intensity. Each chart function adds its series while
 * it gathers the highest values met, then makes axes from those values and attaches them last. The
 * titles come from functions of their own, so the same text can be had without a chart. A result
 * without a fit still gives a fragility chart, with the observed points alone.
 */
#include "ida/ida_chart.h"

#include "charts/chart_drawing.h"
#include "model/number_format.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

QString intensityAxis(const IdaResults& r) {
    return QString::fromStdString(intensityLabel(r.ida.options.measure, r.ida.options.period) +
                                  " (g)");
}

QValueAxis* axis(const QString& title, double high) {
    auto* a = new QValueAxis;
    a->setTitleText(title);
    // Without points the high value is 0, which would make an empty range, so the axis then runs
    // to 1.
    a->setRange(0, high > 0 ? high : 1);
    // Moves the range to round tick values, so the axis may end above the high value asked for.
    a->applyNiceNumbers();
    return a;
}

// A fractile curve, broken where fewer records reach the drift.
void addFractile(QChart* chart, const FractileCurves& f, const std::vector<double>& levels,
                 const QString& name, Qt::PenStyle style, qreal width) {
    // Null means that the next finite level opens a new series. Levels finite, finite, NaN, finite
    // thus give two separate pieces, and no line is drawn across the gap.
    QLineSeries* series = nullptr;
    for (size_t k = 0; k < f.drifts.size(); ++k) {
        if (!std::isfinite(levels[k])) {
            series = nullptr;
            continue;
        }
        if (!series) {
            series = styledLine(name, Qt::black, width, style);
            chart->addSeries(series);
        }
        series->append(f.drifts[k], levels[k]);
    }
}

}  // namespace

std::string idaTitle(const IdaResults& r) {
    return "IDA curves (" + countOf((long long)r.ida.records.size(), "record", "records") + ")";
}

std::string fragilityTitle(const IdaResults& r) {
    if (!r.fragility) return "Collapse fragility: not fitted";
    return "Collapse fragility: median " + formatSignificant(r.fragility->median, 3) + " g, beta " +
           formatSignificant(r.fragility->beta, 3);
}

QChart* makeIdaChart(const IdaResults& r) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(QString::fromStdString(idaTitle(r)));
    double highDrift = 0, highLevel = 0;
    for (size_t k = 0; k < r.curves.size(); ++k) {
        const IdaCurve& curve = r.curves[k];
        QColor colour = lineColour(k);
        auto* series = styledLine(QString::fromStdString(curve.record), colour, 1.6);
        // Only the records' points set the axis ranges; the fractile curves added later do not
        // widen them.
        for (const IdaPoint& p : curve.points) {
            series->append(p.drift, p.level);
            highDrift = std::max(highDrift, p.drift);
            highLevel = std::max(highLevel, p.level);
        }
        chart->addSeries(series);
    }
    addFractile(chart, r.fractiles, r.fractiles.p16, QStringLiteral("16 %"), Qt::DashLine, 1.5);
    addFractile(chart, r.fractiles, r.fractiles.p50, QStringLiteral("50 %"), Qt::SolidLine, 3);
    addFractile(chart, r.fractiles, r.fractiles.p84, QStringLiteral("84 %"), Qt::DashLine, 1.5);
    // The highs are known only once the curves are read. The 5 % and 10 % leave room beyond the
    // outermost points.
    attachAxes(chart, axis(QStringLiteral("Peak storey drift ratio (%)"), highDrift * 1.05),
               axis(intensityAxis(r), highLevel * 1.1));
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

QChart* makeFragilityChart(const IdaResults& r) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(QString::fromStdString(fragilityTitle(r)));
    double highLevel = 0;
    for (const IdaPoint& p : r.observed)
        highLevel = std::max(highLevel, p.level);
    // Extends the axis until the curve is nearly flat. With median 1.2 g and beta 0.35 it reaches
    // at least 3 g, where u = ln 2.5 / 0.35 = 2.62 and the probability is about 0.996.
    if (r.fragility) highLevel = std::max(highLevel, r.fragility->median * 2.5);
    if (r.fragility) {
        auto* fit = styledLine(QStringLiteral("Lognormal fit"), lineColour(0), 2.5);
        // Evenly spaced points from one step above 0 up to highLevel itself; an axis to 3 g gives
        // steps of 0.015 g.
        for (int k = 1; k <= 200; ++k) {
            const double level = highLevel * k / 200;
            fit->append(level, collapseProbability(*r.fragility, level));
        }
        chart->addSeries(fit);
        auto* median = new QScatterSeries;
        median->setName(QStringLiteral("Median %1 g").arg(r.fragility->median, 0, 'g', 3));
        median->setMarkerSize(11);
        median->setColor(QColor(0xc0, 0, 0));
        // A lognormal has probability one half at its median, so the marker lies on the fitted
        // curve.
        median->append(r.fragility->median, 0.5);
        chart->addSeries(median);
    }
    auto* observed = new QScatterSeries;
    // The points are named after how the runs were planned; their values are taken from
    // observedFraction in either mode.
    observed->setName(r.ida.options.mode == IdaMode::FixedLevels
                          ? QStringLiteral("Observed fraction")
                          : QStringLiteral("Records collapsed"));
    observed->setMarkerSize(9);
    observed->setColor(lineColour(1));
    // observed and observedFraction run in parallel: entry k of one belongs to entry k of the
    // other.
    for (size_t k = 0; k < r.observed.size(); ++k)
        observed->append(r.observed[k].level, r.observedFraction[k]);
    chart->addSeries(observed);
    QValueAxis* y = axis(QStringLiteral("Probability of collapse"), 1);
    // Set again because the rounding in axis() may move the end, and a probability axis should
    // stop at exactly 1.
    y->setRange(0, 1);
    attachAxes(chart, axis(intensityAxis(r), highLevel), y);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

}  // namespace kavrin
