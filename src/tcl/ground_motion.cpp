#include "tcl/ground_motion.h"

#include "model/errors.h"
#include "model/number_format.h"

#include <cmath>
#include <optional>

namespace kavrin {

namespace {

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
        std::vector<std::string_view> words;
        forEachWord(line, [&](std::string_view w) { words.push_back(w); });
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

void readValues(const TextLines& lines, int first, const std::string& path,
                GroundMotionRecord& record, long long limit) {
    for (int k = first; k < lines.size(); ++k) {
        forEachWord(lines[k], [&](std::string_view word) {
            auto value = tryParseReal(word);
            if (!value) throw InputError(k + 1, invalidRealMessage(word), path);
            if ((long long)record.values.size() == limit)
                throw InputError(k + 1,
                                 "value " + std::to_string(limit + 1) +
                                     " is one more than the NPTS=" + std::to_string(limit) +
                                     " of the header (line 4)",
                                 path);
            record.values.push_back(*value);
        });
    }
}

// The characters a bare file name may hold to stand in the script's quotes and list as it is.
bool isPlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '_' || c == '-' || c == '+';
}

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!isPlainCharacter(c)) return false;
    return true;
}

// "<stem>.gm.txt": the record's name without folder and extension, other characters as "_".
std::string copyName(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    std::string stem;
    for (char c : name)
        stem += isPlainCharacter(c) ? c : '_';
    if (stem.empty()) stem = "record";
    return stem + ".gm.txt";
}

std::string countOf(long long n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string seconds(double s) {
    return formatGeneral(s) + " s";
}

}  // namespace

bool isAt2Path(std::string_view path) {
    return path.size() >= 4 && equalsIgnoringCase(path.substr(path.size() - 4), ".AT2");
}

GroundMotionRecord parseGroundMotion(const TextLines& lines, RecordFormat format,
                                     const std::string& path) {
    GroundMotionRecord record;
    record.path = path;
    record.format = format;
    if (format == RecordFormat::Plain) {
        readValues(lines, 0, path, record, -1);
        if (record.values.empty()) throw InputError(0, "the record holds no values", path);
        return record;
    }
    if (lines.size() < 4)
        throw InputError(lines.size(),
                         "a PEER .AT2 record starts with four header lines; this file ends after " +
                             countOf(lines.size(), "line", "lines"),
                         path);
    record.title = std::string(stripControl(lines[1]));
    record.units = std::string(stripControl(lines[2]));
    const At2Header header = readAt2Header(lines[3], path);
    record.dt = header.dt;
    readValues(lines, 4, path, record, header.npts);
    if ((long long)record.values.size() != header.npts)
        throw InputError(lines.size(),
                         "the header (line 4) gives NPTS=" + std::to_string(header.npts) +
                             ", the file ends after " +
                             countOf((long long)record.values.size(), "value", "values"),
                         path);
    if (record.values.empty()) throw InputError(4, "the record holds no values (NPTS=0)", path);
    return record;
}

GroundMotionRecord readGroundMotion(const std::string& path) {
    return parseGroundMotion(readTextFile(path),
                             isAt2Path(path) ? RecordFormat::PeerAt2 : RecordFormat::Plain, path);
}

RecordPlan planRecord(const Settings& settings) {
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

    if (!isAt2Path(file) && isPlainName(file)) {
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

    GroundMotionRecord record = readGroundMotion(file);
    const int length = int(record.values.size());
    plan.dt = settings.GM_DT > 0 ? settings.GM_DT : record.dt;
    if (plan.dt == 0)
        throw CommandError("GM_DT is 0, which takes the time step of an .AT2 record; the plain "
                           "record " +
                           file + " needs GM_DT");
    plan.steps = settings.GM_NSTEP > 0 ? settings.GM_NSTEP : length;
    if (record.dt > 0 && std::fabs(plan.dt - record.dt) > 1e-9 * record.dt)
        plan.notes.push_back("GM_DT " + seconds(plan.dt) + " is not the time step " +
                             seconds(record.dt) + " of " + file +
                             ": the record is played at another speed");
    if (plan.steps > length)
        plan.notes.push_back("GM_NSTEP is " + std::to_string(plan.steps) + " but " + file +
                             " has " + countOf(length, "value", "values") +
                             ": OpenSees takes the ground acceleration as 0 after " +
                             seconds(length * plan.dt));
    plan.scriptName = copyName(file);
    plan.copied = true;
    plan.values = std::move(record.values);
    return plan;
}

std::vector<std::string> recordLines(const std::vector<double>& values) {
    std::vector<std::string> lines;
    lines.reserve(values.size());
    for (double v : values)
        lines.push_back(formatGeneral(v));
    return lines;
}

}  // namespace kavrin
