#include "model/tokenizer.h"

#include "model/reference_tokenizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kavrin {
namespace {

template <class Words>
std::vector<std::string> wordsOf(const Words& words, int upTo) {
    std::vector<std::string> out;
    for (int k = 1; k <= upTo; ++k)
        out.emplace_back(words[k]);
    return out;
}

using W = std::vector<std::string>;

struct Case {
    const char* line;
    W expected;  // words 1.. in order; every later slot must be empty
};

TEST(GETSTR5, SplitsModelLinesByTheScanRules) {
    const Case cases[] = {
        {"", {}},
        {"JOINT", {}},
        {"FRAME SECTION", {}},
        {"  ADD=5  DOF=U1,U2,U3", {"ADD", "5", "DOF", "U1", "U2", "U3"}},
        {"  7  X=1.000E+000  Y=2.000E+000  Z=3.000E+000",
         {"7", "X", "1.000E+000", "Y", "2.000E+000", "Z", "3.000E+000"}},
        {"  1  J=1,2,3,4,5,6,7,8  SEC=100",
         {"1", "J", "1", "2", "3", "4", "5", "6", "7", "8", "SEC", "100"}},
        {"      ADD=3  UX=1.00000E+003", {"", "", "ADD", "3", "UX", "1.00000E+003"}},
        {"    TYPE=FORCE", {"", "TYPE", "FORCE"}},
        {"   3blanks", {"3blanks"}},  // three blanks: still word 1
        {"     five", {"", "five"}},  // four or five: one empty word
        {"       seven", {"", "", "seven"}},
        {" one two three", {"two", "three"}},  // one blank loses the first token
        {"first second third", {"third"}},     // unindented loses two
        {"    T=0  E=2.1", {"", "T", "0", "E", "2.1"}},
        {"  A   B", {"A", "", "B"}},                     // three blanks between tokens
        {"  X =5", {"X", "", "5"}},                      // a blank before a mark
        {"  K=  V", {"K", "", "V"}},                     // two blanks after a mark
        {"  K= V", {"K", "V"}},                          // one blank after a mark is absorbed
        {"  NAME=\"A B\"", {"NAME", "", "A", "B", ""}},  // quotes separate like "="
        {"  a\tb", {"a\tb"}},                            // a tab is no separator
        {"  x  \r", {"x", ""}},                          // control characters are stripped
        {"=x", {"x"}},  // a mark first is examined twice: two separators
    };
    Words5 words;
    for (const auto& c : cases) {
        GETSTR5(c.line, words);
        EXPECT_EQ(wordsOf(words, int(c.expected.size())), c.expected) << '"' << c.line << '"';
        EXPECT_EQ(words.count(), int(c.expected.size())) << '"' << c.line << '"';
        EXPECT_TRUE(words[0].empty());
    }
}

TEST(GETSTR5, ClearsTheSlotsOfALongerEarlierLine) {
    Words5 words;
    GETSTR5("  A  B  C  D  E", words);
    GETSTR5("  F", words);
    EXPECT_EQ(words[1], "F");
    for (int k = 2; k <= 100; ++k)
        EXPECT_TRUE(words[k].empty()) << k;
}

TEST(GETSTR5, DropsWordsBeyondItsCapacity) {
    std::string line = " ";
    for (int k = 1; k <= 150; ++k)
        line += " w" + std::to_string(k);
    Words5 words;
    GETSTR5(line, words);
    EXPECT_EQ(words.count(), 100);
    EXPECT_EQ(words[100], "w100");
    EXPECT_TRUE(words[101].empty());
}

TEST(GETSTR_V14, SplitsTableLinesAtThreeBlanks) {
    const Case cases[] = {
        {"   Joint=1   CoordSys=GLOBAL", {"Joint", "1", "CoordSys", "GLOBAL"}},
        {"  Joint=1   CoordSys=GLOBAL",
         {"1", "CoordSys", "GLOBAL"}},        // two leading blanks lose the key
        {"    Joint=1", {"", "Joint", "1"}},  // four: an empty word in front
        {"TABLE:  \"JOINT COORDINATES\"", {"JOINT COORDINATES", ""}},
        {"   A=x y  z", {"A", "x y  z"}},  // one or two blanks never separate
        {"   A     B", {"A", "", "B"}},    // five blanks: one empty word
        {"", {}},
    };
    WordsV14 words;
    for (const auto& c : cases) {
        GETSTR_V14(c.line, words);
        EXPECT_EQ(wordsOf(words, int(c.expected.size())), c.expected) << '"' << c.line << '"';
        EXPECT_EQ(words.count(), int(c.expected.size())) << '"' << c.line << '"';
    }
}

TEST(GETSTR_V14, KeepsFortyWords) {
    std::string line;
    for (int k = 1; k <= 50; ++k)
        line += "   w" + std::to_string(k);
    WordsV14 words;
    GETSTR_V14(line, words);
    EXPECT_EQ(words.count(), 40);
    EXPECT_EQ(words[40], "w40");
}

// The fast scan against the rules written out position by position, on lines made of what the
// rules tell apart: blanks in runs of every length, the three marks, control characters and
// other bytes, at every position of the sixteen-character blocks the scan reads, and lines long
// enough to fill the word arrays.
TEST(Tokenizers, SplitEveryLineAsTheScanRulesDo) {
    static constexpr char kAlphabet[] = {' ', ' ', ' ', ' ', '=', ',', '"', 'a',
                                         'Z', '7', '\t', '\x01', '\x7f', '\xc3'};
    std::mt19937 random(36);
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 1);
    Words5 w5;
    WordsV14 w14;
    for (int k = 0; k < 20000; ++k) {
        const size_t length = k < 19000 ? size_t(k % 70) : size_t(200 + k % 400);
        std::string line;
        for (size_t c = 0; c < length; ++c)
            line += kAlphabet[pick(random)];
        GETSTR5(line, w5);
        const std::vector<std::string> expected5 = test::referenceWords(line, 1, 1, 100);
        ASSERT_EQ(wordsOf(w5, int(expected5.size())), expected5) << '"' << line << '"';
        ASSERT_EQ(w5.count(), int(expected5.size())) << '"' << line << '"';
        GETSTR_V14(line, w14);
        const std::vector<std::string> expected14 = test::referenceWords(line, 3, 0, 40);
        ASSERT_EQ(wordsOf(w14, int(expected14.size())), expected14) << '"' << line << '"';
        ASSERT_EQ(w14.count(), int(expected14.size())) << '"' << line << '"';
    }
}

TEST(GETSTR2, SplitsAtEverySingleBlank) {
    const Case cases[] = {
        {"0.1 2 3", {"0.1", "2", "3"}},
        {"1  2", {"1", "", "2"}},
        {"1 2 ", {"1", "2", ""}},
        {" 1", {"", "", "1"}},  // the first character is examined twice
        {"", {"", ""}},
    };
    for (const auto& c : cases) {
        Words2 words;
        GETSTR2(c.line, words);
        EXPECT_EQ(wordsOf(words, int(c.expected.size())), c.expected) << '"' << c.line << '"';
        EXPECT_EQ(words.count(), int(c.expected.size()));
    }
}

TEST(GETSTR2, KeepsOldWordsAfterAShorterLine) {
    Words2 words;
    GETSTR2("1 2 3 4 5", words);
    GETSTR2("7 8", words);
    EXPECT_EQ(wordsOf(words, 5), (W{"7", "8", "3", "4", "5"}));
}

}  // namespace
}  // namespace kavrin
