#include "view/image_canvas.h"

#include "view/drawing.h"

#include <QPen>

#include <cmath>

namespace kavrin {

namespace {

QColor qColour(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// 96 dots per inch, the design resolution, so that a 10-point label is as large as it was
// designed to be whatever the machine says about its screen.
constexpr int kDotsPerMeter = 3780;

}  // namespace

ImageCanvas::~ImageCanvas() { end(); }

bool ImageCanvas::begin(int width, int height, double ratio) {
    end();
    const QSize device(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)));
    if (image_.size() != device || image_.devicePixelRatio() != ratio) {
        image_ = QImage(device, QImage::Format_RGB32);
        if (image_.isNull()) return false;
        image_.setDevicePixelRatio(ratio);
        image_.setDotsPerMeterX(kDotsPerMeter);
        image_.setDotsPerMeterY(kDotsPerMeter);
    }
    width_ = width;
    height_ = height;
    painter_ = std::make_unique<QPainter>(&image_);
    // Sharp pixel geometry; text keeps the system's smoothing.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setBackgroundMode(Qt::TransparentMode);
    penValid_ = brushValid_ = fontValid_ = false;
    return true;
}

void ImageCanvas::end() {
    if (!painter_) return;
    flush();
    painter_->end();
    painter_.reset();
}

void ImageCanvas::applyPen() {
    const DrawState& s = state_;
    if (penValid_ && s.penColour == applied_.penColour && s.penWidth == applied_.penWidth &&
        s.penStyle == applied_.penStyle)
        return;
    if (s.penStyle == PenStyle::None) {
        painter_->setPen(Qt::NoPen);
    } else {
        painter_->setPen(QPen(qColour(s.penColour), s.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    applied_.penColour = s.penColour;
    applied_.penWidth = s.penWidth;
    applied_.penStyle = s.penStyle;
    penValid_ = true;
}

void ImageCanvas::applyBrush() {
    const DrawState& s = state_;
    if (brushValid_ && s.brushColour == applied_.brushColour && s.brushStyle == applied_.brushStyle) return;
    switch (s.brushStyle) {
        case BrushStyle::Solid: painter_->setBrush(QBrush(qColour(s.brushColour), Qt::SolidPattern)); break;
        case BrushStyle::None: painter_->setBrush(Qt::NoBrush); break;
        case BrushStyle::DiagonalCross: painter_->setBrush(QBrush(qColour(s.brushColour), Qt::DiagCrossPattern)); break;
    }
    applied_.brushColour = s.brushColour;
    applied_.brushStyle = s.brushStyle;
    brushValid_ = true;
}

void ImageCanvas::applyFont() {
    const DrawState& s = state_;
    if (fontValid_ && s.fontName == applied_.fontName && s.fontSize == applied_.fontSize) return;
    // A family the system lacks falls back to the closest one it has.
    font_ = QFont(QString::fromStdString(s.fontName));
    font_.setPointSize(s.fontSize > 0 ? s.fontSize : 1);
    painter_->setFont(font_);
    metrics_.emplace(painter_->font(), &image_);
    applied_.fontName = s.fontName;
    applied_.fontSize = s.fontSize;
    fontValid_ = true;
}

void ImageCanvas::line(int x1, int y1, int x2, int y2) {
    if (state_.penStyle == PenStyle::None) return;
    if (batchCount_ != 0 && state_.penWidth != batchPenWidth_) drawBatches();
    batchPenWidth_ = state_.penWidth;
    // Consecutive lines mostly share their colour: try the last batch before searching.
    if (lastBatch_ >= batchCount_ || batches_[lastBatch_].colour != state_.penColour) {
        lastBatch_ = 0;
        while (lastBatch_ < batchCount_ && batches_[lastBatch_].colour != state_.penColour) ++lastBatch_;
        if (lastBatch_ == batchCount_) {
            if (batchCount_ == batches_.size()) batches_.emplace_back();
            batches_[batchCount_].colour = state_.penColour;
            batches_[batchCount_].lines.clear();
            ++batchCount_;
        }
    }
    batches_[lastBatch_].lines.emplace_back(x1, y1, x2, y2);
}

void ImageCanvas::drawBatches() {
    if (batchCount_ == 0) return;
    for (size_t b = 0; b < batchCount_; ++b) {
        LineBatch& batch = batches_[b];
        painter_->setPen(QPen(qColour(batch.colour), batchPenWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_->drawLines(batch.lines.data(), int(batch.lines.size()));
        batch.lines.clear();
    }
    batchCount_ = 0;
    lastBatch_ = 0;
    penValid_ = false;
}

void ImageCanvas::flush() {
    if (painter_) drawBatches();
}

void ImageCanvas::rectangle(int x1, int y1, int x2, int y2) {
    drawBatches();
    applyBrush();
    if (state_.penStyle == PenStyle::None) {
        // Without an outline the brush covers x1..x2 - 1 and y1..y2 - 1.
        if (state_.brushStyle != BrushStyle::None) painter_->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), painter_->brush());
        return;
    }
    applyPen();
    // The outline runs on the outermost pixels of the same area.
    painter_->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void ImageCanvas::ellipse(int x1, int y1, int x2, int y2) {
    drawBatches();
    applyPen();
    applyBrush();
    if (state_.penStyle == PenStyle::None)
        painter_->drawEllipse(QRect(x1, y1, x2 - x1, y2 - y1));
    else
        painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

const QPoint* ImageCanvas::toQPoints(std::span<const ScreenPoint> points) {
    points_.clear();
    for (const ScreenPoint& p : points) points_.emplace_back(p.x, p.y);
    return points_.data();
}

void ImageCanvas::polygon(std::span<const ScreenPoint> points) {
    drawBatches();
    applyPen();
    applyBrush();
    painter_->drawPolygon(toQPoints(points), int(points.size()));
}

void ImageCanvas::polyline(std::span<const ScreenPoint> points) {
    if (state_.penStyle == PenStyle::None) return;
    drawBatches();
    applyPen();
    painter_->drawPolyline(toQPoints(points), int(points.size()));
}

void ImageCanvas::text(int x, int y, std::string_view text) {
    drawBatches();
    applyFont();
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (state_.brushStyle == BrushStyle::Solid)
        painter_->fillRect(QRect(x, y, metrics_->horizontalAdvance(s), metrics_->height()), qColour(state_.brushColour));
    painter_->setPen(qColour(state_.fontColour));
    penValid_ = false;
    painter_->drawText(QPoint(x, y + metrics_->ascent()), s);
}

QImage renderModelView(Model& model, const ViewState& view, int width, int height, double ratio) {
    ImageCanvas canvas;
    if (!canvas.begin(width, height, ratio)) return {};
    DRAW_STRU(canvas, model, view);
    canvas.end();
    return canvas.image();
}

}  // namespace kavrin
