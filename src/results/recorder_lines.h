// The lines of a recorder file, found without holding the file in memory. A recorder file can
// hold a billion lines, and OpenSees writes them as long as it runs: an index of every line
// would take several times the file's size. LineIndex keeps where every 256th line starts (and
// a line at least every 64 KiB), found in one pass on all processors; a LineCursor reads a line
// from the nearest mark before it, and the next one from where it stopped.
//
// Lines end at CR LF, LF or CR, and a last line without a break counts, as in text_file.h.
#pragma once

#include "model/input_file.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrin {

class LineIndex {
public:
    // Where line LINE (1-based) starts.
    struct Mark {
        long long line;
        std::uint64_t offset;
    };

    LineIndex() = default;
    // Finds the lines of FILE from byte BEGIN to the size it had when opened. Throws FileError.
    LineIndex(const InputFile& file, std::uint64_t begin);

    long long lines() const { return lines_; }
    // The last mark at or before LINE (1..lines()).
    Mark before(long long line) const;
    // The byte after the last line, the end of the file as indexed.
    std::uint64_t end() const { return end_; }

private:
    std::vector<Mark> marks_;
    long long lines_ = 0;
    std::uint64_t end_ = 0;
};

// Reads lines of an indexed file; each cursor has a buffer of its own, so that several threads
// can read one file at once.
class LineCursor {
public:
    LineCursor(const InputFile& file, const LineIndex& index);

    // The text of line LINE (1..index.lines()), without its break. Valid until the next call.
    // Reading the lines in order reads the file once. Throws FileError, and InputError for a line
    // (LINE or one before it) longer than 64 MB.
    std::string_view line(long long line);

private:
    void startAt(const LineIndex::Mark& mark);
    // Makes the buffer hold at least one byte past position AT (a line break's second byte),
    // reading on; false at the end of the indexed file.
    bool fill(size_t at);

    const InputFile& file_;
    const LineIndex& index_;
    std::vector<char> buffer_;
    std::uint64_t bufferStart_ = 0;  // the file offset of buffer_[0]
    size_t held_ = 0;                // bytes of the file in buffer_
    size_t start_ = 0;               // where line next_ starts in buffer_
    long long next_ = 0;             // 0 before the first read
};

}  // namespace kavrin
