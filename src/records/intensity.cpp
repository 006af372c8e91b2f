/*
 * Picks the measure from a word, reduces a record already in g to one number, and turns that
 * number into the factor for a wanted level. An empty or all-zero record has a peak of 0, which
 * scaleFactor refuses before it divides.
 */
#include "records/intensity.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "records/response_spectrum.h"

#include <cmath>

namespace kavrin {

const char* intensityKeyword(IntensityMeasure measure) {
    return measure == IntensityMeasure::Pga ? "pga" : "sa";
}

std::string intensityLabel(IntensityMeasure measure, double period) {
    if (measure == IntensityMeasure::Pga) return "PGA";
    return period > 0 ? "Sa(T1 = " + formatSignificant(period, 3) + " s)" : "Sa(T1)";
}

IntensityMeasure parseIntensityMeasure(std::string_view word) {
    if (equalsIgnoringCase(word, "sa")) return IntensityMeasure::SaT1;
    if (equalsIgnoringCase(word, "pga")) return IntensityMeasure::Pga;
    throw CommandError("--im must be sa (Sa at the first period) or pga, not " + quoteWord(word));
}

double recordIntensity(const RecordInG& record, IntensityMeasure measure, double period,
                       double damping) {
    // PERIOD and DAMPING matter only here; the peak below ignores both.
    if (measure == IntensityMeasure::SaT1)
        return spectralAcceleration(record.values, record.dt, damping, period);
    double peak = 0;
    for (double v : record.values)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

double scaleFactor(double level, double intensity, const std::string& file) {
    // Written as a negation so that NaN fails too; an infinite intensity would otherwise give a
    // factor of 0. Level 0.5 over intensity 0.25 gives 2.
    if (!(intensity > 0) || !std::isfinite(intensity))
        throw CommandError("the record " + file + " has no intensity to scale (" +
                           formatGeneral(intensity) + " g): are its values all 0?");
    return level / intensity;
}

}  // namespace kavrin
