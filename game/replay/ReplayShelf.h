// The player's replays on disk, in one folder (<data-dir>/replays/): for each level its best run
// and its last kLastRuns runs, each in its own file (names in docs/replay-format.md):
//   G-ID-best.replay   the best run of level ID of group G: most stars, then highest PERFECT
//                      percentage; a later run as good as it does not replace it
//   G-ID-N.replay      the level's N-th kept run (1, 2, ... at most 9 digits); the kLastRuns
//                      highest N stay
// Files are written atomically. A file of the folder that is none of these (hidden files, the
// atomic writes' temporaries, are not looked at), or one that does not read as a replay when it
// is read, is named in the log once and skipped.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace engine {
class Log;
}

class ReplayShelf {
public:
    static constexpr size_t kLastRuns = 10;

    ReplayShelf(std::filesystem::path folder, engine::Log& log) : folder_(std::move(folder)), log_(&log) {}

    const std::filesystem::path& folder() const { return folder_; }

    struct Kept {
        std::optional<std::string> error;   ///< why the run could not be written
        std::optional<Replay> best;         ///< the level's best run now, when it is not this one
    };
    /// Keeps a finished run: as the newest of its level's last runs, dropping the oldest beyond
    /// kLastRuns, and as its best when it beats the best kept (or none reads).
    Kept keep(const Replay& run);
    /// The level's best run, when one is kept and reads.
    std::optional<Replay> best(int group, int id);
    /// The numbers of the level's last runs kept, oldest first.
    std::vector<int> lastRuns(int group, int id);

    static std::string bestName(int group, int id);
    static std::string lastName(int group, int id, int n);

private:
    /// What the folder holds for a level; names every file that belongs to no level (once).
    struct Level {
        bool best = false;
        std::vector<int> last;   // sorted
    };
    Level scan(int group, int id);
    /// The level's best run file, read; nothing (and named in the log) when it does not read.
    std::optional<Replay> readBest(int group, int id);
    /// Once a launch for each file.
    void say(const std::filesystem::path& file, const std::string& why);

    std::filesystem::path folder_;
    engine::Log* log_;
    std::set<std::string> said_;
};
