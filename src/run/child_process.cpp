#include "run/child_process.h"

#include "model/platform.h"

#include <QProcess>

namespace kavrin {

void stopWithParent(QProcess& process) {
#if defined(Q_OS_UNIX)  // Qt runs a function in the child between fork and exec on Unix only
    const long parent = processId();
    process.setChildProcessModifier([parent] { stopWhenParentEnds(parent); });
#else
    (void)process;
#endif
}

}  // namespace kavrin
