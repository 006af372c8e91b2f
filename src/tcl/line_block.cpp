#include "tcl/line_block.h"

#include "model/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>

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
    // A few chunks are not worth a thread.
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
        std::vector<std::exception_ptr> errors(static_cast<size_t>(chunks));
        std::atomic<int> next{0};
        runInParallel(threads, [&](int) {
            for (int c; (c = next.fetch_add(1)) < chunks;) {
                const long long begin = done + c * kChunkItems;
                const long long end = std::min(count, begin + kChunkItems);
                try {
                    write(blocks[size_t(c)], first + int(begin), first + int(end));
                } catch (...) {
                    errors[size_t(c)] = std::current_exception();
                    return;  // the chunks after it are of no use
                }
            }
        });
        for (int c = 0; c < chunks; ++c) {
            if (errors[size_t(c)]) {
                for (LineBlock& block : blocks)
                    block.clear();
                std::rethrow_exception(errors[size_t(c)]);
            }
            add(blocks[size_t(c)]);
            blocks[size_t(c)].clear();
        }
    }
}

}  // namespace kavrin
