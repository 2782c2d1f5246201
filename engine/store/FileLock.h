// An exclusive lock on a lock file (flock(2)), held from a successful take until this object goes.
// The kernel drops it however the process ends, crash and kill included, so a lock is never left
// stale. Locks of two FileLocks on one file exclude each other even within one process; a child
// forked while the lock is held shares it.
#pragma once

#include <string>

namespace engine {

class FileLock {
public:
    enum class Outcome {
        Taken,     ///< this object holds the lock
        Busy,      ///< another holder has it (only when not waiting)
        Unusable,  ///< the lock file cannot be made or opened (a read-only or missing folder)
    };

    /// Takes the lock on `file`, creating the file and its folder if need be. With wait, blocks
    /// until the lock is free.
    Outcome take(const std::string& file, bool wait);
    /// Why the last take was Unusable.
    const std::string& error() const { return error_; }

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace engine
