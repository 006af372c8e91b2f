#include "s2k/block_index.h"
#include "import_helpers.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

using test::linesOf;
using test::s2k;

TEST(BlockIndex, DataLinesRunFromTheKeywordToTheFirstBlankLine) {
    TextLines lines =
        linesOf(s2k({"SYSTEM", "", "JOINT", "  1  X=0", "  2  X=1", "  \t ", "  3  X=2"}));
    Block joint = BlockIndex(lines).find("JOINT");
    EXPECT_EQ(joint.header, 2);
    EXPECT_EQ(joint.first, 3);
    EXPECT_EQ(joint.size(), 2);  // a line of blanks and control characters ends the block
}

TEST(BlockIndex, ComparesKeywordsAsWholeLines) {
    TextLines lines = linesOf(s2k({"FRAME SECTION", "  NAME=A", "", "SHELL SECTION", "  NAME=S", "",
                                   "FRAME ", "  1  J=1,2", "", "frame", "  2", ""}));
    BlockIndex index(lines);
    EXPECT_EQ(index.find("FRAME SECTION").size(), 1);
    EXPECT_EQ(index.find("SHELL SECTION").size(), 1);
    EXPECT_FALSE(index.find("FRAME").found());  // "FRAME " and "frame" are no headers
    EXPECT_FALSE(index.find("SHELL").found());
}

TEST(BlockIndex, EmptyMissingAndUnterminatedBlocks) {
    // A keyword followed directly by a blank line is an empty block; a block with no blank
    // line after it runs to the end of the file.
    TextLines lines = linesOf(s2k({"MASS", "", "LOAD", "  NAME=DEAD", "    TYPE=FORCE"}));
    BlockIndex index(lines);
    EXPECT_TRUE(index.find("MASS").found());
    EXPECT_EQ(index.find("MASS").size(), 0);
    EXPECT_EQ(index.find("LOAD").size(), 2);
    EXPECT_FALSE(index.find("SOLID").found());
    EXPECT_EQ(index.find("SOLID").size(), 0);
}

TEST(BlockIndex, TheFirstOfTwoKeywordLinesIsTheBlock) {
    TextLines lines = linesOf(s2k({"JOINT", "  1  X=0", "", "JOINT", "  1  X=0", "  2  X=0", ""}));
    Block joint = BlockIndex(lines).find("JOINT");
    EXPECT_EQ(joint.header, 0);
    EXPECT_EQ(joint.size(), 1);
}

}  // namespace
}  // namespace kavrin
