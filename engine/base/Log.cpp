// The game's log.
#include "engine/base/Log.h"

#include <iostream>

namespace engine {

// Keeps all lines in one list: write() may echo a line before passing it to note(), and takeNew()
// moves an index to the list's end.
void Log::write(const std::string& line) {
    if (echo_) std::cerr << line << '\n';
    note(line);
}

void Log::note(const std::string& line) {
    lines_.push_back(line);
    if (lines_.size() > 2 * kKeep) {
        size_t drop = lines_.size() - kKeep;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
        // The index moves back with the erased lines, or to the oldest kept line if some were
        // dropped untaken.
        taken_ = taken_ > drop ? taken_ - drop : 0;
    }
}

std::vector<std::string> Log::takeNew() {
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

}  // namespace engine
