// What a program that starts OpenSees must see to: that OpenSees does not outlive it. Platform
// specific, and only here: on Linux the kernel stops the child when its parent ends, however the
// parent ends (SIGTERM from a scheduler, SIGHUP, a crash, SIGKILL); elsewhere nothing is done.
#pragma once

class QProcess;

namespace kavrin {

// Makes PROCESS, before it starts, receive SIGKILL when the program that starts it ends. A file
// descriptor KEEP_OPEN (not -1) that is closed on exec stays open in it (a lock the run is to
// hold as long as it lives). A process has one such preparation: this is the one place for it.
void stopWithParent(QProcess& process, int keepOpen = -1);

}  // namespace kavrin
