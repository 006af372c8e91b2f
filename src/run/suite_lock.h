// The lock a suite folder is held with while a suite writes it or runs in it, so that a second
// suite in the same folder is refused instead of rewriting the folders of runs that go on. POSIX
// (flock): the lock ends with the process that holds it, however it ends (and its runs with it,
// run/child_process.h).
#pragma once

#include <string>

namespace kavrin {

class SuiteLock {
public:
    // Locks the folder FOLDER (made when missing) of a suite or of an IDA, KIND ("suite",
    // "IDA"), through its file suite.lock. Throws CommandError when another holds it ("another
    // IDA runs in FOLDER (process 123): ..."), FileError when the folder or the file cannot be
    // made.
    explicit SuiteLock(const std::string& folder, const std::string& kind = "suite");
    ~SuiteLock();
    SuiteLock(const SuiteLock&) = delete;
    SuiteLock& operator=(const SuiteLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace kavrin
