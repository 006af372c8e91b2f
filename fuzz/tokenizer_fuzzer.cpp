// libFuzzer target: the three tokenizers on any line, checked against the scan rules written out
// one position at a time (the tokenizer's tests hold them), and the reader of a script's damping
// lines.
#include "model/reference_tokenizer.h"
#include "model/tokenizer.h"
#include "tcl/script_damping.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kavrin;

namespace {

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
    check(w5, test::referenceWords(line, 1, 1, 100));
    WordsV14 w14;
    GETSTR_V14(line, w14);
    check(w14, test::referenceWords(line, 3, 0, 40));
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
