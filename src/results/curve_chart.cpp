/*
 * Turns computed curves and drift profiles into Qt charts, and those charts into images or SVG
 * text. Modal periods become bars and other curves become lines, while a drift profile gets one
 * line per record plus its statistics and limit. The builders gather the range of the values while
 * they add the series, because the axes are made afterwards from that range. The image and SVG
 * functions build a fresh chart on each call and pass it on.
 */
#include "results/curve_chart.h"

#include "charts/chart_drawing.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

// The gravity phase before a pushover is drawn in grey.
const QColor kGravityColour(0x86, 0x8e, 0x96);

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

void addLines(QChart* chart, const Curve& curve) {
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    bool first = true;
    // loadDisplacementCurve() gives two series only for a pushover drawn with its gravity phase,
    // and gravity is then the first.
    const bool gravityFirst = curve.kind == CurveKind::LoadDisplacement && curve.series.size() == 2;
    for (size_t k = 0; k < curve.series.size(); ++k) {
        const CurveSeries& s = curve.series[k];
        auto* line = new QLineSeries;
        line->setName(text(s.name));
        QList<QPointF> points;
        points.reserve(qsizetype(s.x.size()));
        for (size_t i = 0; i < s.x.size(); ++i) {
            points.append({s.x[i], s.y[i]});
            // The ranges start from the first point and not from 0: values from 5 to 8 give 5 and
            // 8 as the limits, not 0 and 8. Without any point they stay 0.
            if (first) {
                xLow = xHigh = s.x[i];
                yLow = yHigh = s.y[i];
                first = false;
            }
            xLow = std::min(xLow, s.x[i]);
            xHigh = std::max(xHigh, s.x[i]);
            yLow = std::min(yLow, s.y[i]);
            yHigh = std::max(yHigh, s.y[i]);
        }
        line->replace(points);
        chart->addSeries(line);
        // With gravity in front, k - 1 gives the pushover colour 0, the same as when it is drawn
        // alone. At k = 0 the unsigned subtraction wraps round, but the pen is grey then and the
        // result is not used.
        const size_t colour = gravityFirst ? k - 1 : k;
        QPen pen(gravityFirst && k == 0 ? kGravityColour : lineColour(colour));
        pen.setWidthF(2);
        line->setPen(pen);
    }
    const QColor markColours[] = {QColor(0xd9, 0x48, 0x0f), QColor(0x2b, 0x8a, 0x3e)};
    for (size_t k = 0; k < curve.marks.size(); ++k) {
        const CurveMark& mark = curve.marks[k];
        auto* point = new QScatterSeries;
        point->setName(text(mark.name));
        point->setMarkerSize(10);
        // The colours repeat from the third mark on: mark 2 takes colour 0 again.
        point->setColor(markColours[k % std::size(markColours)]);
        point->append(mark.x, mark.y);
        chart->addSeries(point);
    }
    QValueAxis* x = valueAxis(text(curve.xLabel), xLow, xHigh);
    QValueAxis* y = valueAxis(text(curve.yLabel), yLow, yHigh);
    attachAxes(chart, x, y);
    // A single line needs no legend, since the title and the axes already say what it is.
    chart->legend()->setVisible(curve.series.size() + curve.marks.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

// Expects the series that modalPeriods() builds; at(0) throws when there is none.
void addBars(QChart* chart, const Curve& curve) {
    auto* set = new QBarSet(text(curve.yLabel));
    QStringList modes;
    double highest = 0;
    // The bars of the series: the first kMostChartedModes modes, as the curve's note says.
    const CurveSeries& bars = curve.series.at(0);
    for (size_t k = 0; k < bars.x.size(); ++k) {
        set->append(bars.y[k]);
        // Categories are placed by position, so the labels must be appended in the same order as
        // the bars.
        modes.append(QString::number(bars.steps[k]));
        highest = std::max(highest, bars.y[k]);
    }
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);

    auto* x = new QBarCategoryAxis;
    x->setTitleText(text(curve.xLabel));
    x->append(modes);
    // Room above the highest bar for its label.
    QValueAxis* y = valueAxis(text(curve.yLabel), 0, highest * 1.12);
    // An axis has to belong to the chart before a series can be attached to it, so the order of
    // these calls matters.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    // Counts significant digits, not decimals: 1.23456 is shown with four digits.
    series->setLabelsPrecision(4);
    series->setLabelsVisible(true);
    // The theme writes the labels in white, for inside the bars; these stand above them.
    set->setLabelColor(Qt::black);
    chart->legend()->setVisible(false);
}

}  // namespace

QChart* makeCurveChart(const Curve& curve) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    setChartTitle(chart, text(curve.title));
    if (curve.kind == CurveKind::ModalPeriods)
        addBars(chart, curve);
    else
        addLines(chart, curve);
    return chart;
}

QImage curveImage(const Curve& curve, QSize size, qreal ratio) {
    return chartImage(makeCurveChart(curve), size, ratio);
}

namespace {

QString driftTitle(const DriftProfile& profile, int direction) {
    // Counts only the records along DIRECTION, so the title agrees with the lines drawn.
    const size_t records = recordsAlong(profile, direction).size();
    return QStringLiteral("Peak storey drift ratio, %1 (%2)")
        .arg(QString::fromStdString(directionName(direction)))
        .arg(records == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(records));
}

QLineSeries* profileLine(const QString& name, const std::vector<double>& ratios, QColor colour,
                         qreal width, Qt::PenStyle style = Qt::SolidLine) {
    QLineSeries* line = styledLine(name, colour, width, style);
    // The line starts at the ground, where the drift is 0. Ratios {0.004, 0.006} give the points
    // (0, 0), (0.4, 1) and (0.6, 2): per cent across, storey up.
    QList<QPointF> points{{0, 0}};
    for (size_t i = 0; i < ratios.size(); ++i)
        points.append({ratios[i] * 100, double(i + 1)});
    line->replace(points);
    return line;
}

}  // namespace

QByteArray curveSvg(const Curve& curve, QSize size) {
    return chartSvg(makeCurveChart(curve), text(curve.title), size);
}

QChart* makeDriftChart(const DriftProfile& profile, int direction, double limit) {
    // The profile's arrays hold X at 0 and Y at 1; a direction other than 2 is read as X.
    const int d = direction == 2 ? 1 : 0;
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    setChartTitle(chart, driftTitle(profile, direction));

    // Starting from the limit keeps its line within the axis even when all drifts lie below it; a
    // negative limit counts as 0.
    double highest = std::max(limit, 0.0);
    const std::vector<const DriftRecord*> along = recordsAlong(profile, direction);
    const bool many = along.size() > 1;
    for (size_t k = 0; k < along.size(); ++k) {
        const DriftRecord& r = *along[k];
        QColor colour = lineColour(k);
        if (many) colour.setAlpha(150);
        chart->addSeries(
            profileLine(text(r.name), r.peakDrift[d], colour, many ? 1.2 : 2.5));
        for (double v : r.peakDrift[d])
            highest = std::max(highest, v * 100);
    }
    // With one record the mean would only repeat its line. The mean plus deviation can lie beyond
    // the records, so it widens the range as well.
    if (many) {
        chart->addSeries(profileLine(QStringLiteral("Mean"), profile.mean[d], Qt::black, 3.5));
        chart->addSeries(profileLine(QStringLiteral("Mean + 1 SD"), profile.meanPlusSd[d],
                                     Qt::black, 1.5, Qt::DashLine));
        for (double v : profile.meanPlusSd[d])
            highest = std::max(highest, v * 100);
    }
    const double storeys = double(profile.layout.storeys.size());
    if (limit > 0) {
        QLineSeries* line = styledLine(QStringLiteral("Limit %1 %").arg(limit),
                                       QColor(0xc0, 0x00, 0x00), 2, Qt::DashDotLine);
        line->append(limit, 0);
        line->append(limit, storeys);
        chart->addSeries(line);
    }
    QValueAxis* x = valueAxis(QStringLiteral("Peak drift ratio (%)"), 0, highest * 1.05);
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Storey"));
    y->setRange(0, storeys);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    // Whole steps of at least 1, at most about 20 of them: 12 storeys give a tick at each one, 45
    // give ceil(2.25) = 3. Counted from the anchor 0, the ticks fall on whole numbers, as the "%d"
    // labels need.
    y->setTickInterval(std::max(1.0, std::ceil(storeys / 20)));
    y->setLabelFormat(QStringLiteral("%d"));
    attachAxes(chart, x, y);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

QImage driftImage(const DriftProfile& profile, int direction, double limit, QSize size,
                  qreal ratio) {
    return chartImage(makeDriftChart(profile, direction, limit), size, ratio);
}

QByteArray driftSvg(const DriftProfile& profile, int direction, double limit, QSize size) {
    return chartSvg(makeDriftChart(profile, direction, limit), driftTitle(profile, direction),
                    size);
}

}  // namespace kavrin
