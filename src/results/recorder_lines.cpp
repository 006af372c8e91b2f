#include "results/recorder_lines.h"

#include "model/errors.h"
#include "model/parallel.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kavrin {

namespace {

constexpr long long kLinesPerMark = 256;
constexpr std::uint64_t kBytesPerMark = 64 * 1024;
constexpr size_t kScanChunk = 1 << 20;
constexpr size_t kReadChunk = 256 * 1024;
// No step of a recorder file is this long (a step is read with at most 100,000 values); a longer
// line is refused rather than held in memory.
constexpr size_t kLongestLine = size_t(64) << 20;
// Below this many bytes a thread of its own costs more than it saves.
constexpr long long kBytesPerThread = 8 << 20;

[[noreturn]] void fileShortened(const InputFile& file) {
    throw FileError("Cannot read", file.path(), "the file was shortened while it was read");
}

// The breaks of one byte range of a file and the line starts marked in it. A break is known by
// its last byte: an LF, or a CR that no LF follows.
struct RangeScan {
    long long breaks = 0;
    std::vector<LineIndex::Mark> marks;  // line: the breaks of the range before it
};

void scanRange(const InputFile& file, std::uint64_t from, std::uint64_t to, std::uint64_t end,
               RangeScan& out) {
    // As large as the range needs, and not filled with zeros first: a small file is read into
    // a small buffer (the result loaders open thousands of small files in a fuzzing run).
    const size_t bufferSize = size_t(std::min<std::uint64_t>(kScanChunk, to - from)) + 1;
    const auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
    std::uint64_t lastMark = from;
    long long markAt = kLinesPerMark;  // the break count that makes the next mark
    auto lineStartsAt = [&](std::uint64_t start) {
        ++out.breaks;
        if (out.breaks < markAt && start - lastMark < kBytesPerMark) return;
        if (start < end) out.marks.push_back({out.breaks, start});
        lastMark = start;
        markAt = out.breaks + kLinesPerMark;
    };
    for (std::uint64_t at = from; at < to;) {
        const size_t n = size_t(std::min<std::uint64_t>(kScanChunk, to - at));
        const size_t want = n + (at + n < end ? 1 : 0);  // the byte after a CR at the range's end
        const size_t got = file.read(at, buffer.get(), want);
        if (got < want) fileShortened(file);
        const char* p = buffer.get();
        // At the end of the file a CR is a break of its own.
        auto crEnds = [&](size_t i) { return i + 1 >= got || p[i + 1] != '\n'; };
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            unsigned ends = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
            const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
            if ((ends | crs) == 0) continue;
            for (unsigned c = crs; c != 0; c &= c - 1)
                if (crEnds(i + size_t(std::countr_zero(c)))) ends |= c & -c;
            // Most blocks make no mark: count their breaks at once.
            const int count = std::popcount(ends);
            if (out.breaks + count < markAt && at + i + 16 - lastMark < kBytesPerMark) {
                out.breaks += count;
                continue;
            }
            for (; ends != 0; ends &= ends - 1)
                lineStartsAt(at + i + size_t(std::countr_zero(ends)) + 1);
        }
#endif
        for (; i < n; ++i)
            if (p[i] == '\n' || (p[i] == '\r' && crEnds(i))) lineStartsAt(at + i + 1);
        at += n;
    }
}

// The first CR or LF in [from, to), or TO.
const char* findBreak(const char* from, const char* to) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; to - from >= 16; from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const unsigned hits = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        if (hits != 0) return from + std::countr_zero(hits);
    }
#endif
    for (; from < to; ++from)
        if (*from == '\n' || *from == '\r') return from;
    return to;
}

}  // namespace

LineIndex::LineIndex(const InputFile& file, std::uint64_t begin) : end_(file.size()) {
    begin = std::min(begin, end_);
    if (begin == end_) return;
    const auto first = (long long)begin, end = (long long)end_;
    std::vector<RangeScan> scans =
        forEachRange(first, end, partsFor(end - first, kBytesPerThread), [&](ItemRange range) {
            RangeScan scan;
            scanRange(file, std::uint64_t(range.begin), std::uint64_t(range.end), end_, scan);
            return scan;
        });

    // Reserved whole: a file of many short lines has millions of marks, and a growing vector
    // would hold one and a half times their bytes at its last move.
    size_t markCount = 1;
    for (const RangeScan& s : scans)
        markCount += s.marks.size();
    marks_.reserve(markCount);
    marks_.push_back({1, begin});
    long long before = 0;  // breaks of the ranges before
    for (RangeScan& s : scans) {
        for (const Mark& mark : s.marks)
            marks_.push_back({before + mark.line + 1, mark.offset});
        before += s.breaks;
        std::vector<Mark>().swap(s.marks);
    }
    // A last line without a break counts.
    char last = 0;
    if (file.read(end_ - 1, &last, 1) != 1) fileShortened(file);
    lines_ = before + (last == '\n' || last == '\r' ? 0 : 1);
}

LineIndex::Mark LineIndex::before(long long line) const {
    auto after = std::upper_bound(marks_.begin(), marks_.end(), line,
                                  [](long long l, const Mark& m) { return l < m.line; });
    return after == marks_.begin() ? Mark{1, end_} : *(after - 1);
}

LineCursor::LineCursor(const InputFile& file, const LineIndex& index)
    : file_(file), index_(index) {}

void LineCursor::startAt(const LineIndex::Mark& mark) {
    // Keep what the buffer holds when the mark lies in it.
    if (next_ != 0 && mark.offset >= bufferStart_ && mark.offset <= bufferStart_ + held_) {
        start_ = size_t(mark.offset - bufferStart_);
    } else {
        bufferStart_ = mark.offset;
        held_ = start_ = 0;
    }
    next_ = mark.line;
}

bool LineCursor::fill(size_t at) {
    const std::uint64_t end = index_.end();
    if (at < held_) return true;
    if (bufferStart_ + held_ >= end) return false;
    if (start_ > 0) {  // what lies before the current line is read
        std::memmove(buffer_.data(), buffer_.data() + start_, held_ - start_);
        bufferStart_ += start_;
        held_ -= start_;
        at -= start_;
        start_ = 0;
    }
    while (held_ <= at && bufferStart_ + held_ < end) {
        // Growing as before (by doubling, for a long line), but never past the file's end: a
        // small file gets a buffer of its size.
        const size_t rest = size_t(end - bufferStart_);
        if (buffer_.size() < std::min(held_ + kReadChunk, rest))
            buffer_.resize(std::min(std::max(buffer_.size() * 2, held_ + kReadChunk), rest));
        const size_t want =
            size_t(std::min<std::uint64_t>(buffer_.size() - held_, end - bufferStart_ - held_));
        const size_t got = file_.read(bufferStart_ + held_, buffer_.data() + held_, want);
        if (got < want) fileShortened(file_);
        held_ += got;
    }
    return held_ > at;
}

std::string_view LineCursor::line(long long line) {
    if (line < 1 || line > index_.lines()) return {};
    // Start from the mark before LINE unless reading on from here is shorter.
    const LineIndex::Mark mark = index_.before(line);
    if (next_ == 0 || line < next_ || mark.line > next_) startAt(mark);
    while (true) {
        size_t length = 0;  // of line next_ so far
        bool broken = false;
        while (true) {
            const char* from = buffer_.data() + start_ + length;
            const char* to = buffer_.data() + held_;
            const char* stop = findBreak(from, to);
            length = size_t(stop - (buffer_.data() + start_));
            if (stop != to) {
                broken = true;
                break;
            }
            if (length > kLongestLine)
                throw InputError(next_,
                                 "the line is longer than " + std::to_string(kLongestLine >> 20) +
                                     " MB, more than a step of recorded values can be",
                                 file_.path());
            if (!fill(held_)) break;  // the end of the file ends the line
        }
        size_t breakLength = 0;
        if (broken) {
            breakLength = 1;
            if (buffer_[start_ + length] == '\r') {
                fill(start_ + length + 1);
                if (start_ + length + 1 < held_ && buffer_[start_ + length + 1] == '\n')
                    breakLength = 2;
            }
        }
        if (next_ == line) return std::string_view(buffer_.data() + start_, length);
        start_ += length + breakLength;
        ++next_;
    }
}

}  // namespace kavrin
