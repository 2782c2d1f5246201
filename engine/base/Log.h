// The game's log: recent lines are kept so that tests and the scenario runner can read them.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Log {
public:
    /// Appends one line. Also echoed to standard error when echo is on (the windowed game).
    void write(const std::string& line);
    /// Appends one diagnostic line (a progress count, a speed): kept like the others, never
    /// echoed, so that the window's standard error carries only what a user should read.
    void note(const std::string& line);
    /// The lines written so far, oldest first: all of them, up to the newest kKeep once the log
    /// has grown past twice that (the authoring mode writes a line every frame, and a long
    /// session must not grow without end).
    const std::vector<std::string>& lines() const { return lines_; }
    static constexpr size_t kKeep = 50000;
    /// The lines written since the last call, and forgets them for the next call.
    std::vector<std::string> takeNew();
    void setEcho(bool on) { echo_ = on; }

private:
    std::vector<std::string> lines_;
    size_t taken_ = 0;
    bool echo_ = false;
};

}  // namespace engine
