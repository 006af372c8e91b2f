// The lock a suite folder is held with while a suite writes it or runs in it, so that a second
// suite in the same folder is refused instead of rewriting the folders of runs that go on. POSIX
// (flock): the lock ends with the last process that holds it, however it ends.
#pragma once

#include <string>

namespace kavrin {

class SuiteLock {
public:
    // Locks the suite folder FOLDER (made when missing) through its file suite.lock. Throws
    // CommandError when another suite holds it ("another suite runs in FOLDER (process 123):
    // ..."), FileError when the folder or the file cannot be made.
    explicit SuiteLock(const std::string& folder);
    ~SuiteLock();
    SuiteLock(const SuiteLock&) = delete;
    SuiteLock& operator=(const SuiteLock&) = delete;

    // The lock's file descriptor, closed on exec. A run that is to hold the lock as long as it
    // lives, even past this process, clears that flag in its child before the exec.
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace kavrin
