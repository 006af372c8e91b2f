#include "view/banded_raster.h"

#include "model/big_memory.h"
#include "model/parallel.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <system_error>

namespace kavrin {

BandedRaster::BandedRaster() : twoThreads_(processorCount() > 1) {}

BandedRaster::~BandedRaster() {
    // The worker reads shapes that lie in the slabs, so it must have ended before they are freed.
    finish();
    for (void* slab : slabs_)
        freeBig(slab, kSlabBytes);
}

void BandedRaster::begin(const PixelBuffer& pixels) {
    // Shapes still queued belong to the previous buffer and must be drawn there.
    finish();
    pixels_ = pixels;
    // Rounds up: with a shift of 6, a height of 130 would give (130 + 63) >> 6 = 3 bands.
    const int count = (pixels.height() + (1 << bandShift_) - 1) >> bandShift_;
    if (count != bandCount_) {
        bands_ = std::make_unique<Band[]>(size_t(count));
        bandCount_ = count;
    }
    for (int b = 0; b < bandCount_; ++b)
        bands_[b].pixels = pixels.rows(b << bandShift_, (b + 1) << bandShift_);
}

void BandedRaster::draw(PixelBuffer& pixels, const Shape& s) {
    const std::optional<std::uint32_t> pen = s.hasPen ? std::optional(s.pen) : std::nullopt;
    const std::optional<std::uint32_t> fill = s.hasFill ? std::optional(s.fill) : std::nullopt;
    switch (s.kind) {
        case Shape::Kind::Line:
            pixels.line(s.x1, s.y1, s.x2, s.y2, s.width, s.pen);
            break;
        case Shape::Kind::Rectangle:
            pixels.rectangle(s.x1, s.y1, s.x2, s.y2, s.width, pen, fill);
            break;
        case Shape::Kind::Ellipse:
            pixels.ellipse(s.x1, s.y1, s.x2, s.y2, s.width, pen, fill);
            break;
    }
}

// About how many pixels SHAPE covers on a buffer of that size.
double BandedRaster::pixelsOf(const Shape& s) const {
    // Each span is cut to the buffer's size, so a huge shape does not count for more than can
    // show. On a large enough buffer, a line spanning 10 by 4 with width 2 counts (10 + 1) * 2 =
    // 22, and a box of that span 40.
    const double w = std::min(std::abs(double(s.x2) - s.x1), double(pixels_.width()));
    const double h = std::min(std::abs(double(s.y2) - s.y1), double(pixels_.height()));
    return s.kind == Shape::Kind::Line ? (std::max(w, h) + 1) * std::max(s.width, 1) : w * h;
}

void BandedRaster::wait(const Shape& shape) {
    if (!twoThreads_ || bandCount_ < 2) {
        draw(pixels_, shape);  // nothing to wait for
        return;
    }
    waiting_.push_back(shape);
    waitingPixels_ += pixelsOf(shape);
    if (waiting_.size() < parallelFrom_) return;
    // Compares the mean number of pixels per shape with heavyFrom_; a lighter batch is drawn at
    // once and the count starts anew.
    if (waitingPixels_ >= heavyFrom_ * double(waiting_.size())) {
        startParallel();
        return;
    }
    drawWaiting();
}

void BandedRaster::drawWaiting() {
    for (const Shape& shape : waiting_)
        draw(pixels_, shape);
    waiting_.clear();
    waitingPixels_ = 0;
}

void BandedRaster::startParallel() {
    parallel_ = true;
    // The waiting shapes enter the queues before any later one, which keeps the drawing order.
    for (const Shape& shape : waiting_)
        addToBands(shape);
    waiting_.clear();
    waitingPixels_ = 0;
    publishAll();
    try {
        worker_ = std::thread([this] { drawUntilDone(0); });
    } catch (const std::system_error&) {
        // No second thread: finish() draws every band on this one.
    }
}

BandedRaster::Chunk* BandedRaster::newChunk() {
    if (chunksUsed_ == chunks_.size()) {
        // Fresh memory in huge pages: faulted in 4 KiB pages, ten megabytes of shapes would cost
        // more than drawing them.
        auto* slab = static_cast<char*>(allocateBig(kSlabBytes));
        slabs_.push_back(slab);
        for (std::size_t k = 0; k < kSlabBytes / sizeof(Chunk); ++k)
            chunks_.push_back(new (slab + k * sizeof(Chunk)) Chunk);
    }
    Chunk* chunk = chunks_[chunksUsed_++];
    // A chunk reused after finish() may still carry the link of its earlier queue.
    chunk->next = nullptr;
    return chunk;
}

void BandedRaster::addToBands(const Shape& s) {
    // The rows the shape can touch (a superset for lines: thickness on both sides).
    std::int64_t top = std::min(s.y1, s.y2), bottom = std::max(s.y1, s.y2);
    if (s.kind == Shape::Kind::Line) {
        const int width = std::max(s.width, 1);
        top -= (width - 1) / 2;
        bottom += width / 2;
    } else {
        bottom -= 1;  // a box leaves its bottom edge out
    }
    if (bottom < 0 || top >= pixels_.height() || top > bottom) return;  // nothing to draw
    const int first = int(std::max<std::int64_t>(top, 0) >> bandShift_);
    const int last = int(std::min<std::int64_t>(bottom, pixels_.height() - 1) >> bandShift_);
    for (int b = first; b <= last; ++b) {
        Band& band = bands_[b];
        const int index = int(band.recorded % kChunkShapes);
        if (index == 0) {
            Chunk* chunk = newChunk();
            (band.tail ? band.tail->next : band.head) = chunk;
            band.tail = chunk;
        }
        band.tail->shapes[index] = s;
        if (++band.recorded % kChunkShapes == 0) {
            band.published.store(band.recorded, std::memory_order_release);
            announceProgress();
        }
    }
}

// Hands every shape recorded so far to the drawing threads.
void BandedRaster::publishAll() {
    for (int b = 0; b < bandCount_; ++b)
        bands_[b].published.store(bands_[b].recorded, std::memory_order_release);
    announceProgress();
}

// Wakes a drawing thread that waits for something to draw. What was published before is seen by
// a thread that then reads the count (release here, acquire there), and one that read the count
// before does not sleep, as the count is no longer what it read.
void BandedRaster::announceProgress() {
    progress_.fetch_add(1, std::memory_order_release);
    progress_.notify_all();
}

// Draws what is published of BAND; the caller holds it. False when there was nothing new.
bool BandedRaster::drawPublished(Band& band) {
    const std::size_t published = band.published.load(std::memory_order_acquire);
    // Relaxed is enough: while drawing, only the holder of the band changes this count, and busy
    // orders the handover between threads.
    std::size_t drawn = band.drawn.load(std::memory_order_relaxed);
    if (drawn == published) return false;
    Chunk* chunk = band.cursor;
    int index = band.cursorIndex;
    for (; drawn < published; ++drawn) {
        if (!chunk) {
            chunk = band.head;
            index = 0;
        } else if (index == kChunkShapes) {
            // Followed only when a further shape is published, so the recording thread has set the
            // link by then.
            chunk = chunk->next;
            index = 0;
        }
        draw(band.pixels, chunk->shapes[index++]);
    }
    band.cursor = chunk;
    band.cursorIndex = index;
    band.drawn.store(drawn, std::memory_order_release);
    return true;
}

// Draws bands until every shape is drawn and no more will come. Both threads run this; they
// start at different bands and skip one the other holds.
void BandedRaster::drawUntilDone(int firstBand) {
    for (;;) {
        const std::uint32_t progress = progress_.load(std::memory_order_acquire);
        const bool closed = closed_.load(std::memory_order_acquire);
        bool done = true, drew = false;
        for (int k = 0; k < bandCount_; ++k) {
            Band& band = bands_[(firstBand + k) % bandCount_];
            if (band.drawn.load(std::memory_order_acquire) ==
                band.published.load(std::memory_order_acquire))
                continue;
            done = false;
            if (band.busy.exchange(true, std::memory_order_acquire)) continue;
            drew |= drawPublished(band);
            band.busy.store(false, std::memory_order_release);
            announceProgress();  // the other thread may wait for this band
        }
        if (closed && done) return;
        if (!drew) progress_.wait(progress, std::memory_order_acquire);
    }
}

void BandedRaster::finish() {
    if (!parallel_) {
        drawWaiting();
        return;
    }
    publishAll();
    closed_.store(true, std::memory_order_release);
    announceProgress();
    drawUntilDone(bandCount_ / 2);
    if (worker_.joinable()) worker_.join();

    for (int b = 0; b < bandCount_; ++b) {
        Band& band = bands_[b];
        band.head = band.tail = band.cursor = nullptr;
        band.cursorIndex = 0;
        band.recorded = 0;
        band.published.store(0, std::memory_order_relaxed);
        band.drawn.store(0, std::memory_order_relaxed);
    }
    chunksUsed_ = 0;
    closed_.store(false, std::memory_order_relaxed);
    parallel_ = false;
}

}  // namespace kavrin
