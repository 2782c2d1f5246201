// Moves a set of files, made beforehand in a staging directory on the same file system, into
// the user's asset overlay as one change: each file arrives by rename(2) (so it is whole or
// absent), and when any move fails, or the process dies half-way, every file already moved is
// put back as it was (after a crash, by the next recover()).
#pragma once

#include <string>
#include <vector>

namespace autotrack {

class OverlayCommit {
public:
    /// `stagedRoot` and `overlayRoot` hold the same relative paths.
    OverlayCommit(std::string stagedRoot, std::string overlayRoot)
        : staged_(std::move(stagedRoot)), overlay_(std::move(overlayRoot)) {}

    /// A staged file (relative path) to move in.
    void add(const std::string& relative) { files_.push_back(relative); }
    /// A file of the overlay to remove once everything has moved in (a song of another format
    /// that would shadow the new one).
    void removeAfter(const std::string& relative) { stale_.push_back(relative); }

    /// All or nothing: false, with error set and the overlay as it was, when a move fails.
    bool commit(std::string& error);

    /// Undoes a change to the overlay that a crash cut short, if there is one: every file it
    /// had moved in is put back as it was.
    static void recover(const std::string& overlayRoot);

private:
    std::string staged_, overlay_;
    std::vector<std::string> files_, stale_;
};

}  // namespace autotrack
