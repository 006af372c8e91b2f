// What every chart of the program shares: its axes and line colours, and the way a chart is
// drawn into a picture or an SVG file (the windows' "PNG..." and "SVG...", kavrin-cli's -o).
// Below the subsystems, whose charts use it: the record chart (records/record_chart.h), the curves
// (results/curve_chart.h), the spectra (records/spectrum_chart.h) and the IDA
// (ida/ida_chart.h). Everything here needs a QApplication (Qt Charts draws with Qt Widgets).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>

class QAbstractAxis;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace kavrin {

// An axis titled TITLE over LOW..HIGH that takes in 0 too, so that a curve is seen from its
// origin, at round numbers with as many decimals as the ticks need; a range of one value is
// opened around it. The caller (a chart) owns it.
QValueAxis* valueAxis(const QString& title, double low, double high);

// Puts X below CHART and Y on its left (the chart takes them) and draws every series of CHART
// against both: call it once the series are added.
void attachAxes(QChart* chart, QAbstractAxis* x, QAbstractAxis* y);

// Gives CHART the title TEXT, bold and somewhat larger than the theme's.
void setChartTitle(QChart* chart, const QString& text);

// Shows CHART, which this takes, in VIEW and deletes the chart VIEW showed before (a chart view
// only lets go of its old chart, so every redraw would keep one more chart alive).
void showChart(QChartView* view, QChart* chart);

// The colour of line K of a chart of several lines.
QColor lineColour(std::size_t k);

// An empty line named NAME (in the legend), drawn in COLOUR, WIDTH pixels wide, in STYLE.
QLineSeries* styledLine(const QString& name, QColor colour, qreal width,
                        Qt::PenStyle style = Qt::SolidLine);

// CHART, which this takes, laid out at SIZE pixels and drawn on white into an image (times RATIO
// for a sharper picture; null when there is not that much memory), or as the text of an SVG file
// titled TITLE.
QImage chartImage(QChart* chart, QSize size, qreal ratio = 1);
QByteArray chartSvg(QChart* chart, const QString& title, QSize size);

}  // namespace kavrin
