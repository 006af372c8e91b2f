// What the commands that run OpenSees side by side (suite, ida) do while their runs go on: a line
// on the standard output as each run ends and, stopped by a signal (Ctrl+C, the scheduler's
// SIGTERM) or left without a reader of that output, every run cancelled first.
#pragma once

#include "run/stop_signals.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace kavrin::cli {

// While it lives, the signals of run/stop_signals.h cancel the runs instead of ending the
// process. One at a time.
class RunLines {
public:
    // CANCEL stops every run; OUT takes the lines, ERR says why they stopped.
    RunLines(std::ostream& out, std::ostream& err, std::function<void()> cancel);

    // LINE on OUT. Once OUT cannot be written any more (its reader closed it), says so on ERR
    // and cancels the runs; the lines after it are dropped.
    void say(const std::string& line);

    // Whether OUT could not be written, and the runs were cancelled for it.
    bool outputClosed() const { return outputClosed_; }

    // Ends the process as the signal that stopped the runs would have ended it; returns when
    // none did.
    void endIfStopped() const;

private:
    StopSignals stops_;
    std::ostream& out_;
    std::ostream& err_;
    std::function<void()> cancel_;
    int stoppedBy_ = 0;
    bool outputClosed_ = false;
};

}  // namespace kavrin::cli
