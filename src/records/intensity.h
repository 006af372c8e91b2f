// The intensity a record is scaled to in an incremental dynamic analysis: the spectral
// acceleration Sa(T1) at the model's first period and the damping ratio, or the peak ground
// acceleration, both in g. A record at level L (g) is scaled by L / its own intensity.
#pragma once

#include "records/record_source.h"

#include <string>
#include <string_view>

namespace kavrin {

enum class IntensityMeasure { SaT1, Pga };

// "sa" or "pga", as --im takes them; "Sa(T1)" and "PGA" for labels.
const char* intensityKeyword(IntensityMeasure measure);
std::string intensityLabel(IntensityMeasure measure, double period);

// --im sa|pga (any case). Throws CommandError for another word.
IntensityMeasure parseIntensityMeasure(std::string_view word);

// The intensity of RECORD in g: its Sa at PERIOD and DAMPING, or its largest |acceleration|.
double recordIntensity(const RecordInG& record, IntensityMeasure measure, double period,
                       double damping);

// The factor that brings a record of intensity INTENSITY to LEVEL (both g). Throws CommandError
// naming FILE for a record of no intensity (all zero).
double scaleFactor(double level, double intensity, const std::string& file);

}  // namespace kavrin
