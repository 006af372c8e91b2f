#include "run/opensees_output.h"

#include "model/number_format.h"
#include "model/text_file.h"

#include <algorithm>
#include <cctype>

namespace kavrin {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether TEXT at K starts with WORD in any case.
bool wordAt(std::string_view text, size_t k, std::string_view word) {
    return text.size() - k >= word.size() && equalsIgnoringCase(text.substr(k, word.size()), word);
}

// Whether LINE holds "warning", "fatal", "failed" or "error" in any case. One pass over the line
// that looks further only at their first letters: a run's log can hold millions of lines.
bool holdsProblemWord(std::string_view line) {
    for (size_t k = 0; k < line.size(); ++k) {
        switch (lower(line[k])) {
            case 'w':
                if (wordAt(line, k, "warning")) return true;
                break;
            case 'f':
                if (wordAt(line, k, "fatal") || wordAt(line, k, "failed")) return true;
                break;
            case 'e':
                if (wordAt(line, k, "error")) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

// Lines OpenSees 3.8 prints on a run that goes as the script says (every analysis type, run in
// real OpenSees and OpenSeesPy). When the gravity-then-time-history script switches from the
// static to the transient analysis, OpenSees drops the static one with a warning; the script has
// given every part of the transient analysis anew just before, so nothing is lost. OpenSeesPy
// warns of the dense eigen solver's speed, which the script chooses only where the masses are
// too few for the default one (and the generator warns of it in a large model); that warning
// ends without a line break, so the rest of its line is judged on its own.
struct HarmlessMessage {
    std::string_view text;
    bool wholeLine;  // the rest of its line belongs to it
};
constexpr HarmlessMessage kHarmless[] = {
    {"WARNING: analysis .. StaticAnalysis already exists => wipeAnalysis not invoked", true},
    {"WARNING - the 'fullGenLapack' eigen solver is VERY SLOW. Consider using the default eigen "
     "solver.",
     false},
};

}  // namespace

bool isProblemLine(std::string_view line) {
    for (const HarmlessMessage& harmless : kHarmless) {
        if (!line.starts_with(harmless.text)) continue;
        if (harmless.wholeLine) return false;
        line.remove_prefix(harmless.text.size());
    }
    if (holdsProblemWord(line)) return true;
    // The step loop of a script with nonlinear materials says so when an analysis ends early.
    return line.find("analysis stopped at step ") != std::string_view::npos;
}

bool runFailed(const RunOutcome& outcome) {
    return !outcome.normalExit || outcome.exitCode != 0 || outcome.problems > 0;
}

std::string runHeading(const RunOutcome& o) {
    if (!o.normalExit) return "OpenSees stopped abnormally (it crashed or was stopped).";
    std::string heading = "OpenSees ended with exit status " + std::to_string(o.exitCode);
    if (o.problems > 0)
        return heading + " and reported " + std::to_string(o.problems) +
               (o.problems == 1 ? " problem." : " problems.");
    if (o.exitCode != 0) return heading + ".";
    return heading + " after " + formatF(o.seconds, 1) + " s; " + std::to_string(o.recorderFiles) +
           (o.recorderFiles == 1 ? " recorder file appeared" : " recorder files appeared") +
           " beside the script.";
}

}  // namespace kavrin
