// The scan rules of GETSTR5 and GETSTR_V14 (model/tokenizer.cpp) written out one position at a
// time, as plainly as they can be: the fast scan, sixteen characters at a time, must split every
// line as this does. Used by the tokenizer's tests and its fuzz target.
#pragma once

#include "model/text_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavrin::test {

// The words of LINE for a blank rule of BLANK_RUN blanks, the first SKIP texts dropped, at most
// CAPACITY words.
inline std::vector<std::string> referenceWords(const std::string& line, int blankRun, int skip,
                                               int capacity) {
    const int n = int(line.size());
    std::vector<int> separators;
    for (int i = 0; i <= n; ++i) {
        if (n > 0) {
            const int ch = i == 0 ? 1 : i;  // position 0 examines character 1 as well
            bool blanks = ch + blankRun - 1 <= n;
            for (int k = 0; k < blankRun && blanks; ++k)
                blanks = line[size_t(ch - 1 + k)] == ' ';
            if (blanks && (separators.empty() || separators.back() != i - 1))
                separators.push_back(i);
            const char c = line[size_t(ch - 1)];
            if (c == '=' || c == ',' || c == '"') separators.push_back(i);
        }
        if (i == n) separators.push_back(n + 1);
    }
    std::vector<std::string> words;
    for (size_t k = size_t(skip); k + 1 < separators.size() && int(words.size()) < capacity;
         ++k) {
        const int p = separators[k], q = separators[k + 1];
        words.emplace_back(q <= p + 1 ? std::string_view()
                                      : stripControl(std::string_view(line).substr(
                                            size_t(p), size_t(q - p - 1))));
    }
    return words;
}

}  // namespace kavrin::test
