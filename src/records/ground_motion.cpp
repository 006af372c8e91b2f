#include "records/ground_motion.h"

#include "model/errors.h"
#include "model/input_file.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "model/tokenizer.h"

#include <cstring>
#include <functional>
#include <optional>

namespace kavrin {

namespace {

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    for (size_t k = 0; k + word.size() <= text.size(); ++k)
        if (equalsIgnoringCase(text.substr(k, word.size()), word)) return true;
    return false;
}

// The word after KEY ("NPTS=") in LINE, up to a comma or blank; nothing when KEY is missing.
std::optional<std::string_view> valueAfter(std::string_view line, std::string_view key) {
    for (size_t k = 0; k + key.size() <= line.size(); ++k) {
        if (!equalsIgnoringCase(line.substr(k, key.size()), key)) continue;
        size_t start = k + key.size();
        while (start < line.size() && isBlank(line[start]))
            ++start;
        size_t end = start;
        while (end < line.size() && !isBlank(line[end]) && line[end] != ',')
            ++end;
        return line.substr(start, end - start);
    }
    return std::nullopt;
}

struct At2Header {
    int npts = 0;
    double dt = 0;
};

// The fourth line of an .AT2 record: "NPTS=  3930, DT=   .0100 SEC" or "3930  0.0100  NPTS, DT".
At2Header readAt2Header(std::string_view line, const std::string& path) {
    const std::string shown = quoteWord(stripControl(line));
    auto fail = [&](const std::string& what) -> At2Header {
        throw InputError(4, what + " in the fourth line of a PEER .AT2 record, " + shown, path);
    };
    std::optional<int> npts;
    std::optional<double> dt;
    if (auto n = valueAfter(line, "NPTS=")) {
        npts = tryParseInt(*n);
        if (auto d = valueAfter(line, "DT=")) dt = tryParseReal(*d);
    } else if (containsIgnoringCase(line, "NPTS")) {
        // Split at blanks and control characters, as a C++ stream reads numbers.
        std::vector<std::string_view> words;
        size_t at = 0;
        for (auto w = nextBlankWord(line, at); !w.empty(); w = nextBlankWord(line, at))
            words.push_back(w);
        if (words.size() >= 2) {
            npts = tryParseInt(words[0]);
            dt = tryParseReal(words[1]);
        }
    }
    if (!npts || !dt) return fail("no number of points (NPTS=) and time step (DT=)");
    if (*npts < 0) return fail("a negative number of points");
    if (!(*dt > 0)) return fail("a time step that is not positive");
    return {*npts, *dt};
}

// Reads up to N bytes into BUFFER; fewer only at the end.
using ReadBytes = std::function<size_t(char* buffer, size_t n)>;

// The bytes of a record read a piece at a time, as lines (the header of an .AT2 file) and then
// as words, with the line each starts on. Lines end at CR LF, LF or CR, as in text files.
class RecordText {
public:
    RecordText(ReadBytes read, std::uint64_t size)
        : read_(std::move(read)), buffer_(size_t(std::min<std::uint64_t>(size, kPiece))) {}

    // The next line without its break, its first kLongestHeader bytes when longer; false at the
    // end of the file.
    bool nextLine(std::string& line) {
        line.clear();
        if (!more()) return false;
        while (more()) {
            const char c = buffer_[at_++];
            if (c == '\n' || c == '\r') {
                if (c == '\r' && more() && buffer_[at_] == '\n') ++at_;
                ++line_;
                ended_ = true;
                return true;
            }
            ended_ = false;
            if (line.size() < kLongestHeader) line += c;
        }
        return true;
    }

    // Calls EACH(word, line) for every word from here to the end of the file.
    template <class Each>
    void forEachWord(Each each) {
        std::string word;
        long long wordLine = line_;
        bool cut = false;  // the word is longer than any number is written
        auto end = [&] {
            if (word.empty()) return;
            each(std::string_view(word), wordLine);
            word.clear();
            cut = false;
        };
        bool afterCr = false;
        while (more()) {
            const char c = buffer_[at_++];
            const bool lineFeedOfCr = afterCr && c == '\n';
            afterCr = c == '\r';
            if (!isBlank(c)) {
                if (word.empty()) wordLine = line_;
                if (word.size() < kLongestWord)
                    word += c;
                else if (!cut)
                    cut = true;  // kept short: it is no number, and its message quotes it cut
                ended_ = false;
                continue;
            }
            end();
            if ((c == '\n' && !lineFeedOfCr) || c == '\r') ++line_;
            ended_ = c == '\n' || c == '\r';
        }
        end();
    }

    // The number of lines of the file, a last line without a break counted, once all was read.
    long long lines() const { return line_ - 1 + (started_ && !ended_ ? 1 : 0); }

private:
    static constexpr size_t kPiece = 1 << 20;
    static constexpr size_t kLongestHeader = 64 * 1024;
    static constexpr size_t kLongestWord = 4096;

    bool more() {
        if (at_ < held_) return true;
        if (done_) return false;
        held_ = buffer_.empty() ? 0 : read_(buffer_.data(), buffer_.size());
        at_ = 0;
        done_ = held_ < buffer_.size() || held_ == 0;
        started_ = started_ || held_ > 0;
        return held_ > 0;
    }

    ReadBytes read_;
    std::vector<char> buffer_;
    size_t at_ = 0, held_ = 0;
    bool done_ = false, started_ = false, ended_ = false;
    long long line_ = 1;  // the line the next byte is on
};

// Reads the record in TEXT as FORMAT into RECORD (all but its values) and gives each value to
// VALUE. Throws InputError as parseGroundMotion says.
void scanRecord(RecordText& text, RecordFormat format, const std::string& path,
                GroundMotionRecord& record, const std::function<void(double)>& value) {
    record.path = path;
    record.format = format;
    long long limit = -1;  // the header's NPTS
    if (format == RecordFormat::PeerAt2) {
        std::string header[4];
        int lines = 0;
        while (lines < 4 && text.nextLine(header[lines]))
            ++lines;
        if (lines < 4)
            throw InputError(lines,
                             "a PEER .AT2 record starts with four header lines; this file ends "
                             "after " +
                                 countOf(lines, "line", "lines"),
                             path);
        record.title = std::string(stripControl(header[1]));
        record.units = std::string(stripControl(header[2]));
        const At2Header h = readAt2Header(header[3], path);
        record.dt = h.dt;
        limit = h.npts;
    }
    long long count = 0;
    text.forEachWord([&](std::string_view word, long long line) {
        auto v = tryParseReal(word);
        if (!v) throw InputError(line, invalidRealMessage(word), path);
        if (count == limit)
            throw InputError(line,
                             "value " + std::to_string(limit + 1) + " is one more than the NPTS=" +
                                 std::to_string(limit) + " of the header (line 4)",
                             path);
        ++count;
        value(*v);
    });
    if (format == RecordFormat::Plain && count == 0)
        throw InputError(0, "the record holds no values", path);
    if (format == RecordFormat::PeerAt2 && count != limit)
        throw InputError(text.lines(),
                         "the header (line 4) gives NPTS=" + std::to_string(limit) +
                             ", the file ends after " + countOf(count, "value", "values"),
                         path);
    if (count == 0) throw InputError(4, "the record holds no values (NPTS=0)", path);
}

// scanRecord over decoded LINES held in memory.
void scanLines(const TextLines& lines, RecordFormat format, const std::string& path,
               GroundMotionRecord& record, const std::function<void(double)>& value) {
    std::string decoded;
    for (int k = 0; k < lines.size(); ++k)
        decoded.append(lines[k]).append("\n");
    size_t at = 0;
    RecordText text(
        [&](char* buffer, size_t n) {
            n = std::min(n, decoded.size() - at);
            std::memcpy(buffer, decoded.data() + at, n);
            at += n;
            return n;
        },
        decoded.size());
    scanRecord(text, format, path, record, value);
}

// Reads the record file PATH through scanRecord. A UTF-16 file (which no database writes) is
// decoded whole; any other is read a piece at a time.
void scanRecordFile(const std::string& path, GroundMotionRecord& record,
                    const std::function<void(double)>& value) {
    const RecordFormat format = isAt2Path(path) ? RecordFormat::PeerAt2 : RecordFormat::Plain;
    const InputFile file(path);
    char mark[3] = {};
    const std::string_view head(mark, file.read(0, mark, sizeof mark));
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
        scanLines(readTextFile(path), format, path, record, value);
        return;
    }
    std::uint64_t offset = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    RecordText text(
        [&](char* buffer, size_t n) {
            const size_t got = file.read(offset, buffer, n);
            offset += got;
            return got;
        },
        file.size());
    scanRecord(text, format, path, record, value);
}

}  // namespace

bool isAt2Path(std::string_view path) {
    return path.size() >= 4 && equalsIgnoringCase(path.substr(path.size() - 4), ".AT2");
}

GroundMotionRecord parseGroundMotion(std::string_view bytes, RecordFormat format,
                                     const std::string& path) {
    // Decoded as every text file is: a byte-order mark dropped, UTF-16 turned into UTF-8.
    GroundMotionRecord record;
    scanLines(TextLines::fromFileBytes(bytes), format, path, record,
              [&](double v) { record.values.push_back(v); });
    return record;
}

GroundMotionRecord readGroundMotion(const std::string& path) {
    GroundMotionRecord record;
    scanRecordFile(path, record, [&](double v) { record.values.push_back(v); });
    return record;
}

void scanGroundMotion(const std::string& path, GroundMotionRecord& record,
                      const std::function<void(double)>& value) {
    scanRecordFile(path, record, value);
}

}  // namespace kavrin
