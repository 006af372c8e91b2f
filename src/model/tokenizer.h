// The three line tokenizers. Every reader takes values by word position, so the exact splitting
// rule (leading blanks, runs of blanks, the marks "=", "," and '"') decides what it sees.
//
//   GETSTR5     model lines (S2K version 6): a blank, "=", "," or '"' separates; a run of one or
//               two blanks is one separator. Words 1..100; the text before the second separator
//               is dropped, so a line indented by two blanks starts with its first token.
//   GETSTR_V14  table lines (S2K version 14): three blanks, "=", "," or '"' separate. Words 1..40.
//   GETSTR2     recorder output: every single blank separates. Words 1..100000; slots after
//               the last word keep the words of earlier lines.
//
// Words never have leading or trailing characters of code 32 or less. Words beyond a
// tokenizer's capacity are dropped.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// Words of one line as views into that line: read them before the line goes away.
// Slots after the last word are empty; word(0) is always empty.
template <int Capacity>
class LineWords {
public:
    static constexpr int kCapacity = Capacity;

    // Word K, empty beyond the line's last word (and beyond the capacity).
    std::string_view operator[](int k) const {
        if (unsigned(k - 1) >= unsigned(count_)) return {};
        return slots_.data()[k];
    }
    int count() const { return count_; }

private:
    template <int BLANK_RUN, int SKIP, int C>
    friend void scanLine(std::string_view, LineWords<C>&);

    std::array<std::string_view, Capacity + 1> slots_{};
    int count_ = 0;
};

using Words5 = LineWords<100>;
using WordsV14 = LineWords<40>;

void GETSTR5(std::string_view STR, Words5& WORDS);
void GETSTR_V14(std::string_view STR, WordsV14& WORDS);

// Words of recorder lines. Unlike the others it keeps words of earlier, longer lines in the
// slots after the current line's last word.
class Words2 {
public:
    static constexpr int kCapacity = 100000;

    const std::string& operator[](int k) const {
        return k >= 1 && k <= highWater_ ? slots_[k] : empty_;
    }
    // Number of words of the last line split.
    int count() const { return count_; }

private:
    friend void GETSTR2(std::string_view STR, Words2& WORDS);

    std::vector<std::string> slots_ = std::vector<std::string>(1);
    int count_ = 0;
    int highWater_ = 0;
    std::string empty_;
};

void GETSTR2(std::string_view STR, Words2& WORDS);

// The next word of TEXT from AT on (AT is moved past it), words separated by runs of blanks and
// control characters, as in the reports OpenSees writes (Periods.txt, ModalProperties.txt);
// empty at the end of TEXT.
std::string_view nextBlankWord(std::string_view text, size_t& at);

}  // namespace kavrin
