#include "run/stop_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace kavrin {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler only writes the signal's number into a pipe that the event loop watches: nothing
// else is safe inside a signal handler.
int wakeUp[2] = {-1, -1};
struct sigaction before[4];

void whenStopped(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &number, 1);
    errno = saved;
}

// A handler that does nothing: the write that raised SIGPIPE fails with EPIPE instead. Unlike
// SIG_IGN, a handler is not passed on to the programs the process starts.
void whenPipeClosed(int) {}

void install(int signal, void (*handler)(int), struct sigaction* old) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, old);
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        while (::read(wakeUp[0], &number, 1) == 1)
            emit stopRequested(number);
    });
    for (size_t k = 0; k < std::size(kStopSignals); ++k)
        install(kStopSignals[k], whenStopped, &before[k]);
    install(SIGPIPE, whenPipeClosed, &before[3]);
}

StopSignals::~StopSignals() {
    if (!notifier_) return;
    for (size_t k = 0; k < std::size(kStopSignals); ++k)
        ::sigaction(kStopSignals[k], &before[k], nullptr);
    ::sigaction(SIGPIPE, &before[3], nullptr);
    delete notifier_;
    ::close(wakeUp[0]);
    ::close(wakeUp[1]);
    wakeUp[0] = wakeUp[1] = -1;
}

void StopSignals::endAs(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);  // when the signal is blocked
}

}  // namespace kavrin
