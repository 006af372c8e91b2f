// Qt Charts drawings of the curves that loadCurve() computed (curves.h): lines for load-
// displacement curves and response histories, bars of the period T per mode for the modal
// periods, and the storey drift profiles. The Curves window shows them; it and kavrin-cli curve
// and drift export them as PNG and SVG (charts/chart_drawing.h). Everything here needs a
// QApplication (Qt Charts draws with Qt Widgets).
#pragma once

#include "results/curves.h"
#include "results/drift.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class QChart;

namespace kavrin {

// A chart of CURVE with its title and labelled axes; the caller owns it.
QChart* makeCurveChart(const Curve& curve);

// CURVE drawn as makeCurveChart() draws it, into an image of SIZE pixels (times RATIO for a
// sharper picture) on white.
QImage curveImage(const Curve& curve, QSize size, qreal ratio = 1);

// The same as the text of an SVG file of SIZE pixels, titled with the curve's title.
QByteArray curveSvg(const Curve& curve, QSize size);

// A storey drift profile in DIRECTION (1 X, 2 Y): the peak drift ratio in % across, the storey
// up; one thin line per record, a thick one for the mean, a dashed one for the mean plus one
// standard deviation, and a vertical line at LIMIT % when it is above 0. The caller owns it.
QChart* makeDriftChart(const DriftProfile& profile, int direction, double limit);

// The drift chart as an image and as the text of an SVG file, as curveImage and curveSvg.
QImage driftImage(const DriftProfile& profile, int direction, double limit, QSize size,
                  qreal ratio = 1);
QByteArray driftSvg(const DriftProfile& profile, int direction, double limit, QSize size);

}  // namespace kavrin
