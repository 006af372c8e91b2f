#include "model/big_memory.h"
#include "model/model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace kavrin {
namespace {

// Bringing pages in only prepares them: what is already written stays, whatever part of which
// page the range starts and ends in, and the rest still reads as zero.
TEST(BigMemory, PopulatingKeepsWhatTheBlockHolds) {
    const std::size_t bytes = std::size_t(21) << 20;  // 10.5 huge pages
    auto* block = static_cast<unsigned char*>(allocateBig(bytes));
    for (std::size_t at = 0; at < bytes; at += 3 << 20)
        std::memset(block + at, 0xA5, 1000);
    populateInParallel(block + 123, bytes - 4567);
    for (std::size_t at = 0; at < bytes; at += 3 << 20) {
        EXPECT_EQ(block[at], 0xA5) << at;
        EXPECT_EQ(block[at + 999], 0xA5) << at;
        EXPECT_EQ(block[at + 1000], 0) << at;
    }
    EXPECT_EQ(block[bytes - 1], 0);
    freeBig(block, bytes);
}

TEST(BigMemory, ARebuiltLargeTableHoldsZeroRecords) {
    Table<TNODE> nodes;
    nodes.rebuild(100000);
    nodes[7].X = 1;
    nodes.rebuild(100000);
    EXPECT_EQ(nodes.count(), 100000);
    EXPECT_EQ(nodes[7].X, 0);
    EXPECT_EQ(nodes[100000].MASTER, 0);
}

// The raster places chunks aligned to cache lines in its blocks.
TEST(BigMemory, BlocksOfEverySizeAreAlignedToCacheLines) {
    for (const std::size_t bytes : {std::size_t(1), std::size_t(1000), std::size_t(256) << 10,
                                    std::size_t(2) << 20, std::size_t(5) << 20}) {
        void* block = allocateBig(bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kBigAlignment, 0u) << bytes;
        freeBig(block, bytes);
    }
}

}  // namespace
}  // namespace kavrin
