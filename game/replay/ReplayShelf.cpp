// Keeping the player's replays: naming, the best run, the last runs.
#include "game/replay/ReplayShelf.h"

#include <algorithm>
#include <charconv>

#include "engine/store/AtomicFile.h"
#include "engine/base/Log.h"
#include "game/replay/ReplayFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".replay";

// A plain positive number of at most kDigits digits, so that the run after it still has one.
constexpr size_t kDigits = 9;

bool number(std::string_view text, int& out) {
    // Leading zeros are refused, so each number has one spelling and lastName() rebuilds the very
    // name that was scanned. Nine digits at most also keep the value within an int.
    if (text.empty() || text.size() > kDigits || text.front() < '1' || text.front() > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "G-ID-REST.replay": the level and REST ("best" or a run's number); false for any other name.
bool parseName(std::string_view name, int& group, int& id, std::string_view& rest) {
    // "1-23-best.replay" gives group 1, id 23 and rest "best". The rest is a view into the
    // caller's name and is valid only as long as that string; whether it is "best" or a number is
    // left to scan().
    if (!name.ends_with(kExtension)) return false;
    name.remove_suffix(kExtension.size());
    size_t first = name.find('-'), second = first == std::string_view::npos ? first : name.find('-', first + 1);
    if (second == std::string_view::npos) return false;
    rest = name.substr(second + 1);
    return number(name.substr(0, first), group) && number(name.substr(first + 1, second - first - 1), id) &&
           !rest.empty();
}

// Stars first, then the PERFECT percentage.
bool better(const Replay& a, const Replay& b) { return a.stars != b.stars ? a.stars > b.stars : a.percent > b.percent; }

}  // namespace

std::string ReplayShelf::bestName(int group, int id) {
    return std::to_string(group) + "-" + std::to_string(id) + "-best" + std::string(kExtension);
}

std::string ReplayShelf::lastName(int group, int id, int n) {
    return std::to_string(group) + "-" + std::to_string(id) + "-" + std::to_string(n) + std::string(kExtension);
}

void ReplayShelf::say(const fs::path& file, const std::string& why) {
    // insert reports whether the file name was new, so repeated scans do not fill the log with the
    // same file.
    if (said_.insert(file.filename().string()).second) log_->write(why + "; skipped");
}

ReplayShelf::Level ReplayShelf::scan(int group, int id) {
    Level level;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty walk, so a shelf whose
    // folder does not exist yet simply holds no runs.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".")) continue;
        int g = 0, i = 0, n = 0;
        std::string_view rest;
        bool known = entry.is_regular_file(ec) && parseName(name, g, i, rest) && (rest == "best" || number(rest, n));
        if (!known) {
            say(entry.path(), "the replays folder holds " + entry.path().string() +
                                  ", which is not named as a replay (G-ID-best.replay, G-ID-N.replay)");
        } else if (g == group && i == id) {
            if (rest == "best") level.best = true;
            else level.last.push_back(n);
        }
    }
    // Folder order is unspecified, and keep() relies on the highest number being last. Sorting
    // numbers, not names, puts 9 before 10.
    std::sort(level.last.begin(), level.last.end());
    return level;
}

std::optional<Replay> ReplayShelf::best(int group, int id) {
    // Looking first keeps a level that has no best run from being logged as an unreadable file.
    if (!scan(group, id).best) return std::nullopt;
    return readBest(group, id);
}

std::optional<Replay> ReplayShelf::readBest(int group, int id) {
    fs::path file = folder_ / bestName(group, id);
    auto replay = ReplayFile::read(file);
    if (auto* why = std::get_if<std::string>(&replay)) {
        say(file, *why);
        return std::nullopt;
    }
    Replay& run = std::get<Replay>(replay);
    // The name alone does not settle the level: a file copied or renamed to another level's name
    // is skipped here.
    if (run.group != group || run.id != id) {
        say(file, "the replay " + file.string() + " holds a run of level " + std::to_string(run.group) + ":" +
                      std::to_string(run.id));
        return std::nullopt;
    }
    // run refers into the local variant, so without the move all its frames would be copied.
    return std::move(run);
}

std::vector<int> ReplayShelf::lastRuns(int group, int id) { return scan(group, id).last; }

ReplayShelf::Kept ReplayShelf::keep(const Replay& run) {
    const std::string text = run.write();
    Kept kept;
    Level level = scan(run.group, run.id);
    if (level.best) kept.best = readBest(run.group, run.id);
    std::vector<int>& last = level.last;
    // One past the highest number, not the count: with runs 3 and 7 on disk the new one is 8.
    int n = last.empty() ? 1 : last.back() + 1;
    std::string error;
    // The new run is written before old ones are removed, so a failed write costs no kept run.
    if (!engine::writeFileAtomic((folder_ / lastName(run.group, run.id, n)).string(), text, false, error)) {
        kept.error = error;
        return kept;
    }
    last.push_back(n);
    std::error_code ec;
    // With 11 runs, i = 0 passes (10 < 11) and i = 1 stops, so just the oldest goes. Adding on the
    // left avoids an unsigned wrap when there are fewer than kLastRuns. A failed removal is
    // ignored; the next keep() for the level tries again.
    for (size_t i = 0; i + kLastRuns < last.size(); ++i) fs::remove(folder_ / lastName(run.group, run.id, last[i]), ec);
    // A tie returns here, leaving the earlier best in place. With no readable best, the run goes
    // on to be written as the best.
    if (kept.best && !better(run, *kept.best)) return kept;
    if (!engine::writeFileAtomic((folder_ / bestName(run.group, run.id)).string(), text, false, error)) {
        kept.error = error;
        return kept;
    }
    // Cleared because this run is now the best itself; on the error return above, the previous
    // best stays in the result.
    kept.best.reset();
    return kept;
}
