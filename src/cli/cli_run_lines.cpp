/*
 * Ties the runs' progress lines to their cancellation: a stop signal or a failed write both end in
 * the cancel callback.
 */
#include "cli/cli_run_lines.h"

#include <ostream>
#include <utility>

namespace kavrin::cli {

RunLines::RunLines(std::ostream& out, std::ostream& err, std::function<void()> cancel)
    : out_(out), err_(err), cancel_(std::move(cancel)) {
    QObject::connect(&stops_, &StopSignals::stopRequested, [this](int signal) {
        // Later signals cancel again but do not replace the first, which endIfStopped passes on.
        if (stoppedBy_ == 0) stoppedBy_ = signal;
        cancel_();
    });
}

void RunLines::say(const std::string& line) {
    if (outputClosed_) return;
    // endl flushes, so a closed reader can show up at this line.
    out_ << line << std::endl;
    if (out_) return;
    outputClosed_ = true;
    err_ << "kavrin-cli: the standard output cannot be written any more (was its reader "
            "closed?): the runs are stopped\n";
    cancel_();
}

void RunLines::endIfStopped() const {
    if (stoppedBy_ != 0) StopSignals::endAs(stoppedBy_);
}

}  // namespace kavrin::cli
