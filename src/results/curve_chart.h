// Qt Charts drawings of the curves that loadCurve() computed (curves.h): lines for load-
// displacement curves and response histories, bars of the period T per mode for the modal
// periods. The Curves window shows them; it and kavrin-cli curve export them as PNG and SVG.
// Everything here needs a QApplication (Qt Charts draws with Qt Widgets).
#pragma once

#include "results/curves.h"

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

}  // namespace kavrin
