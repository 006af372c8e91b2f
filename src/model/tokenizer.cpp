#include "model/tokenizer.h"

#include "model/text_file.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kavrin {

namespace {

enum CharClass : unsigned char { NORMAL, BLANK, MARK };

constexpr std::array<unsigned char, 256> makeClasses() {
    std::array<unsigned char, 256> classes{};
    classes[' '] = BLANK;
    classes['='] = MARK;
    classes[','] = MARK;
    classes['"'] = MARK;
    return classes;
}
constexpr auto kClasses = makeClasses();

// Text of characters p + 1 .. q - 1 (1-based) between two separator positions, stripped. Words
// seldom end in control characters: only those that do are stripped.
std::string_view between(std::string_view line, int p, int q) {
    if (q <= p + 1) return {};
    const char* s = line.data();
    if (static_cast<unsigned char>(s[p]) > ' ' && static_cast<unsigned char>(s[q - 2]) > ' ')
        return {s + p, size_t(q - p - 1)};
    return stripControl(line.substr(size_t(p), size_t(q - p - 1)));
}

// Bits k for characters BASE + k (0-based, k < 16, below N): the marks and the blanks.
struct SeparatorMasks {
    unsigned marks = 0;
    unsigned blanks = 0;
};

SeparatorMasks separatorMasks(const char* s, int base, int n) {
    SeparatorMasks masks;
#ifdef __SSE2__
    // The last sixteen characters of a line are loaded whole, those before BASE shifted out, and
    // a shorter line is copied into sixteen blanks-free bytes first: no load reaches past the line.
    char padded[16] = {};
    int from = base;
    if (n < 16) {
        std::memcpy(padded, s, size_t(n));
        s = padded;
    } else if (base + 16 > n) {
        from = n - 16;
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + from));
    const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('=')),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(',')),
                                                    _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
    masks.marks = unsigned(_mm_movemask_epi8(marks)) >> (base - from);
    masks.blanks =
        unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))) >> (base - from);
#else
    for (int k = 0; k < 16 && base + k < n; ++k) {
        const unsigned char cls = kClasses[static_cast<unsigned char>(s[base + k])];
        if (cls == MARK) masks.marks |= 1u << k;
        if (cls == BLANK) masks.blanks |= 1u << k;
    }
#endif
    return masks;
}

}  // namespace

// The scan of the model and table tokenizers, one pass. Positions i = 0..n examine character i
// (1-based); position 0 examines character 1 as well, so the first character is looked at twice.
// At each position: the blank rule (BLANK_RUN blanks start at the examined character) appends i
// unless the last separator is i - 1; a mark ("=", "," or a double quote) appends i; at i = n the
// end rule appends n + 1. Words are the texts between consecutive separators, the first SKIP
// texts dropped.
template <int BLANK_RUN, int SKIP, int C>
void scanLine(std::string_view line, LineWords<C>& words) {
    const char* s = line.data();
    const int n = int(line.size());
    int separators = 0, last = 0, count = 0;
    auto push = [&](int p) {
        if (separators > SKIP && count < C) words.slots_[++count] = between(line, last, p);
        last = p;
        ++separators;
    };
    auto blankRunAt = [&](int ch) {  // ch is 1-based and holds a blank
        if constexpr (BLANK_RUN == 1) return true;
        return ch + 2 <= n && s[ch] == ' ' && s[ch + 1] == ' ';
    };
    // Position I examines character CH, a mark or a blank.
    auto separate = [&](int i, int ch, unsigned char cls) {
        if (cls == MARK)
            push(i);
        else if ((separators == 0 || last != i - 1) && blankRunAt(ch))
            push(i);
    };
    if (n > 0) {
        // Position 0 examines character 1 before position 1 does.
        if (const unsigned char cls = kClasses[static_cast<unsigned char>(s[0])]; cls != NORMAL)
            separate(0, 1, cls);
        // Then the blanks and marks in order, found sixteen characters at a time: most
        // characters are neither.
        for (int base = 0; base < n && count < C; base += 16) {
            const SeparatorMasks masks = separatorMasks(s, base, n);
            unsigned mask = masks.marks | masks.blanks;
            while (mask != 0 && count < C) {
                const int k = std::countr_zero(mask);
                mask &= mask - 1;
                separate(base + k + 1, base + k + 1, (masks.marks >> k) & 1 ? MARK : BLANK);
            }
        }
    }
    push(n + 1);
    words.count_ = count;
}

void GETSTR5(std::string_view STR, Words5& WORDS) {
    scanLine<1, 1>(STR, WORDS);
}

void GETSTR_V14(std::string_view STR, WordsV14& WORDS) {
    scanLine<3, 0>(STR, WORDS);
}

void GETSTR2(std::string_view STR, Words2& WORDS) {
    // Every blank ends a word, and one blank appended to the line closes the last. The first
    // character is examined twice, so a line that starts with a blank (or is empty, its first
    // character then being the appended blank) gets an extra empty first word.
    std::vector<std::string>& slots = WORDS.slots_;
    int k = 0;
    auto emit = [&](const char* begin, const char* end) {
        if (k == Words2::kCapacity) return false;
        ++k;
        if (k >= int(slots.size())) slots.resize(size_t(k) * 2);
        const std::string_view text = stripControl(std::string_view(begin, size_t(end - begin)));
        slots[size_t(k)].assign(text.data(), text.size());
        return true;
    };
    const char* p = STR.data();
    const char* end = p + STR.size();
    if (STR.empty() || STR.front() == ' ') emit(p, p);
    while (true) {
        // Recorder words are a few characters long: a plain scan beats a library call per word.
        const char* blank = p;
        while (blank != end && *blank != ' ')
            ++blank;
        if (!emit(p, blank) || blank == end) break;  // the end: the appended blank
        p = blank + 1;
    }
    WORDS.count_ = k;
    if (k > WORDS.highWater_) WORDS.highWater_ = k;
}

std::string_view nextBlankWord(std::string_view text, size_t& at) {
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ')
        ++at;
    const size_t start = at;
    while (at < text.size() && static_cast<unsigned char>(text[at]) > ' ')
        ++at;
    return text.substr(start, at - start);
}

}  // namespace kavrin
