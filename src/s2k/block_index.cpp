/*
 * Finds the keyword lines in one scan and notes the line range of each block, so that find() is a
 * mere lookup by keyword.
 */
#include "s2k/block_index.h"

#include <cassert>

namespace kavrin {

namespace {

int keywordSlot(std::string_view line) {
    for (size_t k = 0; k < BlockIndex::kKeywords.size(); ++k)
        if (line == BlockIndex::kKeywords[k]) return int(k);
    return -1;
}

}  // namespace

BlockIndex::BlockIndex(const TextLines& lines) {
    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        std::string_view line = lines[i];
        // Keyword lines are short upper-case words; skip indented data lines quickly.
        if (line.empty() || line.front() == ' ' || line.size() > 13) continue;
        int slot = keywordSlot(line);
        if (slot < 0 || blocks_[size_t(slot)].found()) continue;
        Block& block = blocks_[size_t(slot)];
        block.header = i;
        block.first = i + 1;
        block.end = i + 1;
        while (block.end < n && !stripControl(lines[block.end]).empty())
            ++block.end;
    }
}

Block BlockIndex::find(std::string_view keyword) const {
    int slot = keywordSlot(keyword);
    assert(slot >= 0);
    return blocks_[size_t(slot)];
}

}  // namespace kavrin
