#include "model/tokenizer.h"

#include "model/text_file.h"

namespace kavrin {

namespace {

// Separator positions of one line. Position i (0..n) examines character i, 1-based; position 0
// examines character 1 as well, so the first character is looked at twice.
struct SeparatorScan {
    template <class BlankRule>
    void run(std::string_view line, BlankRule blankAt) {
        count = 0;
        const int n = int(line.size());
        for (int i = 0; i <= n; ++i) {
            if (n > 0) {
                int ch = i == 0 ? 1 : i;  // 1-based character examined
                if (blankAt(line, ch) && (count == 0 || pos[count - 1] != i - 1)) push(i);
                char c = line[ch - 1];
                if (c == '=' || c == ',' || c == '"') push(i);
            }
            if (i == n) push(n + 1);
        }
    }
    void push(int p) {
        if (count == int(pos.size())) pos.resize(pos.size() * 2);
        pos[count++] = p;
    }
    // Text of characters p + 1 .. q - 1 (1-based), stripped.
    static std::string_view between(std::string_view line, int p, int q) {
        if (q <= p + 1) return {};
        return stripControl(line.substr(size_t(p), size_t(q - p - 1)));
    }

    std::vector<int> pos = std::vector<int>(256);
    int count = 0;
};

thread_local SeparatorScan scan;

}  // namespace

template <int C, class BlankRule>
void scanLine(std::string_view line, LineWords<C>& words, BlankRule blankAt, int firstEntry) {
    scan.run(line, blankAt);
    // Word k lies between entries firstEntry + k - 1 and firstEntry + k (0-based).
    int available = scan.count - firstEntry - 1;
    words.count_ = available < 0 ? 0 : (available > C ? C : available);
    for (int k = 1; k <= words.count_; ++k)
        words.slots_[k] = SeparatorScan::between(line, scan.pos[firstEntry + k - 1], scan.pos[firstEntry + k]);
}

void GETSTR5(std::string_view STR, Words5& WORDS) {
    auto blank = [](std::string_view line, int ch) { return line[ch - 1] == ' '; };
    // Word k is the text between entries k + 1 and k + 2 (1-based): the first text is dropped.
    scanLine(STR, WORDS, blank, 1);
}

void GETSTR_V14(std::string_view STR, WordsV14& WORDS) {
    auto threeBlanks = [](std::string_view line, int ch) {
        return ch + 2 <= int(line.size()) && line[ch - 1] == ' ' && line[ch] == ' ' && line[ch + 1] == ' ';
    };
    scanLine(STR, WORDS, threeBlanks, 0);
}

void GETSTR2(std::string_view STR, Words2& WORDS) {
    // Every blank ends a word, and one blank is appended to close the last. The first character
    // is examined twice, so a line that starts with a blank gets an extra empty first word.
    const int n = int(STR.size()) + 1;
    auto charAt = [&](int ch) { return ch <= int(STR.size()) ? STR[ch - 1] : ' '; };
    int k = 0;
    int previous = 0;
    auto emit = [&](int p, int q) {
        ++k;
        if (k > Words2::kCapacity) return;
        if (k >= int(WORDS.slots_.size())) WORDS.slots_.resize(k + 1);
        std::string_view text = q <= p + 1 ? std::string_view() : stripControl(STR.substr(p, q - p - 1));
        WORDS.slots_[k].assign(text.data(), text.size());
    };
    for (int i = 0; i <= n; ++i) {
        int ch = i == 0 ? 1 : i;
        if (charAt(ch) == ' ') {
            emit(previous, i);
            previous = i;
        }
    }
    WORDS.count_ = k > Words2::kCapacity ? Words2::kCapacity : k;
    if (WORDS.count_ > WORDS.highWater_) WORDS.highWater_ = WORDS.count_;
}

}  // namespace kavrin
