/*
 * Writes small files into a temporary folder, runs forEachLine over them and compares the
 * collected lines with the expected ones. The cases cover the kinds of line break, the cut at a
 * longest length, and files of several megabytes.
 */
#include "model/input_file.h"

#include "model/errors.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace kavrin::test {
namespace {

std::vector<std::string> linesOfFile(const std::string& path, size_t longest) {
    std::vector<std::string> lines;
    forEachLine(InputFile(path), longest, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(ForEachLine, LinesEndAsInTextFiles) {
    TempDir dir;
    using Lines = std::vector<std::string>;
    // In the third case LF, LF, CR and the pair CR LF make four breaks, so "a" is followed by
    // three empty lines. A break at the end opens no further line.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\n\r\r\n", {"a", "", "", ""}},
        {"last\r", {"last"}},
        {"0123456789\nab\n", {"01234", "ab"}},  // cut after five bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOfFile(dir.write("log", c.text), 5), c.lines) << c.text;
}

TEST(ForEachLine, ReadsLargeFilesInPiecesWithBreaksOnTheirEdges) {
    // A CR LF across the edge of the first megabyte is one break.
    TempDir dir;
    std::string text(1 << 20, 'x');
    // The CR is the last byte of the first megabyte and the LF appended next is the first byte of
    // the second.
    text[(1 << 20) - 1] = '\r';
    text += "\nWARNING after the edge\n" + std::string(3 << 20, 'y');
    const std::vector<std::string> lines = linesOfFile(dir.write("log", text), 100);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(100, 'x'));
    EXPECT_EQ(lines[1], "WARNING after the edge");
    EXPECT_EQ(lines[2], std::string(100, 'y'));
}

}  // namespace
}  // namespace kavrin::test
