// One recorded run: the level it was played on, the fingerprints of that level's map and catalogue
// entry when it was recorded, the audio offset it was played with, the stars and PERFECT
// percentage it ended with, and every frame from the run's Ready on: how long the frame lasted
// and the input it had. Playing the frames back through the
// same start reproduces the run exactly. The text format is in docs/replay-format.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/Input.h"

struct ReplayFrame {
    float frameTime = 0;
    engine::InputFrame input;
};

struct Replay {
    static constexpr int kVersion = 2;
    /// The longest run a file may hold: six hours of 1000 fps, far beyond any song.
    static constexpr size_t kMostFrames = 6 * 3600 * 1000;

    /// Seconds: a longer frame is a damaged file, not a stall.
    static constexpr float kLongestFrame = 10;

    int group = 0;
    int id = 0;
    uint64_t mapHash = 0;
    uint64_t catalogueHash = 0;
    int audioOffsetMs = 0;
    /// The run's stars (0 to 3) and PERFECT percentage (0 to 100) where the recording ends.
    int stars = 0;
    int percent = 0;
    std::vector<ReplayFrame> frames;

    std::string write() const;
    /// The replay in `text`, or why it is not one (damaged, cut short, another version).
    static std::variant<Replay, std::string> read(std::string_view text);
};
