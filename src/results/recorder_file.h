// Reading OpenSees recorder output back. A recorder file holds one line per recorded step: the
// time (or pseudo-time) first, then the recorded values, separated by single blanks. A file is
// never held whole: its lines are indexed when it is opened and read when a step is asked for
// (recorder_lines.h); a step is split in place (GETSTR2) into a word array that is reused from
// line to line, and only the fields a loader takes are turned into numbers.
#pragma once

#include "model/input_file.h"
#include "model/number_format.h"
#include "model/recorder_groups.h"
#include "model/text_file.h"
#include "model/tokenizer.h"
#include "results/recorder_lines.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavrin {

// How node displacements and mode shapes were recorded: the "File Import Type" list.
enum class ResultFileLayout {
    SeveralFiles = 0,  // files of 100 nodes: node0.out, node1.out, ...
    SingleFile = 1,    // one file for all nodes
};

// The folder of PATH with its trailing separator, "" for a bare file name: where the other
// files of a result set are looked for once the user has picked one of them.
std::string folderOf(const std::string& path);

// Reports how far a load has come (DONE of TOTAL); returns false when the user cancels.
using LoadProgress = std::function<bool(long long done, long long total)>;

// The user stopped a load; what was read before it keeps its values, as the message says.
class LoadCancelled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws CommandError unless STEP (the "Load Step") is 1 or more.
void checkResultStep(int step);

// One recorder file. Its lines are indexed when it is opened and read when asked for
// (recorder_lines.h), so that a file of any size takes little memory.
class RecorderFile {
public:
    // Opens PATH and finds its lines. Throws FileError when it cannot be read or is not a
    // regular file.
    explicit RecorderFile(std::string path);

    const std::string& path() const { return file_.path(); }
    // The file's name without its folder, as messages name it.
    std::string name() const;
    // Number of steps (lines) in the file.
    long long steps() const { return decoded_.empty() ? index_.lines() : decoded_.size(); }
    // Throws InputError (this file, line STEP) unless the file has step STEP.
    void requireStep(long long step) const;
    // The text of step S (1..steps()); valid until the next call. Throws FileError.
    std::string_view line(long long step) const;

    // A reader of its own over the file's steps, for reading on several threads at once; the file
    // must outlive it. Its lines are those of line().
    class Reader {
    public:
        explicit Reader(const RecorderFile& file) : file_(file), cursor_(file.file_, file.index_) {}
        std::string_view line(long long step) {
            return file_.decoded_.empty() ? cursor_.line(step) : file_.decoded_[int(step - 1)];
        }

    private:
        const RecorderFile& file_;
        LineCursor cursor_;
    };

private:
    InputFile file_;
    LineIndex index_;
    TextLines decoded_;  // the lines of a UTF-16 file, decoded whole; empty otherwise
    mutable std::optional<Reader> reader_;
};

// The files of one load come from one run and end at the same step: no step of files of
// different runs shows one state of the model. The first file checked sets the count.
class SameSteps {
public:
    // Throws InputError (FILE) when FILE has another number of steps than the first file.
    void check(const RecorderFile& file);
    // The number of steps of the files checked; -1 before the first.
    long long steps() const { return steps_; }

private:
    long long steps_ = -1;
    std::string firstName_;
};

// The fields of one step of a recorder file, split in place. They stay valid until the file's
// next line() call.
class StepFields {
public:
    // Splits step STEP of FILE. Throws InputError (FILE, line STEP) when the file has no such
    // step. Blanks and control characters at either end of the line are no fields.
    void split(const RecorderFile& file, long long step);
    // The same for the text LINE of that step, read by the caller.
    void split(const RecorderFile& file, long long step, std::string_view line);

    // Number of fields of the step split last, the time included (at most kCapacity).
    int count() const { return count_; }

    // Throws InputError (file, line) unless the step has exactly NEED fields: a step holds the
    // values of its file's objects and nothing else. OBJECTS names what needs them ("nodes 1 to
    // 100").
    void require(int need, const std::string& objects) const;

    // Field K (1 = the time) as a number. Throws InputError (file, line) when it is not one.
    double number(int k) const;

    // The most fields a step is read with; the rest of a longer line is not looked at.
    static constexpr int kCapacity = Words2::kCapacity;

private:
    std::vector<std::string_view> fields_ = std::vector<std::string_view>(1);
    const RecorderFile* file_ = nullptr;
    long long step_ = 0;
    int count_ = 0;
};

}  // namespace kavrin
