#include "model/big_memory.h"

#include "model/parallel.h"
#include "model/platform.h"

#include <algorithm>
#include <cstdint>

namespace kavrin {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::uintptr_t kPageMask = 4095;  // of the 4 KiB pages a range given to madvise starts on
// From this size on a block is made of whole huge pages: a fault of 2 MiB costs less than the
// 64 faults of 4 KiB that fill 256 KiB, and rounding smaller blocks up would waste more.
constexpr std::size_t kBigBlock = std::size_t(256) << 10;

std::size_t roundedUp(std::size_t bytes) {
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

// Whether a block of BYTES is mapped on whole huge pages rather than taken from operator new.
bool isMapped(std::size_t bytes) {
    return mapsPages() && bytes >= kBigBlock && bytes <= std::size_t(-1) - 2 * kHugePage;
}

constexpr std::align_val_t kAlignment{kBigAlignment};

}  // namespace

void adviseHugePages(void* data, std::size_t bytes) {
    if (bytes < 2 * kHugePage) return;
    auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin) adviseWholeHugePages(reinterpret_cast<void*>(begin), end - begin);
}

void* allocateBig(std::size_t bytes) {
    if (!isMapped(bytes)) return ::operator new(bytes, kAlignment);
    // Map a huge page more than asked for, then give back what lies before the first 2 MiB
    // boundary and after the block.
    const std::size_t size = roundedUp(bytes);
    void* mapped = mapPages(size + kHugePage);
    if (!mapped) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const auto aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) unmapPages(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned; tail > 0)
        unmapPages(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    adviseWholeHugePages(block, size);
    return block;
}

void populateInParallel(void* data, std::size_t bytes) {
    if (!populatesPages() || processorCount() < 2 || bytes < 4 * kHugePage) return;
    // Each part takes whole huge pages, counted from the one that holds the first byte.
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const auto end = begin + bytes;
    const std::uintptr_t base = begin & ~(kHugePage - 1);
    const auto pages = (long long)((end - base + kHugePage - 1) / kHugePage);
    forEachRange(0, pages, processorCount(), [&](ItemRange range) {
        const std::uintptr_t lo =
            std::max(base + kHugePage * std::uintptr_t(range.begin), begin & ~kPageMask);
        const std::uintptr_t hi = std::min(base + kHugePage * std::uintptr_t(range.end), end);
        if (lo < hi) populatePages(reinterpret_cast<void*>(lo), hi - lo);
    });
}

void freeBig(void* data, std::size_t bytes) noexcept {
    if (!data) return;
    if (isMapped(bytes))
        unmapPages(data, roundedUp(bytes));
    else
        ::operator delete(data, kAlignment);
}

}  // namespace kavrin
