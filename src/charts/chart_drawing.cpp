#include "charts/chart_drawing.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kavrin {

namespace {

// Lines in the order of the series.
const QColor kLineColours[] = {QColor(0x1f, 0x6f, 0xd1), QColor(0xd9, 0x48, 0x0f),
                               QColor(0x2b, 0x8a, 0x3e), QColor(0x70, 0x48, 0xe8),
                               QColor(0xc2, 0x25, 0x5c), QColor(0x0b, 0x72, 0x85)};

// Labels with as many decimals as the tick step needs; scientific only for very large or very
// small numbers, which plain digits would make unreadable.
QString labelFormat(const QValueAxis& axis) {
    const double step = (axis.max() - axis.min()) / std::max(axis.tickCount() - 1, 1);
    const double largest = std::max(std::fabs(axis.min()), std::fabs(axis.max()));
    if (largest >= 1e7 || step < 1e-4) return QStringLiteral("%.3g");
    const int decimals = std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
    return QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f");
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

void attachAxes(QChart* chart, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
}

void setChartTitle(QChart* chart, const QString& text) {
    chart->setTitle(text);
    QFont font = chart->titleFont();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    chart->setTitleFont(font);
}

void showChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    if (old != chart) delete old;
}

QColor lineColour(std::size_t k) {
    return kLineColours[k % std::size(kLineColours)];
}

QLineSeries* styledLine(const QString& name, QColor colour, qreal width, Qt::PenStyle style) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(width);
    pen.setStyle(style);
    series->setPen(pen);
    return series;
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

}  // namespace kavrin
