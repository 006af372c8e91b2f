// libFuzzer target: the readers of an IDA's outside files and of records in a unit. The first
// byte chooses: 0 an ida.txt, 1 a run.txt, 2 a plain record in the unit the second byte picks,
// whose spectrum is computed. An IDA must come out with levels that increase (or a hunt of 1 to
// 100 runs) and record folders that stay inside it, a run with a level above 0, a spectrum of a
// record of moderate values with finite values that are not negative; or the reader must raise
// InputError.
#include "ida/ida_folder.h"
#include "model/errors.h"
#include "records/record_units.h"
#include "records/response_spectrum.h"
#include "records/ground_motion.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace kavrin;

namespace {

void checkIda(const Ida& ida) {
    const IdaOptions& o = ida.options;
    if (o.mode == IdaMode::FixedLevels) {
        if (o.levels.empty()) std::abort();
        for (size_t k = 0; k < o.levels.size(); ++k)
            if (!(o.levels[k] > 0) || (k > 0 && !(o.levels[k] > o.levels[k - 1]))) std::abort();
    } else if (o.runs < 1 || o.runs > 100) {
        std::abort();
    }
    for (const IdaRecord& r : ida.records)
        if (r.folder.empty() || r.folder.find('/') != std::string::npos || r.folder == ".." ||
            !r.source.unit || r.source.direction < 1 || r.source.direction > 3)
            std::abort();
}

void checkSpectrum(const std::string& text, unsigned char unitByte) {
    const auto& units = accelerationUnits();
    const AccelerationUnit& unit = units[unitByte % units.size()];
    GroundMotionRecord r = parseGroundMotion(text, RecordFormat::Plain, "r");
    bool moderate = r.values.size() <= 20000;
    for (double& v : r.values) {
        v /= unit.perG;
        moderate = moderate && std::fabs(v) < 1e100;
    }
    if (!moderate) return;
    const ResponseSpectrum s = responseSpectrum(r.values, 0.01, 0.05, {0.01, 0.3, 2.0});
    for (size_t k = 0; k < s.periods.size(); ++k)
        if (!std::isfinite(s.Sa[k]) || !std::isfinite(s.Sd[k]) || s.Sd[k] < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int reader = data[0] % 3;
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    try {
        if (reader == 0) {
            checkIda(parseIda(text, "ida.txt"));
        } else if (reader == 1) {
            if (!(parseIdaRun(text, "run.txt").level > 0)) std::abort();
        } else {
            checkSpectrum(text, data[1]);
        }
    } catch (const InputError&) {
    }
    return 0;
}
