#include "results/curve_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kavrin {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Lines in the order of the series; the gravity phase before a pushover is drawn in grey.
const QColor kLineColours[] = {QColor(0x1f, 0x6f, 0xd1), QColor(0xd9, 0x48, 0x0f),
                               QColor(0x2b, 0x8a, 0x3e), QColor(0x70, 0x48, 0xe8),
                               QColor(0xc2, 0x25, 0x5c), QColor(0x0b, 0x72, 0x85)};
const QColor kGravityColour(0x86, 0x8e, 0x96);

// Labels with as many decimals as the tick step needs; scientific only for very large or very
// small numbers, which plain digits would make unreadable.
QString labelFormat(const QValueAxis& axis) {
    const double step = (axis.max() - axis.min()) / std::max(axis.tickCount() - 1, 1);
    const double largest = std::max(std::fabs(axis.min()), std::fabs(axis.max()));
    if (largest >= 1e7 || step < 1e-4) return QStringLiteral("%.3g");
    const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    return QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f");
}

// An axis over LOW..HIGH that takes in 0 too, so that a curve is seen from its origin, at round
// numbers; a range of one value is opened around it.
QValueAxis* valueAxis(const QString& title, double low, double high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    // Rounding residues (a displacement of 1e-15 across a range of 50) would stretch the axis
    // to the next round number beyond 0.
    const double span = high - low;
    if (low < 0 && -low < 1e-9 * span) low = 0;
    if (high > 0 && high < 1e-9 * span) high = 0;
    if (high - low <= 1e-300 || !std::isfinite(high - low)) {
        const double open = std::max(std::fabs(high), 1.0);
        low -= open;
        high += open;
    }
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    axis->applyNiceNumbers();
    axis->setLabelFormat(labelFormat(*axis));
    return axis;
}

void styleTitle(QChart* chart, const Curve& curve) {
    chart->setTitle(text(curve.title));
    QFont font = chart->titleFont();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    chart->setTitleFont(font);
}

void addLines(QChart* chart, const Curve& curve) {
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    bool first = true;
    const bool gravityFirst = curve.kind == CurveKind::LoadDisplacement && curve.series.size() == 2;
    for (size_t k = 0; k < curve.series.size(); ++k) {
        const CurveSeries& s = curve.series[k];
        auto* line = new QLineSeries;
        line->setName(text(s.name));
        QList<QPointF> points;
        points.reserve(qsizetype(s.x.size()));
        for (size_t i = 0; i < s.x.size(); ++i) {
            points.append({s.x[i], s.y[i]});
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
        const size_t colour = gravityFirst ? k - 1 : k;
        QPen pen(gravityFirst && k == 0 ? kGravityColour
                                        : kLineColours[colour % std::size(kLineColours)]);
        pen.setWidthF(2);
        line->setPen(pen);
    }
    const QColor markColours[] = {QColor(0xd9, 0x48, 0x0f), QColor(0x2b, 0x8a, 0x3e)};
    for (size_t k = 0; k < curve.marks.size(); ++k) {
        const CurveMark& mark = curve.marks[k];
        auto* point = new QScatterSeries;
        point->setName(text(mark.name));
        point->setMarkerSize(10);
        point->setColor(markColours[k % std::size(markColours)]);
        point->append(mark.x, mark.y);
        chart->addSeries(point);
    }
    QValueAxis* x = valueAxis(text(curve.xLabel), xLow, xHigh);
    QValueAxis* y = valueAxis(text(curve.yLabel), yLow, yHigh);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    chart->legend()->setVisible(curve.series.size() + curve.marks.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

void addBars(QChart* chart, const Curve& curve) {
    auto* set = new QBarSet(text(curve.yLabel));
    QStringList modes;
    double highest = 0;
    // The bars of the series: the first kMostChartedModes modes, as the curve's note says.
    const CurveSeries& bars = curve.series.at(0);
    for (size_t k = 0; k < bars.x.size(); ++k) {
        set->append(bars.y[k]);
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
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(4);
    series->setLabelsVisible(true);
    // The theme writes the labels in white, for inside the bars; these stand above them.
    set->setLabelColor(Qt::black);
    chart->legend()->setVisible(false);
}

// CHART laid out at SIZE in a scene of its own (which takes it), drawn by PAINTER.
void paintChart(QChart* chart, QSize size, QPainter& painter) {
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    scene.setSceneRect(chart->geometry());
    // The chart lays itself out, bar labels included, on posted events.
    QCoreApplication::processEvents();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
}

}  // namespace

QChart* makeCurveChart(const Curve& curve) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    styleTitle(chart, curve);
    if (curve.kind == CurveKind::ModalPeriods)
        addBars(chart, curve);
    else
        addLines(chart, curve);
    return chart;
}

QImage curveImage(const Curve& curve, QSize size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintChart(makeCurveChart(curve), size, painter);
    return image;
}

namespace {

QByteArray svgOf(QChart* chart, const QString& title, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter(&svg);
    paintChart(chart, size, painter);
    painter.end();
    return bytes;
}

QString driftTitle(const DriftProfile& profile, int direction) {
    const size_t records = recordsAlong(profile, direction).size();
    return QStringLiteral("Peak storey drift ratio, %1 (%2)")
        .arg(QString::fromStdString(directionName(direction)))
        .arg(records == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(records));
}

QLineSeries* profileLine(const QString& name, const std::vector<double>& ratios, QColor colour,
                         qreal width, Qt::PenStyle style = Qt::SolidLine) {
    auto* line = new QLineSeries;
    line->setName(name);
    QList<QPointF> points{{0, 0}};
    for (size_t i = 0; i < ratios.size(); ++i)
        points.append({ratios[i] * 100, double(i + 1)});
    line->replace(points);
    QPen pen(colour);
    pen.setWidthF(width);
    pen.setStyle(style);
    line->setPen(pen);
    return line;
}

}  // namespace

QByteArray curveSvg(const Curve& curve, QSize size) {
    return svgOf(makeCurveChart(curve), text(curve.title), size);
}

QChart* makeDriftChart(const DriftProfile& profile, int direction, double limit) {
    const int d = direction == 2 ? 1 : 0;
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    Curve heading;
    heading.title = driftTitle(profile, direction).toStdString();
    styleTitle(chart, heading);

    double highest = std::max(limit, 0.0);
    const std::vector<const DriftRecord*> along = recordsAlong(profile, direction);
    const bool many = along.size() > 1;
    for (size_t k = 0; k < along.size(); ++k) {
        const DriftRecord& r = *along[k];
        QColor colour = kLineColours[k % std::size(kLineColours)];
        if (many) colour.setAlpha(150);
        chart->addSeries(
            profileLine(text(r.name), r.peakDrift[d], colour, many ? 1.2 : 2.5));
        for (double v : r.peakDrift[d])
            highest = std::max(highest, v * 100);
    }
    if (many) {
        chart->addSeries(profileLine(QStringLiteral("Mean"), profile.mean[d], Qt::black, 3.5));
        chart->addSeries(profileLine(QStringLiteral("Mean + 1 SD"), profile.meanPlusSd[d],
                                     Qt::black, 1.5, Qt::DashLine));
        for (double v : profile.meanPlusSd[d])
            highest = std::max(highest, v * 100);
    }
    const double storeys = double(profile.layout.storeys.size());
    if (limit > 0) {
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("Limit %1 %").arg(limit));
        line->append(limit, 0);
        line->append(limit, storeys);
        QPen pen(QColor(0xc0, 0x00, 0x00));
        pen.setWidthF(2);
        pen.setStyle(Qt::DashDotLine);
        line->setPen(pen);
        chart->addSeries(line);
    }
    QValueAxis* x = valueAxis(QStringLiteral("Peak drift ratio (%)"), 0, highest * 1.05);
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Storey"));
    y->setRange(0, storeys);
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(std::max(1.0, std::ceil(storeys / 20)));
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

QChart* makeRecordChart(const GroundMotionRecord& record, double dt) {
    if (!(dt > 0)) dt = record.dt > 0 ? record.dt : 1;
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    size_t peak = 0;
    auto* line = new QLineSeries;
    QList<QPointF> points;
    points.reserve(qsizetype(record.values.size()));
    for (size_t k = 0; k < record.values.size(); ++k) {
        points.append({double(k) * dt, record.values[k]});
        if (std::fabs(record.values[k]) > std::fabs(record.values[peak])) peak = k;
    }
    line->replace(points);
    QPen pen(kLineColours[0]);
    pen.setWidthF(1);
    line->setPen(pen);
    chart->addSeries(line);
    auto* mark = new QScatterSeries;
    mark->setMarkerSize(9);
    mark->setColor(QColor(0xc0, 0x00, 0x00));
    const double peakValue = record.values.empty() ? 0 : record.values[peak];
    if (!record.values.empty()) mark->append(double(peak) * dt, peakValue);
    chart->addSeries(mark);
    chart->setTitle(QStringLiteral("Peak %1 at %2 s").arg(peakValue, 0, 'g', 4).arg(double(peak) * dt, 0, 'g', 4));
    const double duration = double(std::max<size_t>(record.values.size(), 2) - 1) * dt;
    QValueAxis* x = valueAxis(QStringLiteral("Time (s)"), 0, duration);
    QValueAxis* y = valueAxis(QString(), -std::fabs(peakValue), std::fabs(peakValue));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    chart->legend()->setVisible(false);
    chart->setMargins(QMargins(2, 2, 2, 2));
    return chart;
}

QImage driftImage(const DriftProfile& profile, int direction, double limit, QSize size,
                  qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintChart(makeDriftChart(profile, direction, limit), size, painter);
    return image;
}

QByteArray driftSvg(const DriftProfile& profile, int direction, double limit, QSize size) {
    return svgOf(makeDriftChart(profile, direction, limit), driftTitle(profile, direction), size);
}

QImage chartImage(QChart* chart, QSize size, qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        delete chart;
        return image;
    }
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    paintChart(chart, size, painter);
    return image;
}

QByteArray chartSvg(QChart* chart, const QString& title, QSize size) {
    return svgOf(chart, title, size);
}

QColor lineColour(size_t k) {
    return kLineColours[k % std::size(kLineColours)];
}

}  // namespace kavrin
