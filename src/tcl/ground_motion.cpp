#include "tcl/ground_motion.h"

#include "model/errors.h"
#include "model/input_file.h"
#include "model/number_format.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

namespace kavrin {

namespace {

// The cast matters where char is signed: without it, bytes above 127 would be negative and count
// as blanks.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The words of LINE, split at blanks and control characters, as a C++ stream reads numbers.
template <class Each>
void forEachWord(std::string_view line, Each each) {
    size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && isBlank(line[k]))
            ++k;
        const size_t start = k;
        while (k < line.size() && !isBlank(line[k]))
            ++k;
        if (k > start) each(line.substr(start, k - start));
    }
}

std::string countOf(long long n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string seconds(double s) {
    return formatGeneral(s) + " s";
}

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    // The sum is on the left because the sizes are unsigned: text.size() - word.size() would wrap
    // round for a text shorter than the word.
    for (size_t k = 0; k + word.size() <= text.size(); ++k)
        if (equalsIgnoringCase(text.substr(k, word.size()), word)) return true;
    return false;
}

// The word after KEY ("NPTS=") in LINE, up to a comma or blank; nothing when KEY is missing.
std::optional<std::string_view> valueAfter(std::string_view line, std::string_view key) {
    // The first match in any case wins. From "NPTS=  3930, DT=   .0100 SEC" the key "NPTS=" gives
    // "3930", the comma ending the word, and "DT=" gives ".0100". The view returned points into
    // the line and lives only as long as it does.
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
    // Both stay empty until parsed, so a missing key and an unreadable number end in the same
    // error below.
    std::optional<int> npts;
    std::optional<double> dt;
    if (auto n = valueAfter(line, "NPTS=")) {
        npts = tryParseInt(*n);
        if (auto d = valueAfter(line, "DT=")) dt = tryParseReal(*d);
    } else if (containsIgnoringCase(line, "NPTS")) {
        // Without "NPTS=" the numbers are taken by position: the first word is the count, the
        // second the time step, and the labels after them are not looked at.
        std::vector<std::string_view> words;
        forEachWord(line, [&](std::string_view w) { words.push_back(w); });
        if (words.size() >= 2) {
            npts = tryParseInt(words[0]);
            dt = tryParseReal(words[1]);
        }
    }
    if (!npts || !dt) return fail("no number of points (NPTS=) and time step (DT=)");
    if (*npts < 0) return fail("a negative number of points");
    // Written as a negated comparison so that a NaN is refused as well as zero and negative steps.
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

// The characters a bare file name may hold to stand in the script's quotes and list as it is.
bool isPlainCharacter(char c) {
    // The ranges are spelled out so that the answer does not depend on the locale. Blanks,
    // slashes, quotes, "$" and brackets are left out, several of which Tcl would interpret.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-' || c == '+';
}

bool isPlainName(std::string_view name) {
    // "." and ".." pass the character test but name folders, so they are excluded by hand.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!isPlainCharacter(c)) return false;
    return true;
}

// Whether PATH can stand in the script's double quotes as it is: no character Tcl reads as a
// substitution, a quote or a line break.
bool isNameableInScript(std::string_view path) {
    for (char c : path)
        if (c == '"' || c == '$' || c == '[' || c == ']' || c == '\\' || c == '{' || c == '}' ||
            static_cast<unsigned char>(c) < ' ')
            return false;
    return true;
}

// "<stem>.gm.txt": the record's name without folder and extension, other characters as "_".
std::string copyName(std::string_view path) {
    // Both kinds of slash end the folder part, whatever the platform. "C:\rec\El Centro.AT2"
    // becomes "El_Centro.gm.txt": the folder and the last extension go, and the blank is replaced.
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A dot in first place is part of the name, not the start of an extension; cutting there would
    // leave nothing.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    std::string stem;
    for (char c : name)
        stem += isPlainCharacter(c) ? c : '_';
    // Reached when the path ends in a slash and so has no name after it.
    if (stem.empty()) stem = "record";
    return stem + ".gm.txt";
}

}  // namespace

bool isAt2Path(std::string_view path) {
    // The length test comes first, since size() - 4 would wrap round for a shorter path.
    return path.size() >= 4 && equalsIgnoringCase(path.substr(path.size() - 4), ".AT2");
}

bool isReadRecord(std::string_view file) {
    return isAt2Path(file) || !isPlainName(file);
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

RecordPlan planRecord(const Settings& settings, BesideFiles beside) {
    RecordPlan plan;
    plan.factor = settings.GM_FACTOR;
    plan.direction = settings.GM_DIR;
    // The same ranges as --set and the windows: planned records come from suites and projects too.
    for (const char* name : {"GM_DIR", "GM_DT", "GM_NSTEP", "GM_FACTOR"}) {
        const SettingInfo& info = *findSetting(name);
        if (auto problem = settingRangeProblem(info, settingValue(settings, info)))
            throw CommandError(std::string(name) + " " + *problem);
    }
    const std::string& file = settings.GM_FILE;
    if (file.empty()) throw CommandError("GM_FILE names no ground-motion record");

    if (!isReadRecord(file)) {
        // Named as it stands: OpenSees finds it beside the script, where the user puts it.
        if (settings.GM_DT == 0)
            throw CommandError("GM_DT is 0, which takes the time step of an .AT2 record; the "
                               "plain record " +
                               file + " needs GM_DT");
        if (settings.GM_NSTEP == 0)
            throw CommandError("GM_NSTEP is 0, which takes the length of the record, but " + file +
                               " is not read here (OpenSees reads it beside the script): give "
                               "GM_NSTEP");
        plan.scriptName = file;
        plan.dt = settings.GM_DT;
        plan.steps = settings.GM_NSTEP;
        return plan;
    }

    // Only the values the analysis takes are copied: a long record's copy is as short as the
    // analysis, and nothing but the copy is held.
    const long long wanted = settings.GM_NSTEP > 0 ? settings.GM_NSTEP : -1;
    const bool named = beside == BesideFiles::NotWritten && !isAt2Path(file) &&
                       isNameableInScript(std::filesystem::absolute(file).string());
    GroundMotionRecord record;
    long long length = 0;
    scanRecordFile(file, record, [&](double v) {
        if (!named && (wanted < 0 || length < wanted)) {
            appendGeneral(plan.copy, v);
            plan.copy += "\r\n";
        }
        ++length;
    });
    if (length > std::numeric_limits<int>::max())
        throw CommandError(file + " has " + std::to_string(length) +
                           " values, more steps than an analysis can take");
    plan.source = file;
    plan.dt = settings.GM_DT > 0 ? settings.GM_DT : record.dt;
    if (plan.dt == 0)
        throw CommandError("GM_DT is 0, which takes the time step of an .AT2 record; the plain "
                           "record " +
                           file + " needs GM_DT");
    plan.steps = settings.GM_NSTEP > 0 ? settings.GM_NSTEP : int(length);
    if (record.dt > 0 && std::fabs(plan.dt - record.dt) > 1e-9 * record.dt)
        plan.notes.push_back("GM_DT " + seconds(plan.dt) + " is not the time step " +
                             seconds(record.dt) + " of " + file +
                             ": the record is played at another speed");
    if (plan.steps > length)
        plan.notes.push_back("GM_NSTEP is " + std::to_string(plan.steps) + " but " + file +
                             " has " + countOf(length, "value", "values") +
                             ": OpenSees takes the ground acceleration as 0 after " +
                             seconds(double(length) * plan.dt));
    if (named) {
        // OpenSees reads a plain record as it stands.
        plan.scriptName = std::filesystem::absolute(file).string();
        return plan;
    }
    plan.scriptName = copyName(file);
    plan.copied = true;
    if (beside == BesideFiles::NotWritten)
        plan.notes.push_back("the script reads " + plan.scriptName +
                             ", which only a script saved into a file gets beside it");
    return plan;
}

}  // namespace kavrin
