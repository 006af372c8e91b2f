// libFuzzer target: the readers of a suite's outside files. The first byte chooses the reader
// (0 a plain record, 1 a PEER .AT2 record, 2 a suite.txt); the rest is the file. A record must
// come out with finite values (and a positive time step for .AT2), a suite with folders that stay
// inside it, or the reader must raise InputError.
#include "model/errors.h"
#include "run/suite.h"
#include "tcl/ground_motion.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int reader = data[0] % 3;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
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
