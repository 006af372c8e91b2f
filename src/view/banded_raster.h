// Lines, dots and boxes for a pixel buffer, drawn on both processors when there are many.
//
// The shapes are kept in drawing order and sorted into bands of rows. Once a drawing has a few
// thousand of them that are not all small (sorting a short line costs about what drawing it
// does), a second thread starts drawing the bands while the shapes are still being made, and the
// caller's thread joins it in finish(); a thread with nothing to draw sleeps until there is. One
// thread at a time draws a band, in drawing order, and every shape is drawn in a band with the
// pixels it has on the whole buffer: the picture is the one drawing the shapes one after the
// other gives.
#pragma once

#include "model/big_memory.h"
#include "view/raster.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace kavrin {

class BandedRaster {
public:
    BandedRaster();
    ~BandedRaster();
    BandedRaster(const BandedRaster&) = delete;
    BandedRaster& operator=(const BandedRaster&) = delete;

    // Starts drawing into PIXELS (after finishing what was drawn before).
    void begin(const PixelBuffer& pixels);

    // As the PixelBuffer functions of the same names; the pixels are written by finish() at the
    // latest.
    void line(int x1, int y1, int x2, int y2, int width, std::uint32_t colour) {
        add({Shape::Kind::Line, true, false, width, x1, y1, x2, y2, colour, 0});
    }
    void rectangle(int x1, int y1, int x2, int y2, int penWidth, std::optional<std::uint32_t> pen,
                   std::optional<std::uint32_t> fill) {
        add({Shape::Kind::Rectangle, pen.has_value(), fill.has_value(), penWidth, x1, y1, x2, y2,
             pen.value_or(0), fill.value_or(0)});
    }
    void ellipse(int x1, int y1, int x2, int y2, int penWidth, std::optional<std::uint32_t> pen,
                 std::optional<std::uint32_t> fill) {
        add({Shape::Kind::Ellipse, pen.has_value(), fill.has_value(), penWidth, x1, y1, x2, y2,
             pen.value_or(0), fill.value_or(0)});
    }

    // Every shape given so far is in the pixels when this returns; no other thread touches them.
    void finish();

    // The second thread starts once SHAPES wait that cover PIXELS_PER_SHAPE pixels or more on
    // average; lighter ones are drawn at once. Tests set small numbers.
    void setParallelFrom(std::size_t shapes, double pixelsPerShape) {
        parallelFrom_ = shapes;
        heavyFrom_ = pixelsPerShape;
    }

private:
    struct Shape {
        enum class Kind : std::uint8_t { Line, Rectangle, Ellipse };
        Kind kind;
        bool hasPen, hasFill;
        int width;  // of the line, or of the outline
        int x1, y1, x2, y2;
        std::uint32_t pen, fill;  // a line's colour is its pen
    };
    static constexpr int kChunkShapes = 1024;
    struct Chunk {
        alignas(64) Shape shapes[kChunkShapes];
        Chunk* next = nullptr;
    };
    static_assert(std::is_trivially_destructible_v<Chunk>);  // slabs are freed whole
    static_assert(alignof(Chunk) <= kBigAlignment);          // slabs come from allocateBig()
    // The shapes of one band of rows. The caller's thread appends and publishes; the drawing
    // thread that holds `busy` draws what is published and moves the cursor. The two sides are
    // on cache lines of their own, so that appending does not disturb drawing.
    struct Band {
        alignas(64) Chunk* head = nullptr;
        Chunk* tail = nullptr;
        std::size_t recorded = 0;
        alignas(64) std::atomic<std::size_t> published{0};
        alignas(64) std::atomic<bool> busy{false};
        std::atomic<std::size_t> drawn{0};
        Chunk* cursor = nullptr;
        int cursorIndex = 0;
        PixelBuffer pixels;
    };

    void add(const Shape& shape) { parallel_ ? addToBands(shape) : wait(shape); }
    void wait(const Shape& shape);
    double pixelsOf(const Shape& shape) const;
    void drawWaiting();
    void addToBands(const Shape& shape);
    void publishAll();
    void announceProgress();

    void startParallel();
    bool drawPublished(Band& band);
    void drawUntilDone(int firstBand);
    static void draw(PixelBuffer& pixels, const Shape& shape);
    Chunk* newChunk();

    PixelBuffer pixels_;
    const bool twoThreads_;  // the machine has a second processor
    std::size_t parallelFrom_ = 4096;
    double heavyFrom_ = 32;
    double waitingPixels_ = 0;  // about how many pixels the waiting shapes cover
    bool parallel_ = false;
    // Shapes not yet in bands, drawn in order by finish() unless there come enough of them.
    std::vector<Shape> waiting_;

    int bandShift_ = 7;  // a band is 1 << bandShift_ rows
    std::unique_ptr<Band[]> bands_;
    int bandCount_ = 0;
    static constexpr std::size_t kSlabBytes = std::size_t(2) << 20;
    std::vector<void*> slabs_;  // whole huge pages of chunks, kept from drawing to drawing
    std::vector<Chunk*> chunks_;
    std::size_t chunksUsed_ = 0;
    std::atomic<bool> closed_{false};  // every shape is published
    // Counts what a drawing thread with nothing to draw waits for: shapes published, a band let
    // go, the last shapes given. It waits for a change (std::atomic::wait) rather than spinning,
    // which would take a processor from the thread that makes the shapes.
    alignas(64) std::atomic<std::uint32_t> progress_{0};
    std::thread worker_;
};

}  // namespace kavrin
