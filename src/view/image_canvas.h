// The canvas on a raster image: the model view's surface in the window and the picture that
// kavrin-cli render writes. Needs Qt Gui only (no widgets).
//
// Lines, dots and squares, the bulk of a model view, go straight into the image's pixels (see
// raster.h), on both processors when there are thousands (banded_raster.h); text, hatched
// polygons and wide lines are drawn with QPainter, over what was drawn before them. On a HiDPI
// surface every pixel of the drawing is RATIO device pixels wide, so lines and text stay sharp.
#pragma once

#include "model/model.h"
#include "view/banded_raster.h"
#include "view/canvas.h"
#include "view/raster.h"
#include "view/view_state.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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

    // Starts drawing on a surface of WIDTH x HEIGHT pixels with RATIO device pixels per pixel.
    // The image is reallocated only when its size changes; its content stays until drawn over.
    // Returns false when an image of that size cannot be made.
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
    void flush() override { raster_.finish(); }

private:
    int device(int logical) const {
        // A point far off the surface (the projection keeps them within +-1e9) stays an int
        // at any ratio: it is held at the int's limit, beyond every edge.
        const std::int64_t scaled =
            wholeRatio_ ? std::int64_t(logical) * wholeRatio_ : std::llround(logical * ratio_);
        return int(std::clamp<std::int64_t>(scaled, INT_MIN, INT_MAX));
    }
    int devicePenWidth() const;
    bool directBox(int x1, int y1, int x2, int y2) const;
    QPainter& painter();
    void applyPen();
    void applyBrush();
    void applyFont();
    const QPoint* toQPoints(std::span<const ScreenPoint> points);

    QImage image_;
    BandedRaster raster_;
    std::unique_ptr<QPainter> painter_;
    int width_ = 0, height_ = 0;
    double ratio_ = 1;
    int wholeRatio_ = 1;  // the ratio when it is a whole number (1, 2, 3), else 0

    // What the painter was last given, so that unchanged state is not set again.
    DrawState applied_;
    bool penValid_ = false, brushValid_ = false, fontValid_ = false;
    std::optional<QFontMetrics> metrics_;
    std::vector<QPoint> points_;
};

// DRAW_STRU of MODEL in VIEW on a fresh WIDTH x HEIGHT image (kavrin-cli render). Returns a null
// image when one of that size cannot be made.
QImage renderModelView(Model& model, const ViewState& view, int width, int height,
                       double ratio = 1.0);

}  // namespace kavrin
