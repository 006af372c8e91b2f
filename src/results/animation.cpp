#include "results/animation.h"

#include "model/errors.h"
#include "model/parallel.h"
#include "results/node_results.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>

namespace kavrin {

namespace {

// Steps are read in blocks of about this many values: the progress is reported and a cancel
// taken between blocks, and each block is parsed on all processors.
constexpr long long kBlockValues = 4'000'000;
// Blocks smaller than this are parsed on one thread.
constexpr long long kParallelValues = 200'000;

// Fields 2..1 + N of a step, the plain way: fields that are numbers written plainly and separated
// by single blanks. False for anything else, which StepFields then reads or reports.
bool parsePlainFields(std::string_view text, int n, double* out) {
    const std::string_view line = stripControl(text);
    const char* end = line.data() + line.size();
    const char* p = static_cast<const char*>(std::memchr(line.data(), ' ', line.size()));
    if (!p) return false;  // the time only
    for (int v = 0; v < n; ++v) {
        if (p == end) return false;  // too few fields
        ++p;                         // the blank; a line never ends with one
        const auto result = fast_float::from_chars(p, end, out[v]);
        if (result.ec != std::errc() || (result.ptr != end && *result.ptr != ' ') ||
            !std::isfinite(out[v]))
            return false;
        p = result.ptr;
    }
    return p == end;  // a field more is not the plain case
}

struct FileSteps {
    const RecorderFile& file;
    const NodeFile& nodes;
    std::string objects;  // "nodes 101 to 200", for messages
    size_t first, count;  // the file's values in a row of the history
};

// Reads steps FROM..TO of the file into the history.
void readSteps(const FileSteps& f, AnimationHistory& history, int from, int to) {
    RecorderFile::Reader reader(f.file);
    StepFields fields;
    const int n = int(f.count);
    for (int s = from; s <= to; ++s) {
        const std::string_view line = reader.line(s);
        double* row = history.row(s) + f.first;
        if (parsePlainFields(line, n, row)) continue;
        fields.split(f.file, s, line);
        fields.require(1 + n, f.objects);
        for (int v = 0; v < n; ++v)
            row[v] = fields.number(2 + v);
    }
}

// Steps FROM..TO of the file, split over the processors. Returns the first step not read: TO + 1,
// or the step that failed, whose error is then in ERROR. The parts before the failing one read
// all their steps, and the error of the first failing part is the one rethrown.
int readBlock(const FileSteps& f, AnimationHistory& history, int from, int to,
              std::exception_ptr& error) {
    const long long values = (long long)(to - from + 1) * (long long)f.count;
    // All processors or one, not partsFor(): kParallelValues is the block from which threads
    // pay, not the least each part must hold.
    const int parts = values < kParallelValues ? 1 : processorCount();
    try {
        forEachRange(from, to + 1LL, parts, [&](ItemRange steps) {
            readSteps(f, history, int(steps.begin), int(steps.end) - 1);
        });
        return to + 1;
    } catch (const InputError& e) {
        error = std::current_exception();
        return int(std::clamp<long long>(e.line(), from, to));
    } catch (...) {
        error = std::current_exception();
        return from;
    }
}

// Reads steps 1..NSTEP of the file; GO_ON(S) is asked before each step S is read. Returns the
// first step not read (NSTEP + 1 when all were), with the error that stopped the reading.
int readFileSteps(const FileSteps& f, AnimationHistory& history, int nstep,
                  const std::function<bool(int step)>& goOn, std::exception_ptr& error) {
    const int block = int(std::max<long long>(1, kBlockValues / std::max<size_t>(f.count, 1)));
    for (int from = 1; from <= nstep; from += block) {
        const int to = std::min(nstep, from + block - 1);
        int last = from - 1;  // the steps the user lets through
        while (last < to && goOn(last + 1))
            ++last;
        if (last >= from) {
            const int unread = readBlock(f, history, from, last, error);
            if (error) return unread;
        }
        if (last < to) {
            error = std::make_exception_ptr(LoadCancelled(
                "Loading was cancelled at step " + std::to_string(last + 1) + " of " +
                f.file.path() + "; the steps read before it keep their values."));
            return last + 1;
        }
    }
    return nstep + 1;
}

}  // namespace

int LOAD_ANIMATION_STEPS(const Model& model, AnimationHistory& history, const std::string& chosen,
                         ResultFileLayout layout, std::optional<int> steps,
                         const LoadProgress& progress) {
    if (steps && *steps < 0)
        throw CommandError("Nstep must be 0 or more, not " + std::to_string(*steps));
    const std::vector<NodeFile> files = nodeDisplacementFiles(model, chosen, layout);
    if (steps == 0 || files.empty()) {
        history.reset(model.NNODE(), steps.value_or(0));
        return steps.value_or(0);
    }
    int nstep = steps.value_or(0);  // all the steps of the first file when not given
    long long total = (long long)files.size() * nstep;
    const size_t rowValues = size_t(model.NNODE()) * 3;
    SameSteps sameSteps;
    for (size_t k = 0; k < files.size(); ++k) {
        const NodeFile& nodes = files[k];
        const size_t first = size_t(nodes.first - 1) * 3;
        std::exception_ptr error;
        int unread = 1;  // the first step of this file not read
        try {
            const RecorderFile file(nodes.path);
            sameSteps.check(file);
            if (!steps && k == 0) {
                if (file.steps() > std::numeric_limits<int>::max())
                    throw InputError(0, "the file holds more steps than an animation can take",
                                     file.path());
                nstep = int(file.steps());
                total = (long long)files.size() * nstep;
            }
            // The history is replaced only once a file is known to hold the steps asked for, so
            // that a mistyped step count cannot claim memory for steps that do not exist. Its
            // steps are then all written: read, or cleared when the reading stops.
            file.requireStep(nstep);
            if (k == 0) history.resize(model.NNODE(), nstep);
            const FileSteps f{file, nodes, objectRange("node", "nodes", nodes.first, nodes.last),
                              first, size_t(nodes.last - nodes.first + 1) * 3};
            unread = readFileSteps(
                f, history, nstep,
                [&](int step) {
                    return !progress || progress((long long)k * nstep + step - 1, total);
                },
                error);
        } catch (...) {
            if (k == 0) throw;  // the history is as it was
            error = std::current_exception();
        }
        if (error) {
            // This file's nodes keep the steps before the failing one; the files not read yet
            // keep nothing.
            const size_t end = size_t(nodes.last) * 3;
            history.clear(unread, nstep, first, rowValues - first);
            history.clear(1, unread - 1, end, rowValues - end);
            std::rethrow_exception(error);
        }
    }
    return nstep;
}

int advanceAnimation(AnimationState& animation) {
    animation.ANIM_STEP += 1;
    if (animation.ANIM_STEP >= animation.ANIM_NSTEP) animation.ANIM_STEP = 1;
    return animation.ANIM_STEP;
}

}  // namespace kavrin
