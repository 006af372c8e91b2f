#include "run/child_process.h"

#include <QProcess>

#if defined(__linux__)
#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>
#endif

namespace kavrin {

void stopWithParent(QProcess& process) {
#if defined(__linux__)
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        // Runs in the child between fork and exec: only async-signal-safe calls.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have ended before the call took effect.
        if (getppid() != parent) _exit(1);
    });
#else
    (void)process;
#endif
}

}  // namespace kavrin
