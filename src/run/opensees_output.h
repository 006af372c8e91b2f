// What OpenSees prints, read line by line as it arrives: which lines tell of a problem, and the
// heading of a run once it is over. OpenSees often exits with status 0 after a failed analysis,
// so the lines it printed decide as much as the exit status.
#pragma once

#include <string>
#include <string_view>

namespace kavrin {

// Whether LINE tells of a problem: it holds "WARNING", "FATAL", "failed" or "error" in any case,
// and is not one of the lines OpenSees is known to print without harm; or it is the script's own
// "analysis stopped at step k of n".
bool isProblemLine(std::string_view line);

// How a finished run ended.
struct RunOutcome {
    bool normalExit = true;  // false: it crashed or was stopped
    int exitCode = 0;
    int problems = 0;       // problem lines printed
    double seconds = 0;     // how long it ran
    int recorderFiles = 0;  // files written beside the script during the run
};

// The heading of a finished run ("OpenSees ended with exit status 0 and reported 3 problems").
std::string runHeading(const RunOutcome& outcome);

// Whether the heading tells of a failure (shown in red).
bool runFailed(const RunOutcome& outcome);

}  // namespace kavrin
