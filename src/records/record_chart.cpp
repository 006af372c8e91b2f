/*
 * Plots a record's values as a line and sets a single red point on the value of largest magnitude.
 * One pass over the values builds the points and finds that peak, which then feeds the marker, the
 * title and the vertical range.
 */
#include "records/record_chart.h"

#include "charts/chart_drawing.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kavrin {

QChart* makeRecordChart(const GroundMotionRecord& record, double dt) {
    // The negated test also catches NaN. With no step from either source, 1 makes the time axis
    // count samples.
    if (!(dt > 0)) dt = record.dt > 0 ? record.dt : 1;
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    size_t peak = 0;
    QLineSeries* line = styledLine(QString(), lineColour(0), 1);
    QList<QPointF> points;
    points.reserve(qsizetype(record.values.size()));
    for (size_t k = 0; k < record.values.size(); ++k) {
        points.append({double(k) * dt, record.values[k]});
        // Strictly greater, so the first of equal peaks is kept: -0.3 before 0.3 marks -0.3.
        if (std::fabs(record.values[k]) > std::fabs(record.values[peak])) peak = k;
    }
    line->replace(points);
    chart->addSeries(line);
    auto* mark = new QScatterSeries;
    mark->setMarkerSize(9);
    mark->setColor(QColor(0xc0, 0x00, 0x00));
    const double peakValue = record.values.empty() ? 0 : record.values[peak];
    if (!record.values.empty()) mark->append(double(peak) * dt, peakValue);
    chart->addSeries(mark);
    chart->setTitle(QStringLiteral("Peak %1 at %2 s")
                        .arg(peakValue, 0, 'g', 4)
                        .arg(double(peak) * dt, 0, 'g', 4));
    // N values span N - 1 steps: 3 values at 0.02 end at 0.04. Taking at least 2 stops the
    // unsigned count from wrapping on an empty record.
    const double duration = double(std::max<size_t>(record.values.size(), 2) - 1) * dt;
    QValueAxis* x = valueAxis(QStringLiteral("Time (s)"), 0, duration);
    QValueAxis* y = valueAxis(QString(), -std::fabs(peakValue), std::fabs(peakValue));
    attachAxes(chart, x, y);
    chart->legend()->setVisible(false);
    chart->setMargins(QMargins(2, 2, 2, 2));
    return chart;
}

}  // namespace kavrin
