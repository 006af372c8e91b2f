// Memory for large tables and file buffers. Fresh memory costs a page fault on first touch, and on
// a virtual machine a fault costs tens of microseconds: a 200,000-frame model touched page by page
// (4 KiB) spends more time in faults than in reading its file. Blocks of BigAllocator are taken
// straight from the system, aligned to 2 MiB and advised as transparent huge pages, so that a
// fault brings in 2 MiB at once. The system calls are model/platform.h's; where it maps no pages,
// blocks come from operator new.
#pragma once

#include <cstddef>
#include <new>

namespace kavrin {

// Every block of allocateBig() starts on this many bytes (a cache line) at least, so that a block
// can hold objects aligned to cache lines, as the raster's chunks of shapes are.
inline constexpr std::size_t kBigAlignment = 64;

// Advises the kernel that the whole 2 MiB pages inside [data, data + bytes) may be huge pages.
// Does nothing for small buffers or where the advice is not available.
void adviseHugePages(void* data, std::size_t bytes);

// BYTES of fresh memory aligned to kBigAlignment: from 256 KiB on, where the system maps pages,
// whole 2 MiB pages advised as huge pages (zero-filled then); other blocks from operator new
// (not zeroed). Throws std::bad_alloc.
void* allocateBig(std::size_t bytes);
// Brings in the pages of [data, data + bytes), about to be filled, on all processors at once. On a
// virtual machine a fresh page costs the host's work too, which runs in parallel; below a few
// MiB, or where the kernel cannot populate a range, it does nothing and the filling brings them in.
void populateInParallel(void* data, std::size_t bytes);
// Gives back a block of allocateBig(BYTES).
void freeBig(void* data, std::size_t bytes) noexcept;

// The allocator of containers that grow large: the model's tables, file buffers and line
// indexes.
template <class T>
struct BigAllocator {
    using value_type = T;

    BigAllocator() = default;
    template <class U>
    BigAllocator(const BigAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocateBig(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { freeBig(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const BigAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace kavrin
