// Moves a set of files, made beforehand in a staging directory on the same file system, into
// the user's asset overlay as one change: each file arrives by rename(2) (so it is whole or
// absent), files of the overlay that would shadow the new ones (a song of another format) go in
// the same change, and when any step fails, or the process dies half-way, every step already
// made is put back as it was (after a crash, by the next recover()). Changes and recoveries of
// one overlay take turns through its lock file.
//
// Paths never leave the overlay: a relative path with an empty, "." or ".." part, or one that
// passes through a symbolic link inside the overlay, is refused with the path named, before
// anything is touched; so is a journal that names one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class OverlayCommit {
public:
    /// `stagedRoot` and `overlayRoot` hold the same relative paths.
    OverlayCommit(std::string stagedRoot, std::string overlayRoot)
        : staged_(std::move(stagedRoot)), overlay_(std::move(overlayRoot)) {}

    /// A staged file (relative path) to move in.
    void add(const std::string& relative) { files_.push_back(relative); }
    /// A file of the overlay to remove in the same change (a song of another format that would
    /// shadow the new one); nothing when there is none.
    void remove(const std::string& relative) { stale_.push_back(relative); }

    /// All or nothing: false, with error set and the overlay as it was, when a step fails or a
    /// path would leave the overlay.
    bool commit(std::string& error);

    /// Called after each step that changes the overlay (tests stop the change there, as a crash
    /// would).
    std::function<void()> afterEachStep;

    /// Undoes a change to the overlay that a crash cut short, if there is one, and removes the
    /// old files a finished change had kept aside (`*.replaced`). False, with error naming the
    /// journal and the entry, when the journal names a path outside the overlay or is not one
    /// of ours: then nothing is touched.
    static bool recover(const std::string& overlayRoot, std::string& error);

    /// The lock that changes and recoveries of dataDir's overlay take turns with.
    static std::string lockFile(const std::string& dataDir);

    /// Why `relative` does not name a place inside `root` (see above), or nothing.
    static std::optional<std::string> outside(const std::string& root, const std::string& relative);

private:
    std::string staged_, overlay_;
    std::vector<std::string> files_, stale_;
};

/// The overlay of dataDir (<dataDir>/overlay), made whole before it is read: its lock taken
/// (waiting for a change in progress), a change cut short undone. Returns the overlay, or nothing
/// when there is none or it must not be read (a journal it cannot trust), with why in error.
std::optional<std::string> readyOverlay(const std::string& dataDir, std::string& error);

}  // namespace engine
