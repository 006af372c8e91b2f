// What a program that starts OpenSees must see to: that OpenSees does not outlive it. On Linux the
// kernel stops the child when its parent ends, however the parent ends (SIGTERM from a scheduler,
// SIGHUP, a crash, SIGKILL); elsewhere nothing is done (model/platform.h).
#pragma once

class QProcess;

namespace kavrin {

// Makes PROCESS, before it starts, receive SIGKILL when the program that starts it ends.
void stopWithParent(QProcess& process);

}  // namespace kavrin
