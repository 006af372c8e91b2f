// Reading and writing the program's text files (S2K models, scripts, recorder output).
//
// Reading: the whole file at once; lines end at CR LF, LF or CR and a last line without a break
// counts. A UTF-8 byte-order mark is dropped, a UTF-16 file (LE or BE, with its mark) is decoded
// to UTF-8, and any other file is taken byte for byte, so that names are written back as read.
// Writing: every line, the last one included, ends with CR LF; the file is written to a
// temporary name beside the target and renamed over it only when complete.
#pragma once

#include "model/big_memory.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// A large text in memory of its own (model/big_memory.h).
using TextBuffer = std::basic_string<char, std::char_traits<char>, BigAllocator<char>>;

// The lines of a text, held in one buffer; line k is a view into it (numbered from 0).
class TextLines {
public:
    TextLines() = default;

    // Splits decoded text into lines.
    static TextLines fromText(std::string_view text);
    // Decodes the bytes of a file (byte-order marks as above), then splits them.
    static TextLines fromFileBytes(std::string_view bytes);
    // The same, keeping BYTES as the text when they need no decoding.
    static TextLines fromFileBuffer(TextBuffer bytes);

    int size() const { return int(starts_.size()); }
    bool empty() const { return starts_.empty(); }
    std::string_view operator[](int k) const {
        return std::string_view(text_.data() + starts_[k], lengths_[k]);
    }
    std::vector<std::string> toVector() const;

    // What decoding the file's bytes could not keep (a UTF-16 file of an odd number of bytes).
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    static TextLines fromDecoded(TextBuffer text);

    TextBuffer text_;
    std::vector<std::uint32_t, BigAllocator<std::uint32_t>> starts_;
    std::vector<std::uint32_t, BigAllocator<std::uint32_t>> lengths_;
    std::vector<std::string> warnings_;
};

// The largest file readTextFile() takes: lines are found by 32-bit offsets into its text.
constexpr std::uint64_t kLargestTextFile = 0xFFFFFFFFu;

// Reads PATH. Throws FileError with the system's reason when it cannot be read or is not a
// regular file (a folder, a pipe, a device), InputError (no line) when it is larger than
// kLargestTextFile.
TextLines readTextFile(const std::string& path);
// Reads the raw bytes of PATH. Throws FileError, as readTextFile().
std::string readFileBytes(const std::string& path);
// The same, or nothing when PATH is not a regular file (missing, a folder).
std::optional<std::string> readFileIfThere(const std::string& path);

// FOLDER as the start of the paths of the files in it: with a "/" at its end unless it is empty
// (the current folder) or has one already.
std::string inFolder(const std::string& folder);

// Writes LINES to PATH, each followed by CR LF, replacing the file only once it is complete.
// Throws FileError; the previous file is then untouched.
void writeTextFile(const std::string& path, const std::vector<std::string>& lines);
// Writes TEXT as it stands, with the same replace-when-complete rule.
void writeFileBytes(const std::string& path, std::string_view bytes);

// Whether PATH is written to directly rather than put in place whole: a device or a pipe such as
// /dev/null or /dev/stdout, whose folder is no place for files written beside it.
bool isWrittenInPlace(const std::string& path);

// Whether files may be written beside PATH, an output file: not beside a device or a pipe, nor
// in the system's own folders of devices and processes (/dev/stdout names a file there even when
// standard output is one).
bool takesFilesBeside(const std::string& path);

// Whether A and B name one file: the same path once made whole, or the same device and inode (a
// link, another spelling of the path).
bool sameFile(const std::string& a, const std::string& b);

// Throws CommandError when OUTPUT names the same file as INPUT, a WHAT ("model file"): an output
// never replaces one of the inputs it was made from.
void refuseOutputOverInput(const std::string& output, const std::string& input,
                           const std::string& what);

// A file written part by part and put in place whole, as writeFileBytes() puts it: the parts go
// to a temporary file beside the target, which commit() renames over it; a writer dropped before
// commit() removes its temporary file and leaves the target as it was. A device or a pipe is
// written to directly, its parts held until commit(). Throws FileError.
class TextFileWriter {
public:
    explicit TextFileWriter(std::string path);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void write(std::string_view bytes);
    // Completes the file; nothing may be written after it.
    void commit();

private:
    std::string path_, target_, temp_;
    std::FILE* file_ = nullptr;
    bool inPlace_ = false;
    std::string held_;  // what goes to a device at commit()
};

// The lines joined with CR LF after every line.
std::string joinCrLf(const std::vector<std::string>& lines);

// Strips characters with a code of 32 or less from both ends.
inline std::string_view stripControl(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

// Whether A and B are the same text. Keys and names are mostly a few bytes long: two overlapping
// loads of eight (or four) bytes compare them at once, where a call to memcmp costs more than
// the comparison.
inline bool sameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
    const char *p = a.data(), *q = b.data();
    if (n >= 8) {
        std::uint64_t p1, p2, q1, q2;
        std::memcpy(&p1, p, 8), std::memcpy(&p2, p + n - 8, 8);
        std::memcpy(&q1, q, 8), std::memcpy(&q2, q + n - 8, 8);
        return ((p1 ^ q1) | (p2 ^ q2)) == 0;
    }
    if (n >= 4) {
        std::uint32_t p1, p2, q1, q2;
        std::memcpy(&p1, p, 4), std::memcpy(&p2, p + n - 4, 4);
        std::memcpy(&q1, q, 4), std::memcpy(&q2, q + n - 4, 4);
        return ((p1 ^ q1) | (p2 ^ q2)) == 0;
    }
    for (size_t k = 0; k < n; ++k)
        if (p[k] != q[k]) return false;
    return true;
}

// Whether A and B are the same text apart from the case of ASCII letters ("LENGTH", "Length").
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// The length of the well-formed UTF-8 character that starts at byte I of TEXT (1 to 4), or 0
// when the bytes there are not one: a stray continuation byte, an overlong form, a surrogate
// (such as a lone UTF-16 surrogate written byte for byte), or a code point above U+10FFFF.
int utf8CharacterLength(std::string_view text, size_t i);

// Whether all of TEXT is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

}  // namespace kavrin
