/*
 * Checks which names count as plain, and how plainStem turns a path into such a stem, with folders
 * in either slash style and an optional longest length.
 */
#include "model/plain_names.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

TEST(PlainNames, OnlyLettersDigitsAndFourMarksArePlain) {
    struct Case {
        const char* name;
        bool plain;
    };
    // The four marks are dot, underscore, plus and minus. "." and ".." are refused although their
    // characters are allowed, while "..." passes.
    const Case cases[] = {
        {"gm1.txt", true}, {"01-El_Centro+x", true}, {"", false},         {".", false},
        {"..", false},     {"a b", false},           {"../x", false},     {"a/b", false},
        {"a\\b", false},   {"r$1", false},           {"\xC3\xA9", false}, {"...", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPlainName(c.name), c.plain) << '"' << c.name << '"';
}

TEST(PlainNames, AStemDropsTheFolderAndTheExtensionAndReplacesTheRest) {
    EXPECT_EQ(plainStem("records/El Centro.AT2"), "El_Centro");
    EXPECT_EQ(plainStem("C:\\gm\\kobe$1.txt"), "kobe_1");
    EXPECT_EQ(plainStem(".hidden"), ".hidden");  // a leading dot starts no extension
    EXPECT_EQ(plainStem("a.b.c"), "a.b");
    EXPECT_EQ(plainStem("folder/"), "");
    EXPECT_EQ(plainStem("abcdefgh.txt", 5), "abcde");
}

}  // namespace
}  // namespace kavrin
