#include "tcl/line_block.h"

#include "model/parallel.h"

#include <algorithm>

namespace kavrin {

namespace {

// A chunk's lines fit a huge page (model/big_memory.h) with room to spare; a round of chunks is
// made between two hand-overs to the script, each thread taking the next chunk free, so that a
// thread the system holds back delays the round by one chunk at most.
constexpr long long kChunkItems = 4096;
constexpr int kChunksPerRound = 8;
constexpr size_t kBlockBytes = size_t(2) << 20;

}  // namespace

void writeInChunks(std::vector<LineBlock>& blocks, int first, int last, const ChunkWriter& write,
                   const std::function<void(const LineBlock& block)>& add) {
    const long long count = std::max(0LL, (long long)last - first + 1);
    // A few chunks are not worth a thread; more take all threads, not partsFor(): the chunks are
    // dealt out as the threads come free, a whole chunk each.
    const int threads = count > 4 * kChunkItems ? processorCount() : 1;
    for (long long done = 0; done < count; done += kChunksPerRound * kChunkItems) {
        const int chunks = int(
            std::min<long long>(kChunksPerRound, (count - done + kChunkItems - 1) / kChunkItems));
        // A block takes its huge page once it is to hold a whole chunk; the few lines of a small
        // model stay in ordinary memory (eight huge pages mapped for each small script cost more
        // than the script).
        while (blocks.size() < size_t(chunks))
            blocks.emplace_back();
        if (count - done >= kChunkItems)
            for (int c = 0; c < chunks; ++c)
                blocks[size_t(c)].reserve(kBlockBytes - 1);
        std::vector<char> written(static_cast<size_t>(chunks), 0);
        try {
            forEachTask(chunks, threads, [&](int c) {
                const long long begin = done + c * kChunkItems;
                const long long end = std::min(count, begin + kChunkItems);
                write(blocks[size_t(c)], first + int(begin), first + int(end));
                written[size_t(c)] = 1;
            });
        } catch (...) {
            // Every chunk below the failing one is written: its lines come before the error.
            for (int c = 0; c < chunks && written[size_t(c)]; ++c)
                add(blocks[size_t(c)]);
            for (LineBlock& block : blocks)
                block.clear();
            throw;
        }
        for (int c = 0; c < chunks; ++c) {
            add(blocks[size_t(c)]);
            blocks[size_t(c)].clear();
        }
    }
}

}  // namespace kavrin
