// The modal periods of a modal analysis: OpenSees writes the eigenvalues it found into
// "Periods.txt" (one line, the values separated by blanks). For each mode the table gives the
// eigenvalue lambda, the circular frequency omega = sqrt(lambda), the period T = 2 pi / omega and
// the frequency f = 1 / T.
#pragma once

#include <string>
#include <vector>

namespace kavrin {

struct ModalPeriod {
    int mode = 0;
    double lambda = 0, omega = 0, T = 0, f = 0;
};

// The period table of eigenvalue LAMBDA of mode MODE (LAMBDA > 0).
ModalPeriod modalPeriod(int mode, double lambda);

// Post > Curves, "Modal periods"; kavrin-cli curve --modes. Reads the eigenvalues of PATH, in
// order, from every line (runs of blanks and tabs separate them). Throws FileError when the file
// cannot be read; InputError (PATH, line) for a word that is not a number, an eigenvalue that is
// not positive (a mechanism has no period), or a file without eigenvalues.
std::vector<ModalPeriod> readPeriods(const std::string& path);

}  // namespace kavrin
