// One launch of the game at a time on a data directory. The progress store's writes read a value,
// change it and write it back (a prize added to the diamond balance), so two launches on one
// store would lose each other's writes; the second launch is told and refused instead. The lock
// lives as long as this object and is dropped by the kernel on any exit.
#pragma once

#include <optional>
#include <string>

#include "engine/store/FileLock.h"

class DataDirLock {
public:
    /// Takes dataDir for this launch. Returns why the launch must not go on: another launch
    /// holds it. A folder where no lock file can be made is no reason (the store says what it
    /// can and cannot keep there).
    std::optional<std::string> take(const std::string& dataDir);

private:
    engine::FileLock lock_;
};
