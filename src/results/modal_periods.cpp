/*
 * Turns the words of a text file into a period table, numbering the modes in reading order across
 * all lines and giving up at the first word that is not a number or not above zero.
 */
#include "results/modal_periods.h"

#include "model/errors.h"
#include "model/number_format.h"
#include "model/text_file.h"
#include "model/tokenizer.h"

#include <cmath>
#include <numbers>

namespace kavrin {

ModalPeriod modalPeriod(int mode, double lambda) {
    ModalPeriod p;
    p.mode = mode;
    p.lambda = lambda;
    p.omega = std::sqrt(lambda);
    // A lambda of 4 gives omega = 2, T = 3.1416 and f = 0.3183. Lambda = 0 would divide by zero
    // here, so the caller has to rule it out.
    p.T = 2 * std::numbers::pi / p.omega;
    p.f = 1 / p.T;
    return p;
}

std::vector<ModalPeriod> readPeriods(const std::string& path) {
    const TextLines lines = readTextFile(path);
    std::vector<ModalPeriod> periods;
    for (int k = 0; k < lines.size(); ++k) {
        const int line = k + 1;
        size_t at = 0;
        for (std::string_view word = nextBlankWord(lines[k], at); !word.empty();
             word = nextBlankWord(lines[k], at)) {
            const auto lambda = tryParseReal(word);
            if (!lambda) throw InputError(line, invalidRealMessage(word), path);
            // The count goes on from line to line: after three values on the first line, the next
            // word is mode 4.
            const int mode = int(periods.size()) + 1;
            if (*lambda <= 0)
                throw InputError(line,
                                 "the eigenvalue of mode " + std::to_string(mode) + " is " +
                                     quoteWord(word) +
                                     ": a mode needs a positive eigenvalue to have a period "
                                     "(zero or negative ones come from a mechanism)",
                                 path);
            periods.push_back(modalPeriod(mode, *lambda));
        }
    }
    // Blank lines add no mode, so a file of nothing else ends here too.
    if (periods.empty()) throw InputError(0, "the file holds no eigenvalues", path);
    return periods;
}

}  // namespace kavrin
