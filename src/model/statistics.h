// The mean and the sample standard deviation of a few values: the records of a suite or of a
// set of spectra, each value one record's.
#pragma once

#include <vector>

namespace kavrin {

struct MeanAndSd {
    double mean = 0;
    double sd = 0;  // the sample standard deviation (n - 1); 0 for one value
};

// Of VALUES, which hold at least one value.
MeanAndSd meanAndSd(const std::vector<double>& values);

}  // namespace kavrin
