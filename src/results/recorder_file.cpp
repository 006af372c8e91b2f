/*
 * Opens a recorder file, hands out its lines by step number and splits a line into fields that are
 * turned into numbers on request. A loader opens the file, compares its length with the others
 * through SameSteps, splits a step, checks the field count and then reads single numbers. The
 * fields are views into the line's text, not copies, so they must be used before the next line is
 * read and while the file is open.
 */
#include "results/recorder_file.h"

#include "model/errors.h"
#include "model/number_format.h"

#include <cstdint>

namespace kavrin {

// "run/node0.out" gives "run/" and a bare "node0.out" gives "". The separator is kept so that a
// file name can be appended directly.
std::string folderOf(const std::string& path) {
#ifdef _WIN32
    const size_t slash = path.find_last_of("/\\");
#else
    const size_t slash = path.find_last_of('/');
#endif
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void checkResultStep(int step) {
    if (step < 1) throw CommandError("Load Step must be 1 or more, not " + std::to_string(step));
}

namespace {

// Where the first line starts, after a UTF-8 byte-order mark; whether the file is UTF-16.
struct Start {
    std::uint64_t offset = 0;
    bool utf16 = false;
};

Start startOf(const InputFile& file) {
    char head[3] = {};
    const size_t got = file.read(0, head, sizeof head);
    // Limited to the bytes really read, so a file shorter than three bytes is not compared with
    // the padding.
    const std::string_view bytes(head, got);
    if (bytes.starts_with("\xEF\xBB\xBF")) return {3, false};
    return {0, bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")};
}

}  // namespace

// Fills either index_ or decoded_. For UTF-16 the index stays empty, and whether decoded_ has
// lines decides where steps and their text come from.
RecorderFile::RecorderFile(std::string path) : file_(std::move(path)) {
    const Start start = startOf(file_);
    if (!start.utf16) {
        index_ = LineIndex(file_, start.offset);
        return;
    }
    // OpenSees writes no UTF-16; a file converted by hand is decoded whole.
    if (file_.size() > kLargestTextFile)
        throw InputError(0, "the file is UTF-16 and larger than 4 GB, more than can be read",
                         file_.path());
    std::string bytes(size_t(file_.size()), '\0');
    bytes.resize(file_.read(0, bytes.data(), bytes.size()));
    decoded_ = TextLines::fromFileBytes(std::move(bytes));
}

void RecorderFile::requireStep(long long step) const {
    // Tested first, since an empty file would otherwise fail the range test below with a less
    // clear message.
    if (steps() == 0) throw InputError(0, "the file holds no steps", path());
    if (step < 1 || step > steps())
        throw InputError(step,
                         "step " + std::to_string(step) + " was asked for; the file has " +
                             countOf(steps(), "step", "steps"),
                         path());
}

std::string RecorderFile::name() const {
    return path().substr(folderOf(path()).size());
}

void SameSteps::check(const RecorderFile& file) {
    // A negative count marks that no file was seen yet. A first file with 0 steps sets it to 0, so
    // later files are still compared with it.
    if (steps_ < 0) {
        steps_ = file.steps();
        firstName_ = file.name();
        return;
    }
    if (file.steps() != steps_)
        throw InputError(0,
                         "the file has " + countOf(file.steps(), "step", "steps") + ", " +
                             firstName_ + " has " + std::to_string(steps_) +
                             ": the files of one run end at the same step",
                         file.path());
}

std::string_view RecorderFile::line(long long step) const {
    // Made at the first call and kept, so that reading on continues from its buffer. This const
    // method therefore changes state, and threads need a Reader each.
    if (!reader_) reader_.emplace(*this);
    return reader_->line(step);
}

void StepFields::split(const RecorderFile& file, long long step) {
    // Must precede line(), which expects a step from 1 to steps().
    file.requireStep(step);
    split(file, step, file.line(step));
}

void StepFields::split(const RecorderFile& file, long long step, std::string_view text) {
    file_ = &file;
    step_ = step;
    // A blank at the end of a line would make an empty last field, one at its start an empty
    // first field that shifts every value by one place.
    const std::string_view line = stripControl(text);
    count_ = 0;
    // A blank line counts as a step with 0 fields, which require() then reports.
    if (line.empty()) return;
    // Every single blank ends a field; a field's control characters at either end are not part
    // of it.
    const char* p = line.data();
    const char* end = p + line.size();
    while (count_ < kCapacity) {
        const char* blank = p;
        // Blanks are not merged: "0.1 5  7" gives four fields, the third empty, so a doubled blank
        // shows up as a wrong count.
        while (blank != end && *blank != ' ')
            ++blank;
        // Fields are stored from index 1, so slot 0 is unused and the array needs one slot more
        // than the count. It grows by doubling and is not shrunk for the next step.
        if (size_t(count_) + 1 >= fields_.size()) fields_.resize(fields_.size() * 2);
        fields_[size_t(++count_)] = stripControl(std::string_view(p, size_t(blank - p)));
        if (blank == end) break;
        p = blank + 1;
    }
}

void StepFields::require(int need, const std::string& objects) const {
    // Splitting stops at kCapacity fields, so a larger NEED could not be met by any line and gets
    // a message of its own.
    if (need > kCapacity)
        throw InputError(step_,
                         objects + " need " + std::to_string(need) + " values, more than the " +
                             std::to_string(kCapacity) +
                             " a step can be read with: record them in files of 100 nodes",
                         file_->path());
    if (count_ != need)
        throw InputError(step_,
                         "the step has " + countOf(count_, "value", "values") + "; " + objects +
                             " need " + std::to_string(need),
                         file_->path());
}

double StepFields::number(int k) const {
    // A K outside 1..count() becomes an empty word, so no field left from an earlier, longer step
    // is read.
    const std::string_view word = k >= 1 && k <= count_ ? fields_[size_t(k)] : std::string_view();
    if (auto value = tryParseReal(word)) return *value;
    throw InputError(step_, invalidRealMessage(word), file_->path());
}

}  // namespace kavrin
