// libFuzzer target: the readers of a suite's outside files. The first byte chooses the reader
// (0 a plain record, 1 a PEER .AT2 record, 2 a suite.txt, 3 a run folder: its exit-status.txt, a
// NUL, then its opensees.log); the rest is the file. A record must come out with finite values
// (and a positive time step for .AT2), a suite with folders that stay inside it, or the reader
// must raise InputError; a run folder's state must agree with its files.
#include "model/errors.h"
#include "result_files_fuzz.h"
#include "run/suite.h"
#include "records/ground_motion.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace kavrin;

namespace {

// The state of a run folder must follow from its files: no log and no exit status is "not run",
// a log without an exit status "unfinished", and a clean run has no problem line.
void readRunFolder(std::string_view text) {
    static fuzz::ResultFolder folder;
    const size_t nul = text.find('\0');
    const std::string_view exit = text.substr(0, nul);
    const bool hasLog = nul != std::string_view::npos;
    folder.clear();
    writeFileBytes(folder.file(kExitStatus), exit);
    if (hasLog) writeFileBytes(folder.file(kRunLog), text.substr(nul + 1));
    const RunStatus status = readRunStatus(folder.file(""));
    if (status.state == RunState::NotRun || status.state == RunState::Unfinished) std::abort();
    if (status.state == RunState::Clean && status.problems != 0) std::abort();
    if ((status.problems == 0) != status.firstProblem.empty()) std::abort();
    if (status.summary.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int reader = data[0] % 4;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (reader == 3) {
        readRunFolder(text);
        return 0;
    }
    try {
        if (reader == 2) {
            const Suite suite = parseSuite(text, "suite.txt");
            for (const SuiteEntry& e : suite.entries)
                if (e.folder.empty() || e.folder.find('/') != std::string::npos ||
                    e.folder == ".." || e.record.direction < 1 || e.record.direction > 3)
                    std::abort();
            return 0;
        }
        const RecordFormat format = reader == 1 ? RecordFormat::PeerAt2 : RecordFormat::Plain;
        const GroundMotionRecord r = parseGroundMotion(text, format, "r");
        if (r.values.empty()) std::abort();
        for (double v : r.values)
            if (!std::isfinite(v)) std::abort();
        if (format == RecordFormat::PeerAt2 && !(r.dt > 0)) std::abort();
    } catch (const InputError&) {
    }
    return 0;
}
