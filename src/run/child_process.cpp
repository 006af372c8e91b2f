#include "run/child_process.h"

#include <QProcess>

#if defined(__linux__)
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace kavrin {

void stopWithParent(QProcess& process, int keepOpen) {
#if defined(__linux__)
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent, keepOpen] {
        // Runs in the child between fork and exec: only async-signal-safe calls.
        if (keepOpen >= 0) fcntl(keepOpen, F_SETFD, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have ended before the call took effect.
        if (getppid() != parent) _exit(1);
    });
#else
    (void)process;
    (void)keepOpen;
#endif
}

}  // namespace kavrin
