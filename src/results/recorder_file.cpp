#include "results/recorder_file.h"

#include "model/errors.h"
#include "model/number_format.h"

#include <filesystem>

namespace kavrin {

std::string folderOf(const std::string& path) {
#ifdef _WIN32
    const size_t slash = path.find_last_of("/\\");
#else
    const size_t slash = path.find_last_of('/');
#endif
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string countOf(long long n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

void checkResultStep(int step) {
    if (step < 1) throw CommandError("Load Step must be 1 or more, not " + std::to_string(step));
}

RecorderFile::RecorderFile(std::string path) : path_(std::move(path)) {
    // Lines are found by 32-bit offsets into the text: a larger file would be read wrongly.
    std::error_code unknown;
    const auto size = std::filesystem::file_size(path_, unknown);
    if (!unknown && size > 0xFFFFFFFFu)
        throw InputError(0,
                         "the file is larger than 4 GB, more than can be read: record the nodes "
                         "in files of 100 (Several Files)",
                         path_);
    lines_ = readTextFile(path_);
}

void RecorderFile::requireStep(int step) const {
    if (steps() == 0) throw InputError(0, "the file holds no steps", path_);
    if (step < 1 || step > steps())
        throw InputError(step,
                         "step " + std::to_string(step) + " was asked for; the file has " +
                             countOf(steps(), "step", "steps"),
                         path_);
}

std::string RecorderFile::name() const {
    return path_.substr(folderOf(path_).size());
}

void SameSteps::check(const RecorderFile& file) {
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

void StepFields::split(const RecorderFile& file, int step) {
    file_ = &file;
    step_ = step;
    file.requireStep(step);
    // A blank at the end of a line would make an empty last field, one at its start an empty
    // first field that shifts every value by one place.
    const std::string_view line = stripControl(file.line(step));
    if (line.empty()) {
        count_ = 0;
        return;
    }
    GETSTR2(line, words_);
    count_ = words_.count();
}

void StepFields::require(int need, const std::string& objects) const {
    if (need > Words2::kCapacity)
        throw InputError(step_,
                         objects + " need " + std::to_string(need) + " values, more than the " +
                             std::to_string(Words2::kCapacity) +
                             " a step can be read with: record them in files of 100 nodes",
                         file_->path());
    if (count_ != need)
        throw InputError(step_,
                         "the step has " + countOf(count_, "value", "values") + "; " + objects +
                             " need " + std::to_string(need),
                         file_->path());
}

double StepFields::number(int k) const {
    // Only fields of this line: the slots of the word array beyond it hold earlier lines' words.
    const std::string_view word = k <= count_ ? std::string_view(words_[k]) : std::string_view();
    if (auto value = tryParseReal(word)) return *value;
    throw InputError(step_, invalidRealMessage(word), file_->path());
}

}  // namespace kavrin
