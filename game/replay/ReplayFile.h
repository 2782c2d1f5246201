// A replay file read whole, and checked against the content it would be played on: the one way
// `tapline sim --replay`, `tapline replay` and the kept replays are opened.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "game/replay/Replay.h"

namespace engine {
class Resources;
}

struct ReplayFile {
    /// The replay in `file`, or why not: "cannot read the replay FILE", "the replay FILE is
    /// damaged: line N: ...".
    static std::variant<Replay, std::string> read(const std::filesystem::path& file);
    /// read(), then refused when its level's map or catalogue entry, as `resources` find them
    /// now, is not what it was recorded on ("FILE: cannot play the replay: the map of level 1:3
    /// has changed since it was recorded").
    static std::variant<Replay, std::string> open(const std::filesystem::path& file, const engine::Resources& resources);
};
