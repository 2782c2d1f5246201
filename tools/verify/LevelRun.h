// One level played to its end by the built-in player, in a fresh headless launch: the run path
// of `tapline sim --play GROUP:ID` with `autoplay on`, at a given frame rate.
#pragma once

#include <string>

struct RunOutcome {
    bool won = false;           ///< reached the end piece
    int notes = 0;              ///< tap nodes of the placed map
    int stars = 0;              ///< stars of the run, 0 to 3
    int perfectPercent = 0;     ///< PERFECT taps per hundred nodes, as the results count it
    int frames = 0;             ///< frames the run took from Ready to its end
    std::string error;          ///< why the level could not be run at all; empty when it ran
};

class LevelRun {
public:
    /// Frames a run may take before it counts as never ending: 40 minutes of play, room for the
    /// longest song autotrack takes.
    static constexpr int kMaxSeconds = 40 * 60;

    static RunOutcome play(const std::string& assetRoot, const std::string& dataDir, int group, int id, int fps);
};
