#include "model/big_memory.h"

#include "model/parallel.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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

}  // namespace

void adviseHugePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < 2 * kHugePage) return;
    auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void* allocateBig(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kBigBlock && bytes <= std::size_t(-1) - 2 * kHugePage) {
        // Map a huge page more than asked for, then give back what lies before the first
        // 2 MiB boundary and after the block.
        const std::size_t size = roundedUp(bytes);
        void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const auto aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
        if (aligned > start) munmap(mapped, aligned - start);
        if (const std::size_t tail = start + kHugePage - aligned; tail > 0)
            munmap(reinterpret_cast<void*>(aligned + size), tail);
        void* block = reinterpret_cast<void*>(aligned);
        madvise(block, size, MADV_HUGEPAGE);
        return block;
    }
#endif
    return ::operator new(bytes);
}

void populateInParallel(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const int parts = processorCount();
    if (parts < 2 || bytes < 4 * kHugePage) return;
    // Each part takes whole huge pages, counted from the one that holds the first byte.
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const auto end = begin + bytes;
    const std::uintptr_t base = begin & ~(kHugePage - 1);
    const std::size_t share = roundedUp((end - base + std::size_t(parts) - 1) / std::size_t(parts));
    runInParallel(parts, [&](int part) {
        const std::uintptr_t lo = std::max(base + share * std::size_t(part), begin & ~kPageMask);
        const std::uintptr_t hi = std::min(base + share * std::size_t(part + 1), end);
        // Populating only prepares the pages: where it fails, the filling brings them in.
        if (lo < hi) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_POPULATE_WRITE);
    });
#else
    (void)data;
    (void)bytes;
#endif
}

void freeBig(void* data, std::size_t bytes) noexcept {
    if (!data) return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kBigBlock && bytes <= std::size_t(-1) - 2 * kHugePage) {
        munmap(data, roundedUp(bytes));
        return;
    }
#endif
    ::operator delete(data);
}

}  // namespace kavrin
