// The mass participation of the modes, from the report OpenSees writes for "modalProperties
// -file ModalProperties.txt": sections headed "* 9. MODAL PARTICIPATION MASS RATIOS (%):" and
// "* 10. MODAL PARTICIPATION MASS RATIOS (%) (cumulative):", each a line of column names
// ("#          MODE            MX            MY           RMZ", in three dimensions also MZ, RMX
// and RMY) and a row of numbers per mode. Engineers keep the modes that reach 90 % of the mass
// along each direction.
#pragma once

#include <string>
#include <vector>

namespace kavrin {

// One mode's effective mass along X, Y and about Z, in percent of the model's free mass, and
// the sums of the modes up to it.
struct ModalMassRatio {
    int mode = 0;
    double X = 0, Y = 0, RZ = 0;
    double cumulativeX = 0, cumulativeY = 0, cumulativeRZ = 0;
};

// Post > Curves, "Modal periods"; kavrin-cli curve --modes. Reads the mass ratios of PATH, mode
// by mode. A direction the report has no column for (RMZ of a plane model along X) is 0. Throws
// FileError when the file cannot be read; InputError (PATH, line) for a section missing, a row
// that is not numbers or not the next mode, or sections of different lengths.
std::vector<ModalMassRatio> readModalMassRatios(const std::string& path);

// The first mode whose cumulative ratio (CUMULATIVE: &ModalMassRatio::cumulativeX, ...) reaches
// PERCENT, or 0 when none does.
int firstModeReaching(const std::vector<ModalMassRatio>& ratios,
                      double ModalMassRatio::*cumulative, double percent = 90);

}  // namespace kavrin
