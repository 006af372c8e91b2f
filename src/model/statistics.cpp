/*
 * Takes the mean in one pass and the squared distances from it in a second: 2, 4, 6 give mean 4,
 * sd 2.
 */
#include "model/statistics.h"

#include <cmath>

namespace kavrin {

MeanAndSd meanAndSd(const std::vector<double>& values) {
    const double n = double(values.size());
    double sum = 0;
    for (double v : values)
        sum += v;
    const double mean = sum / n;
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    // For one value the division would be 0 by 0.
    return {mean, values.size() > 1 ? std::sqrt(squares / (n - 1)) : 0.0};
}

}  // namespace kavrin
