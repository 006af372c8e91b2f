// Reading OpenSees recorder output back. A recorder file holds one line per recorded step: the
// time (or pseudo-time) first, then the recorded values, separated by single blanks. Each file is
// read once, whole; a step is split in place (GETSTR2) into a word array that is reused from line
// to line, and only the fields a loader takes are turned into numbers.
#pragma once

#include "model/recorder_groups.h"
#include "model/text_file.h"
#include "model/tokenizer.h"

#include <functional>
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

// One recorder file, read whole.
class RecorderFile {
public:
    // Reads PATH. Throws FileError when it cannot be read.
    explicit RecorderFile(std::string path);

    const std::string& path() const { return path_; }
    // The file's name without its folder, as messages name it.
    std::string name() const;
    // Number of steps (lines) in the file.
    int steps() const { return lines_.size(); }
    // Throws InputError (this file, line STEP) unless the file has step STEP.
    void requireStep(int step) const;
    // The text of step S (1..steps()).
    std::string_view line(int step) const { return lines_[step - 1]; }

private:
    std::string path_;
    TextLines lines_;
};

// The files of one load come from one run and end at the same step: no step of files of
// different runs shows one state of the model. The first file checked sets the count.
class SameSteps {
public:
    // Throws InputError (FILE) when FILE has another number of steps than the first file.
    void check(const RecorderFile& file);
    // The number of steps of the files checked; -1 before the first.
    int steps() const { return steps_; }

private:
    int steps_ = -1;
    std::string firstName_;
};

// The fields of one step of a recorder file, split into a word array that is reused.
class StepFields {
public:
    // Splits step STEP of FILE. Throws InputError (FILE, line STEP) when the file has no such
    // step. Blanks and control characters at either end of the line are no fields.
    void split(const RecorderFile& file, int step);

    // Number of fields of the step split last, the time included.
    int count() const { return count_; }

    // Throws InputError (file, line) unless the step has exactly NEED fields: a step holds the
    // values of its file's objects and nothing else. OBJECTS names what needs them ("nodes 1 to
    // 100").
    void require(int need, const std::string& objects) const;

    // Field K (1 = the time) as a number. Throws InputError (file, line) when it is not one.
    double number(int k) const;

private:
    Words2 words_;
    const RecorderFile* file_ = nullptr;
    int step_ = 0;
    int count_ = 0;
};

// "the step has 1 value" / "... 127 values": counts as messages write them.
std::string countOf(long long n, const char* singular, const char* plural);

}  // namespace kavrin
