/*
 * Checks how bytes become lines and how files are read, replaced and compared. The TextLines tests
 * work on byte strings in memory. The file tests each use a temporary folder of their own, and
 * some count its entries at the end to prove that no temporary file stays behind. A TextFileWriter
 * collects parts while the target keeps its old content, and commit() is the step that puts the
 * new text in place.
 */
#include "model/text_file.h"
#include "model/errors.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace kavrin {
namespace {

std::vector<std::string> split(const std::string& bytes) {
    return TextLines::fromFileBytes(bytes).toVector();
}
using V = std::vector<std::string>;

TEST(TextLines, EndsLinesAtCrLfLfOrCr) {
    EXPECT_EQ(split("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    // A line end closes a line and does not open another, so one CRLF gives one line and two give
    // a second, empty one. A lone line end is one empty line, while no bytes at all give no line.
    EXPECT_EQ(split("a\r\n"), (V{"a"}));
    EXPECT_EQ(split("a\r\n\r\n"), (V{"a", ""}));
    EXPECT_EQ(split("\n"), (V{""}));
    EXPECT_EQ(split(""), (V{}));
    EXPECT_EQ(split("a\r\rb"), (V{"a", "", "b"}));
}

TEST(TextLines, DecodesByteOrderMarks) {
    EXPECT_EQ(split("\xEF\xBB\xBFJOINT\r\n"), (V{"JOINT"}));
    // UTF-16 LE and BE with CR-only line ends and a non-ASCII name.
    std::string le = std::string("\xFF\xFE", 2) + std::string("A\0\r\0\xE9\0", 6);
    EXPECT_EQ(split(le), (V{"A", "\xC3\xA9"}));
    std::string be = std::string("\xFE\xFF", 2) + std::string("\0A\0\n\0B", 6);
    EXPECT_EQ(split(be), (V{"A", "B"}));
}

TEST(TextLines, WarnsWhenAUtf16FileLosesItsLastByte) {
    // 2 bytes of mark and 5 of text make the 7 in the warning. A and B are whole pairs; C has lost
    // its second byte and is dropped.
    const std::string odd = std::string("\xFF\xFE", 2) + std::string("A\0B\0C", 5);
    TextLines lines = TextLines::fromFileBytes(odd);
    EXPECT_EQ(lines.toVector(), V{"AB"});
    EXPECT_EQ(
        lines.warnings(),
        V{"the file is UTF-16 but has an odd number of bytes (7): its last byte is left out"});
    EXPECT_EQ(TextLines::fromFileBytes(std::string("\xFE\xFF\0A", 4)).warnings(), V{});
    EXPECT_EQ(TextLines::fromFileBytes("odd").warnings(), V{});  // not UTF-16: every byte kept
}

TEST(TextLines, TakesOtherFilesByteForByte) {
    EXPECT_EQ(split("NAME=\xE9t\xE9"), (V{"NAME=\xE9t\xE9"}));
}

TEST(TextFile, WritesCrLfAfterEveryLine) {
    test::TempDir dir;
    std::string path = dir.file("out.tcl");
    writeTextFile(path, {"wipe", "", "x"});
    EXPECT_EQ(test::readBytes(path), "wipe\r\n\r\nx\r\n");
    // An empty list still writes the file, replacing the earlier lines with zero bytes.
    writeTextFile(path, {});
    EXPECT_EQ(test::readBytes(path), "");
}

TEST(TextFile, ReadsOnlyRegularFiles) {
    test::TempDir dir;
    const std::string fifo = dir.file("node1.out"), folder = dir.file("model.s2k");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    // Each of these would do harm if it were simply read: opening a pipe without a writer waits
    // for one, and /dev/zero has no end.
    for (const std::string& path : {fifo, folder, std::string("/dev/zero")}) {
        // The unary plus turns both lambdas into plain function pointers, which gives the list a
        // single element type.
        for (auto read : {+[](const std::string& p) { readTextFile(p); },
                          +[](const std::string& p) { readFileBytes(p); }}) {
            try {
                read(path);
                ADD_FAILURE() << "no error for " << path;
            } catch (const FileError& error) {
                EXPECT_EQ(std::string(error.what()), path + " is not a regular file");
                EXPECT_EQ(error.path(), path);
            }
        }
    }
}

TEST(TextFile, ReportsWhatCannotBeReadOrWritten) {
    test::TempDir dir;
    EXPECT_THROW(readTextFile(dir.file("missing.s2k")), FileError);
    EXPECT_THROW(writeTextFile(dir.file("no/such/folder/x.tcl"), {"a"}), FileError);
}

TEST(TextFile, WritesThroughLinksAndIntoPipesWithoutReplacingThem) {
    namespace fs = std::filesystem;
    test::TempDir dir;

    // A link to a file: the file takes the text, the link stays a link.
    dir.write("script.tcl", "old\n");
    fs::create_directory(dir.path() / "links");
    // The link's target is relative to the folder that holds the link, not to the working
    // directory, and the writer has to resolve it that way.
    fs::create_symlink("../script.tcl", dir.path() / "links" / "last.tcl");
    writeFileBytes(dir.file("links/last.tcl"), "new\n");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "last.tcl"));
    EXPECT_EQ(test::readBytes(dir.file("script.tcl")), "new\n");

    // A link to a file that does not exist yet, through a second link.
    fs::create_symlink("future.tcl", dir.path() / "dangling.tcl");
    fs::create_symlink("dangling.tcl", dir.path() / "twice.tcl");
    writeFileBytes(dir.file("twice.tcl"), "made\n");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "twice.tcl"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.tcl"));
    EXPECT_EQ(test::readBytes(dir.file("future.tcl")), "made\n");

    // A pipe (as /dev/null or /dev/stdout may be) is written to, not replaced by a file.
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The read end is opened first and without blocking, because opening a pipe for writing waits
    // for a reader. The short text fits the pipe's buffer, so one thread can write it and then
    // read it.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    writeFileBytes(fifo, "through\n");
    char buffer[64] = {};
    const ssize_t got = read(reader, buffer, sizeof buffer);
    close(reader);
    EXPECT_EQ(std::string(buffer, size_t(std::max<ssize_t>(got, 0))), "through\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
    // The six entries are script.tcl, links, dangling.tcl, twice.tcl, future.tcl and pipe; the
    // iterator does not go down into links.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 6)
        << "no temporary file is left behind";
}

// A file written in parts appears only once it is complete: until commit() the target keeps
// what it held, and a writer given up (an error while the parts were made) leaves nothing behind.
TEST(TextFileWriter, PutsTheFileInPlaceOnlyWhenCommitted) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const std::string path = dir.write("script.tcl", "old\r\n");
    {
        TextFileWriter file(path);
        file.write("wipe\r\n");
        file.write(std::string(3 << 20, 'x'));
        EXPECT_EQ(test::readBytes(path), "old\r\n");
        file.commit();
    }
    EXPECT_EQ(test::readBytes(path), "wipe\r\n" + std::string(3 << 20, 'x'));

    {
        // Leaving this block without commit() gives the new text up, so the size below is still
        // that of the first writer: 6 bytes of "wipe" line and 3 MiB.
        TextFileWriter file(path);
        file.write("half a script");
    }
    EXPECT_EQ(test::readBytes(path).size(), 6 + (3u << 20)) << "the target is untouched";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    try {
        TextFileWriter file(dir.file("no/such/folder/x.tcl"));
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const FileError& error) {
        // The constructor already fails, and the error names the path the caller asked for.
        EXPECT_EQ(error.path(), dir.file("no/such/folder/x.tcl"));
    }
}

// Texts of every length up to past the longest compared in pieces, differing in each one byte.
TEST(TextFile, SameTextFindsADifferenceAtEveryPlace) {
    const std::string buffer = "AnalSectJointIRelDistA_Frame=1234";
    for (size_t n = 0; n <= 20; ++n) {
        const std::string a = buffer.substr(0, n);
        // The copy has its own buffer, so equality cannot come from comparing addresses.
        EXPECT_TRUE(sameText(a, std::string(a))) << n;
        EXPECT_FALSE(sameText(a, a + "x")) << n;
        for (size_t k = 0; k < n; ++k) {
            std::string b = a;
            // Flipping one bit is sure to change the byte. For a letter it changes the case, so
            // the comparison must also tell A from a.
            b[k] = char(b[k] ^ 0x20);
            EXPECT_FALSE(sameText(a, b)) << n << " " << k;
        }
    }
}

}  // namespace
}  // namespace kavrin
