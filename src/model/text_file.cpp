/*
 * Reads text files into lines and writes files so that a failure leaves the old content in place.
 * Reading loads the bytes whole, uses the byte order mark to turn UTF-16 into UTF-8, and records
 * where each line starts and how long it is. Writing goes through TextFileWriter: construct it,
 * write any number of times, then commit, which renames a temporary file over the target; without
 * the commit the temporary file is dropped. Devices and pipes take another path, where the bytes
 * are held in memory until the commit. The path helpers decide between the two and keep an output
 * from replacing its input.
 */
#include "model/text_file.h"

#include "model/errors.h"
#include "model/input_file.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

namespace kavrin {

namespace {

// The lead byte's high bits tell the length and each later byte carries six bits: U+20AC becomes
// E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    // Reads bytes i and i + 1, so callers check beforehand that both exist.
    auto unit = [&](size_t i) -> std::uint32_t {
        auto b0 = std::uint8_t(bytes[i]), b1 = std::uint8_t(bytes[i + 1]);
        return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unit(i);
        // Characters above U+FFFF come as two units of ten bits each: D83D DE00 gives 10000 + F400
        // + 200 = 1F600 (hex). The extra step of i skips the second unit.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::string systemReason(int error) {
    return std::strerror(error);
}

}  // namespace

TextLines TextLines::fromText(std::string_view text) {
    return fromDecoded(TextBuffer(text));
}

TextLines TextLines::fromDecoded(TextBuffer text) {
    TextLines lines;
    // The text moves to its final place before any pointer into it is taken, since a move may
    // change the address of the characters.
    lines.text_ = std::move(text);
    const char* data = lines.text_.data();
    const char* end = data + lines.text_.size();
    // The next CR and the next LF, each found with memchr and kept until passed.
    auto find = [end](const char* from, char c) {
        auto p = static_cast<const char*>(std::memchr(from, c, size_t(end - from)));
        return p ? p : end;
    };
    // A first guess of 32 bytes a line, to save regrowing; shorter lines just make the vectors
    // grow.
    lines.starts_.reserve(lines.text_.size() / 32);
    lines.lengths_.reserve(lines.text_.size() / 32);
    const char* start = data;
    const char* cr = find(data, '\r');
    const char* lf = find(data, '\n');
    while (start < end) {
        // Each mark is searched again only after start has passed it. A file without any CR is
        // therefore scanned once for it, not once per line.
        if (cr < start) cr = find(start, '\r');
        if (lf < start) lf = find(start, '\n');
        const char* stop = std::min(cr, lf);
        lines.starts_.push_back(std::uint32_t(start - data));
        lines.lengths_.push_back(std::uint32_t(stop - start));
        // A last line without a line end is recorded before this break. A text that ends in a line
        // end leaves the loop by its condition instead, so "a\n" is one line, not two.
        if (stop == end) break;
        // CR LF counts as one line end: in "a\r\nb" the CR is at 1 and the next line starts at 3.
        // A lone CR or LF moves on by one.
        start = stop + (stop == cr && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
    }
    return lines;
}

TextLines TextLines::fromFileBytes(std::string_view bytes) {
    return fromFileBuffer(TextBuffer(bytes));
}

TextLines TextLines::fromFileBuffer(TextBuffer bytes) {
    auto startsWith = [&](std::string_view mark) {
        return std::string_view(bytes).substr(0, mark.size()) == mark;
    };
    // The marks are dropped, or they would show up as part of the first line.
    if (startsWith("\xEF\xBB\xBF")) return fromDecoded(bytes.substr(3));
    const bool littleEndian = startsWith("\xFF\xFE"), bigEndian = startsWith("\xFE\xFF");
    if (!littleEndian && !bigEndian) return fromDecoded(std::move(bytes));
    TextLines lines =
        fromText(std::string_view(decodeUtf16(std::string_view(bytes).substr(2), bigEndian)));
    // The mark itself is two bytes, so an odd total means an odd number of text bytes. bytes is
    // still whole here, as the UTF-16 path does not move from it.
    if (bytes.size() % 2 != 0)
        lines.warnings_.push_back("the file is UTF-16 but has an odd number of bytes (" +
                                  std::to_string(bytes.size()) + "): its last byte is left out");
    return lines;
}

std::vector<std::string> TextLines::toVector() const {
    std::vector<std::string> out;
    out.reserve(starts_.size());
    for (int k = 0; k < size(); ++k)
        out.emplace_back((*this)[k]);
    return out;
}

namespace {

template <class Buffer>
Buffer readAll(const InputFile& file) {
    Buffer bytes;
    // Read in one go when the size is known; keep reading in case the file grows meanwhile.
    if (const std::uint64_t size = file.size(); size > 0) {
        // A TextBuffer is in huge pages already; a plain string is advised before it is touched.
        bytes.reserve(size_t(size));
        adviseHugePages(bytes.data(), size_t(size));
        populateInParallel(bytes.data(), size_t(size));
        bytes.resize(size_t(size));
        // The read may bring fewer bytes than the size promised; the second resize cuts the buffer
        // to what came.
        bytes.resize(file.read(0, bytes.data(), bytes.size()));
    }
    // Goes on from the bytes already held until a read returns 0. It also does the whole reading
    // when the size is given as 0.
    char buf[1 << 16];
    while (const size_t got = file.read(bytes.size(), buf, sizeof buf))
        bytes.append(buf, got);
    return bytes;
}

}  // namespace

std::string readFileBytes(const std::string& path) {
    return readAll<std::string>(InputFile(path));
}

std::optional<std::string> readFileIfThere(const std::string& path) {
    std::error_code error;
    // The error_code form reports a failed lookup as false rather than throwing; a folder gives
    // nothing either.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return readFileBytes(path);
}

std::string inFolder(const std::string& folder) {
    // An empty folder stays empty, so that adding a name gives a relative path and not one at the
    // root: "out" becomes "out/", "" stays "".
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

TextLines readTextFile(const std::string& path) {
    // Checked before the content is loaded, so a file too large costs no memory.
    const InputFile file(path);
    // Lines are found by 32-bit offsets into the text.
    if (file.size() > kLargestTextFile)
        throw InputError(0, "the file is larger than 4 GB, more than a text file can be read with",
                         path);
    return TextLines::fromFileBuffer(readAll<TextBuffer>(file));
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    size_t total = 0;
    // The 2 is for the CR LF that follows each line, the last one included.
    for (const auto& line : lines)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

namespace {

// The file PATH finally names, following links (relative ones from the link's folder), so that
// the temporary file is renamed over the file and a link stays a link.
std::filesystem::path finalTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target(path);
    // The limit ends the walk when links lead round in a circle.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        // A path that does not exist is no link either, so a new file's name comes back unchanged.
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return target;
        // A link /a/x that reads "../b/f" leads to /a/../b/f.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// Writes BYTES into PATH as it is: for devices and pipes, where nothing can be renamed over.
void writeInPlace(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw FileError("Cannot open", path, systemReason(errno));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int error = errno;
    // fclose writes out what is still buffered, so a full disk may show up only here; its result
    // counts as much as fwrite's.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) throw FileError("Cannot write", path, systemReason(error ? error : errno));
}

}  // namespace

bool isWrittenInPlace(const std::string& path) {
    namespace fs = std::filesystem;
    // /dev/null, a terminal, a pipe (/dev/stdout often is one): renaming a file over them would
    // replace the device, so they are written to directly.
    std::error_code unknown;
    // status follows links, so a link to a device counts as the device. A path that does not exist
    // yet gives false and is written as an ordinary file.
    const fs::file_status status = fs::status(path, unknown);
    return !unknown && fs::exists(status) && !fs::is_regular_file(status) &&
           !fs::is_directory(status);
}

bool takesFilesBeside(const std::string& path) {
    namespace fs = std::filesystem;
    if (isWrittenInPlace(path)) return false;
    // The folder as named, its links not followed: /dev/stdout leads into a user's folder when
    // standard output is a file there.
    std::error_code error;
    const fs::path folder = fs::absolute(path, error).lexically_normal().parent_path();
    for (const char* system : {"/dev", "/proc", "/sys"}) {
        const fs::path root(system);
        // Compares whole path components, so /device/x is not taken for something below /dev,
        // while /dev/shm/x is.
        auto [end, rest] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
        if (end == root.end()) return false;
    }
    return true;
}

bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    // Recognises one existing file under two names, hard links included. The comparison of
    // resolved paths below serves files that do not exist yet.
    if (fs::equivalent(a, b, error)) return true;
    const fs::path wholeA = fs::weakly_canonical(a, error);
    if (error) return false;
    const fs::path wholeB = fs::weakly_canonical(b, error);
    return !error && wholeA == wholeB;
}

void refuseOutputOverInput(const std::string& output, const std::string& input,
                           const std::string& what) {
    // Has to run before the output is committed, as the rename would already have replaced the
    // input.
    if (sameFile(output, input))
        throw CommandError(output + " is the " + what + " " + input +
                           ": an output never replaces its input; choose another file");
}

TextFileWriter::TextFileWriter(std::string path) : path_(std::move(path)) {
    if (isWrittenInPlace(path_)) {
        inPlace_ = true;
        return;
    }
    target_ = finalTarget(path_).string();
    std::random_device random;
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system. The random number makes it unlikely that two writers share a name.
    temp_ = target_ + ".tmp" + std::to_string(random() % 1000000);
    file_ = std::fopen(temp_.c_str(), "wb");
    if (!file_) throw FileError("Cannot create", path_, systemReason(errno));
}

TextFileWriter::~TextFileWriter() {
    // file_ is null after a commit, after a failed write and for devices; otherwise the writer was
    // given up, and the temporary file goes while the target stays untouched.
    if (!file_) return;
    std::fclose(file_);
    std::remove(temp_.c_str());
}

void TextFileWriter::write(std::string_view bytes) {
    if (inPlace_) {
        // Held back so that a device receives nothing if the caller fails before the commit.
        held_ += bytes;
        return;
    }
    assert(file_);  // not committed yet
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return;
    // Saved first, because fclose and remove may change errno. Clearing file_ then keeps the
    // destructor from closing the file twice.
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(temp_.c_str());
    throw FileError("Cannot write", path_, systemReason(error));
}

void TextFileWriter::commit() {
    if (inPlace_) {
        writeInPlace(path_, held_);
        return;
    }
    // Ownership leaves the member before closing, so the destructor does nothing whichever way
    // this ends. Closing comes before the rename so that the buffered bytes are in the file when
    // it takes the target's name.
    std::FILE* file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) {
        const int error = errno;
        std::remove(temp_.c_str());
        throw FileError("Cannot write", path_, systemReason(error));
    }
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec) {
        std::remove(temp_.c_str());
        throw FileError("Cannot write", path_, ec.message());
    }
}

void writeFileBytes(const std::string& path, std::string_view bytes) {
    TextFileWriter file(path);
    file.write(bytes);
    file.commit();
}

void writeTextFile(const std::string& path, const std::vector<std::string>& lines) {
    writeFileBytes(path, joinCrLf(lines));
}

int utf8CharacterLength(std::string_view text, size_t i) {
    // Bytes past the end read as 0, which never counts as a continuation byte, so a character cut
    // off by the end gives 0: E2 82 AC has length 3, E2 82 alone 0.
    auto byte = [&](size_t k) { return k < text.size() ? (unsigned char)text[k] : 0u; };
    auto follows = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
    const unsigned c = byte(i);
    if (i >= text.size()) return 0;
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (c >= 0xC2 && c <= 0xDF) return follows(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned d = byte(i + 1);
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0)) return 0;  // overlong, surrogate
        return follows(i + 1) && follows(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned d = byte(i + 1);
        if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90)) return 0;  // overlong, too high
        return follows(i + 1) && follows(i + 2) && follows(i + 3) ? 4 : 0;
    }
    return 0;
}

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const int length = utf8CharacterLength(text, i);
        // Returning on 0 is also what keeps the loop moving, as i would not advance. An empty text
        // is valid.
        if (length == 0) return false;
        i += size_t(length);
    }
    return true;
}

}  // namespace kavrin
