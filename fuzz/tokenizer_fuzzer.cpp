// libFuzzer target: the three tokenizers on any line, checked against the scan rules written out
// one position at a time, and the reader of a script's damping lines.
#include "model/text_file.h"
#include "model/tokenizer.h"
#include "tcl/script_damping.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kavrin;

namespace {

// The scan rules, position by position, as plainly as they can be written.
std::vector<std::string> referenceWords(const std::string& line, int blankRun, int skip,
                                        int capacity) {
    const int n = int(line.size());
    std::vector<int> entries;
    for (int i = 0; i <= n; ++i) {
        if (n > 0) {
            int ch = i == 0 ? 1 : i;
            bool blanks = ch + blankRun - 1 <= n;
            for (int k = 0; k < blankRun && blanks; ++k)
                blanks = line[size_t(ch - 1 + k)] == ' ';
            if (blanks && (entries.empty() || entries.back() != i - 1)) entries.push_back(i);
            char c = line[size_t(ch - 1)];
            if (c == '=' || c == ',' || c == '"') entries.push_back(i);
        }
        if (i == n) entries.push_back(n + 1);
    }
    std::vector<std::string> words;
    for (size_t k = size_t(skip); k + 1 < entries.size() && int(words.size()) < capacity; ++k) {
        int p = entries[k], q = entries[k + 1];
        words.emplace_back(
            q <= p + 1 ? std::string_view()
                       : stripControl(std::string_view(line).substr(size_t(p), size_t(q - p - 1))));
    }
    return words;
}

template <class Words>
void check(const Words& words, const std::vector<std::string>& expected) {
    if (words.count() != int(expected.size())) std::abort();
    for (size_t k = 0; k < expected.size(); ++k)
        if (words[int(k) + 1] != expected[k]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find_first_of("\r\n") != std::string::npos) return 0;  // one line at a time
    Words5 w5;
    GETSTR5(line, w5);
    check(w5, referenceWords(line, 1, 1, 100));
    WordsV14 w14;
    GETSTR_V14(line, w14);
    check(w14, referenceWords(line, 3, 0, 40));
    Words2 w2;
    GETSTR2(line, w2);
    if (w2.count() < 1) std::abort();
    ScriptDamping damping;
    damping.see(line);
    damping.see("set xDamp 0.05;");
    damping.see(line);
    damping.describe();
    return 0;
}
