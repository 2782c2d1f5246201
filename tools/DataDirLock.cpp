// The data directory's lock file, tapline.lock.
#include "tools/DataDirLock.h"

#include <filesystem>

// Locks tapline.lock inside dataDir through lock_ and turns the outcome into a message: Busy alone
// gives one, and every other outcome lets the launch go on.
std::optional<std::string> DataDirLock::take(const std::string& dataDir) {
    const std::string file = (std::filesystem::path(dataDir) / "tapline.lock").string();
    if (lock_.take(file, false) != engine::FileLock::Outcome::Busy) return std::nullopt;
    return "the data directory " + dataDir +
           " is in use by another copy of Tapline; close that one first, or give this one another --data-dir";
}
