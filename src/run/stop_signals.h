// Stopping what a command started when the command itself is stopped. POSIX only: the signals a
// scheduler, `timeout` or a closed terminal send (SIGTERM, SIGHUP, SIGINT) to the process alone,
// and the SIGPIPE of an output pipe closed by its reader (kavrin-cli suite ... | head -1), would
// end the process at once and leave its OpenSees runs going on without it.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kavrin {

// While it lives, SIGTERM, SIGHUP and SIGINT reach the event loop as stopRequested() instead of
// ending the process, and SIGPIPE only fails the write it interrupts (which the writer reports).
// The handlers are the process's own and go with it into no child (a program started keeps the
// signals' default handling). One at a time.
class StopSignals : public QObject {
    Q_OBJECT

public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;  // the signals are handled as before again

    // Ends the process as SIGNAL would have without the handler (its status tells the signal).
    [[noreturn]] static void endAs(int signal);

signals:
    void stopRequested(int signal);

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kavrin
