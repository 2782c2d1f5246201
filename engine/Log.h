// The game's log: every line is kept so that tests and the scenario runner can read it.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Log {
public:
    /// Appends one line. Also echoed to standard error when echo is on (the windowed game).
    void write(const std::string& line);
    /// Every line written so far, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    /// The lines written since the last call, and forgets them for the next call.
    std::vector<std::string> takeNew();
    void setEcho(bool on) { echo_ = on; }

private:
    std::vector<std::string> lines_;
    size_t taken_ = 0;
    bool echo_ = false;
};

}  // namespace engine
