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
    QValueAxis* x = valueAxis(text(curve.xLabel), xLow, xHigh);
    QValueAxis* y = valueAxis(text(curve.yLabel), yLow, yHigh);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    chart->legend()->setVisible(curve.series.size() > 1);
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

// CURVE's chart laid out at SIZE in a scene of its own, drawn by PAINTER.
void paintChart(const Curve& curve, QSize size, QPainter& painter) {
    QGraphicsScene scene;
    QChart* chart = makeCurveChart(curve);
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
    paintChart(curve, size, painter);
    return image;
}

QByteArray curveSvg(const Curve& curve, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(text(curve.title));
    QPainter painter(&svg);
    paintChart(curve, size, painter);
    painter.end();
    return bytes;
}

}  // namespace kavrin
