/*
 * Two writers share the pixels of one image: the raster takes narrow lines and small boxes,
 * QPainter takes the rest. Their order holds because each painter drawing goes through painter(),
 * which first finishes the raster's pending shapes. Drawing calls belong between a begin() that
 * returned true and end(), since the painter exists only then. Pen, brush and font reach the
 * painter lazily: the apply methods compare the canvas state with what was last set. The raster
 * gets device pixels, while the painter gets logical ones and scales them by the image's ratio.
 */
#include "view/image_canvas.h"

#include "view/drawing.h"

#include <QPen>

#include <cmath>

namespace kavrin {

namespace {

QColor qColour(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
// Packs a colour as Format_RGB32 stores it, with the top byte set to 0xFF: rgb(255, 140, 0)
// becomes 0xFFFF8C00.
std::uint32_t pixelOf(Colour c) {
    return 0xFF000000u | std::uint32_t(redOf(c)) << 16 | std::uint32_t(greenOf(c)) << 8 |
           std::uint32_t(blueOf(c));
}

// 96 dots per inch, the design resolution, so that a 10-point label is as large as it was
// designed to be whatever the machine says about its screen.
constexpr int kDotsPerMeter = 3780;

// Lines up to this many device pixels wide are drawn directly; wider ones get the painter's
// round caps.
constexpr int kDirectLineWidth = 4;

// Boxes up to this size are drawn directly (dots and squares); larger ones by the painter.
constexpr int kDirectBoxSide = 512;

}  // namespace

ImageCanvas::~ImageCanvas() {
    end();
}

bool ImageCanvas::begin(int width, int height, double ratio) {
    end();
    // Rounded up so that a fraction of a device pixel at the edge is still covered: 1015 pixels at
    // ratio 1.25 make 1268.75, so 1269.
    const QSize size(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)));
    if (image_.size() != size || image_.devicePixelRatio() != ratio) {
        image_ = QImage(size, QImage::Format_RGB32);
        // No painter exists at this point, so after a false return nothing may be drawn.
        if (image_.isNull()) return false;
        image_.setDevicePixelRatio(ratio);
        image_.setDotsPerMeterX(kDotsPerMeter);
        image_.setDotsPerMeterY(kDotsPerMeter);
    }
    width_ = width;
    height_ = height;
    ratio_ = ratio;
    // Lets device() multiply integers at ratios such as 2; at 1.5 this is 0 and device() rounds
    // instead, taking 3 to 5 (4.5 rounded away from zero).
    wholeRatio_ = ratio == std::floor(ratio) ? int(ratio) : 0;
    // bits() first: it detaches the image from any copy before the painter and the pixel
    // buffer both write into it.
    raster_.begin(PixelBuffer(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                              image_.height(), int(image_.bytesPerLine() / 4)));
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
    // A new painter starts with Qt's defaults, so nothing remembered in applied_ holds for it. The
    // font metrics, too, are made again for the present image.
    penValid_ = brushValid_ = fontValid_ = false;
    return true;
}

// Does nothing without a painter, so begin() and the destructor can call it whether or not a
// drawing is open. The raster finishes first, while the image is still being drawn on.
void ImageCanvas::end() {
    if (!painter_) return;
    raster_.finish();
    painter_->end();
    painter_.reset();
}

// The painter, once the shapes drawn before are in the pixels it paints over.
QPainter& ImageCanvas::painter() {
    raster_.finish();
    return *painter_;
}

// In device pixels and at least 1, so a thin pen never vanishes: width 1 at ratio 1.5 gives 2,
// width 3 at ratio 2 gives 6, which is past kDirectLineWidth and goes to the painter.
int ImageCanvas::devicePenWidth() const {
    return std::max(1, device(state_.penWidth));
}

// The raster is given a plain fill colour or none, so a hatched box must go to the painter. The
// sides are compared in logical pixels; corners within +-1e9 differ by at most 2e9, which fits an
// int.
bool ImageCanvas::directBox(int x1, int y1, int x2, int y2) const {
    return state_.brushStyle != BrushStyle::DiagonalCross && std::abs(x2 - x1) <= kDirectBoxSide &&
           std::abs(y2 - y1) <= kDirectBoxSide;
}

void ImageCanvas::applyPen() {
    const DrawState& s = state_;
    if (penValid_ && s.penColour == applied_.penColour && s.penWidth == applied_.penWidth &&
        s.penStyle == applied_.penStyle)
        return;
    if (s.penStyle == PenStyle::None)
        painter_->setPen(Qt::NoPen);
    else
        painter_->setPen(
            QPen(qColour(s.penColour), s.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    applied_.penColour = s.penColour;
    applied_.penWidth = s.penWidth;
    applied_.penStyle = s.penStyle;
    penValid_ = true;
}

void ImageCanvas::applyBrush() {
    const DrawState& s = state_;
    if (brushValid_ && s.brushColour == applied_.brushColour && s.brushStyle == applied_.brushStyle)
        return;
    switch (s.brushStyle) {
        case BrushStyle::Solid:
            painter_->setBrush(QBrush(qColour(s.brushColour), Qt::SolidPattern));
            break;
        case BrushStyle::None:
            painter_->setBrush(Qt::NoBrush);
            break;
        case BrushStyle::DiagonalCross:
            painter_->setBrush(QBrush(qColour(s.brushColour), Qt::DiagCrossPattern));
            break;
    }
    applied_.brushColour = s.brushColour;
    applied_.brushStyle = s.brushStyle;
    brushValid_ = true;
}

void ImageCanvas::applyFont() {
    const DrawState& s = state_;
    if (fontValid_ && s.fontName == applied_.fontName && s.fontSize == applied_.fontSize) return;
    // A family the system lacks falls back to the closest one it has.
    QFont font(QString::fromStdString(s.fontName));
    // QFont takes only point sizes above 0.
    font.setPointSize(s.fontSize > 0 ? s.fontSize : 1);
    painter_->setFont(font);
    // Measured against the image, so that the metrics follow its dots per metre and not the
    // screen's.
    metrics_.emplace(painter_->font(), &image_);
    applied_.fontName = s.fontName;
    applied_.fontSize = s.fontSize;
    fontValid_ = true;
}

void ImageCanvas::line(int x1, int y1, int x2, int y2) {
    if (state_.penStyle == PenStyle::None) return;
    const int width = devicePenWidth();
    if (width <= kDirectLineWidth) {
        raster_.line(device(x1), device(y1), device(x2), device(y2), width,
                     pixelOf(state_.penColour));
        return;
    }
    applyPen();
    painter().drawLine(x1, y1, x2, y2);
}

void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (directBox(x1, y1, x2, y2)) {
        std::optional<std::uint32_t> pen, fill;
        if (state_.penStyle == PenStyle::Solid) pen = pixelOf(state_.penColour);
        if (state_.brushStyle == BrushStyle::Solid) fill = pixelOf(state_.brushColour);
        raster_.rectangle(device(x1), device(y1), device(x2), device(y2), devicePenWidth(), pen,
                          fill);
        return;
    }
    // With a pen, drawRect reaches one pixel beyond the width and height it is given, hence the 1
    // taken off below: a box from 0 to 600 has its right edge on pixel 599.
    applyPen();
    applyBrush();
    // The outline runs on the outermost pixels of the box; without one the brush fills it all.
    if (state_.penStyle == PenStyle::None)
        painter().drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
    else
        painter().drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2) {
    if (directBox(x1, y1, x2, y2)) {
        std::optional<std::uint32_t> pen, fill;
        if (state_.penStyle == PenStyle::Solid) pen = pixelOf(state_.penColour);
        if (state_.brushStyle == BrushStyle::Solid) fill = pixelOf(state_.brushColour);
        raster_.ellipse(device(x1), device(y1), device(x2), device(y2), devicePenWidth(), pen,
                        fill);
        return;
    }
    applyPen();
    applyBrush();
    // The same one-pixel allowance for the outline as in rectangle().
    if (state_.penStyle == PenStyle::None)
        painter().drawEllipse(QRect(x1, y1, x2 - x1, y2 - y1));
    else
        painter().drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

// The result points into points_, which is reused to save allocations, so it is good only until
// the next call.
const QPoint* ImageCanvas::toQPoints(std::span<const ScreenPoint> points) {
    points_.clear();
    for (const ScreenPoint& p : points)
        points_.emplace_back(p.x, p.y);
    return points_.data();
}

void ImageCanvas::polygon(std::span<const ScreenPoint> points) {
    applyPen();
    applyBrush();
    painter().drawPolygon(toQPoints(points), int(points.size()));
}

void ImageCanvas::polyline(std::span<const ScreenPoint> points) {
    if (state_.penStyle == PenStyle::None || points.empty()) return;
    if (devicePenWidth() <= kDirectLineWidth) {
        // Each segment goes to the raster on its own; a single point has no segment and draws
        // nothing.
        for (size_t k = 1; k < points.size(); ++k)
            line(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
        return;
    }
    applyPen();
    painter().drawPolyline(toQPoints(points), int(points.size()));
}

// X, Y is the top left corner of the text. Under a solid brush a box of the text's width and the
// font's height is filled first; under other styles the drawing behind shows through.
void ImageCanvas::text(int x, int y, std::string_view text) {
    applyFont();
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (state_.brushStyle == BrushStyle::Solid)
        painter().fillRect(QRect(x, y, metrics_->horizontalAdvance(s), metrics_->height()),
                           qColour(state_.brushColour));
    painter_->setPen(qColour(state_.fontColour));
    // The painter's pen now has the font colour, so the next applyPen() must set it again even if
    // the canvas pen is unchanged.
    penValid_ = false;
    // drawText wants the baseline, which lies the ascent below the top.
    painter().drawText(QPoint(x, y + metrics_->ascent()), s);
}

QImage renderModelView(Model& model, const ViewState& view, int width, int height, double ratio) {
    ImageCanvas canvas;
    if (!canvas.begin(width, height, ratio)) return {};
    DRAW_STRU(canvas, model, view);
    // Must come before image() is read: shapes still pending in the raster get into the pixels
    // here.
    canvas.end();
    return canvas.image();
}

}  // namespace kavrin
