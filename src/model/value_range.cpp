/*
 * Puts a range of permitted values into words and builds the refusal message from them, with the
 * bounds and the refused value both written by numberText().
 */
#include "model/value_range.h"

#include "model/number_format.h"

#include <cmath>

namespace kavrin {

namespace {

std::string numberText(double value, bool whole) {
    return whole ? formatInt((long long)value) : formatGeneral(value);
}

}  // namespace

std::string ValueRange::text(bool whole) const {
    if (zero != Zero::AsAnyValue) {
        // The copy has the default zero rule, so the call goes one level deep and words the bounds
        // alone.
        const std::string values = ValueRange{min, max, aboveMin}.text(whole);
        return zero == Zero::AlsoTaken ? "0 or " + values : values + " other than 0";
    }
    const bool low = std::isfinite(min), high = std::isfinite(max);
    if (low && aboveMin) return "above " + numberText(min, whole);
    if (low && high) {
        // A few whole numbers read best listed.
        if (whole && max - min <= 2) {
            std::string values;
            // From 1 to 3, the 2 gets a comma before it and the 3, equal to max, gets " or ".
            for (double v = min; v <= max; ++v) {
                if (v > min) values += v == max ? " or " : ", ";
                values += numberText(v, true);
            }
            return values;
        }
        return "from " + numberText(min, whole) + " to " + numberText(max, whole);
    }
    if (low) return numberText(min, whole) + " or more";
    if (high) return numberText(max, whole) + " or less";
    return "any number";
}

std::optional<std::string> rangeProblem(const ValueRange& range, bool whole, double value) {
    // An open end is infinite and lets infinity through contains(), so finiteness is tested as
    // well.
    if (range.contains(value) && std::isfinite(value)) return std::nullopt;
    return "must be " + range.text(whole) + ", not " + numberText(value, whole);
}

}  // namespace kavrin
