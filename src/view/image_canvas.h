// The canvas on a raster image, drawn with QPainter: the model view's surface in the window and
// the picture kavrin-cli render writes. Needs Qt Gui only (no widgets).
//
// Lines are the bulk of a model view, so consecutive lines of one pen width are collected per
// colour and drawn colour by colour when something else is drawn or the drawing ends; where two
// such lines of different colours cross, either may end up on top. The buffers are kept from
// one drawing to the next.
#pragma once

#include "model/model.h"
#include "view/canvas.h"
#include "view/view_state.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QPainter>

#include <memory>
#include <optional>
#include <vector>

namespace kavrin {

class ImageCanvas : public Canvas {
public:
    ImageCanvas() = default;
    ~ImageCanvas() override;
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    // Starts drawing on a surface of WIDTH x HEIGHT pixels with RATIO device pixels per pixel
    // (2 on a HiDPI screen, so that lines and text stay sharp). The image is reallocated only
    // when its size changes; its content is kept until drawn over. Returns false when an image
    // of that size cannot be made.
    bool begin(int width, int height, double ratio = 1.0);
    // Completes the drawing; image() is then up to date.
    void end();

    const QImage& image() const { return image_; }

    int width() const override { return width_; }
    int height() const override { return height_; }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void polygon(std::span<const ScreenPoint> points) override;
    void polyline(std::span<const ScreenPoint> points) override;
    void text(int x, int y, std::string_view text) override;
    void flush() override;

private:
    struct LineBatch {
        Colour colour = 0;
        std::vector<QLine> lines;
    };

    void applyPen();
    void applyBrush();
    void applyFont();
    void drawBatches();
    const QPoint* toQPoints(std::span<const ScreenPoint> points);

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    int width_ = 0, height_ = 0;

    // What the painter was last given, so that unchanged state is not set again.
    DrawState applied_;
    bool penValid_ = false, brushValid_ = false, fontValid_ = false;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    std::vector<QPoint> points_;

    std::vector<LineBatch> batches_;  // only the first batchCount_ are in use
    size_t batchCount_ = 0;
    size_t lastBatch_ = 0;
    int batchPenWidth_ = 0;
};

// DRAW_STRU of MODEL in VIEW on a fresh WIDTH x HEIGHT image (kavrin-cli render). Returns a null
// image when one of that size cannot be made.
QImage renderModelView(Model& model, const ViewState& view, int width, int height, double ratio = 1.0);

}  // namespace kavrin
