// Runs a piece of work as a fresh launch of the game, in a child process of its own. The game
// keeps its run state in statics (flags, counters, lists), as a launch does, so several runs
// of the game in one process would start from what the last one left; a child forked from a
// process that has not run the game starts from the state a launch starts from.
#pragma once

#include <functional>
#include <optional>
#include <string>

class FreshLaunch {
public:
    /// Hands the child's answer to the parent and ends the child at once: the end of the process
    /// frees the game's scene faster than taking it apart object by object.
    using Reply = std::function<void(const std::string& answer)>;

    /// Runs work in a child process and returns the answer it replied, or nothing with error
    /// set when the child could not be started or ended without replying (a crash names its
    /// signal).
    static std::optional<std::string> run(const std::function<void(const Reply&)>& work, std::string& error);
};
