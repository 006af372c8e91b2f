// Where the blocks of an S2K (version 6) file are: each block starts at its keyword line (the
// whole line equals the keyword) and its data lines run up to the first blank line, or to the
// end of the file when none follows. When a keyword line occurs twice, the first one is the block.
#pragma once

#include "model/text_file.h"

#include <array>
#include <string_view>

namespace kavrin {

// Data lines of one block as 0-based line indices [first, end); empty when the block is absent.
struct Block {
    int header = -1;
    int first = 0;
    int end = 0;

    bool found() const { return header >= 0; }
    int size() const { return end - first; }
};

class BlockIndex {
public:
    // The keywords the importer reads, in one pass over LINES.
    static constexpr std::array<std::string_view, 12> kKeywords = {
        "SYSTEM",        "JOINT",         "CONSTRAINT", "RESTRAINT", "MASS",  "MATERIAL",
        "FRAME SECTION", "SHELL SECTION", "FRAME",      "SHELL",     "SOLID", "LOAD",
    };

    explicit BlockIndex(const TextLines& lines);

    // The block of KEYWORD (one of kKeywords).
    Block find(std::string_view keyword) const;

private:
    std::array<Block, kKeywords.size()> blocks_{};
};

}  // namespace kavrin
