// Designs a level on a song of the player's own: which of its beats get taps for the chosen
// difficulty, and the line string whose turns keep the track clear of itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/content/PieceGeometry.h"

namespace autotrack {

struct UserDifficulty {
    std::string name;
    int speed = 600;            ///< units a second
    double tapsPerSecond = 1;   ///< wanted mean rate of taps
    double jumpShare = 0;       ///< share of taps that are jumps

    /// "easy", "normal" or "hard"; nothing for any other name.
    static std::optional<UserDifficulty> named(const std::string& name);
};

struct UserLevelPlan {
    std::vector<int> tapBeats;  ///< indices into the beats given, one per tap after the start
    int endBeat = 0;            ///< the beat of the end piece
    std::string line;           ///< '0' and one code a tap
};

class UserLevelDesigner {
public:
    /// Beats of a two-bar lead-in get no taps, and the song must give at least this much music.
    static constexpr int kLeadInBeats = 8;
    static constexpr double kShortestSeconds = 10;
    /// The longest song a track is built for: half an hour.
    static constexpr double kLongestSeconds = 30 * 60;

    /// The plan over `beats` (seconds from the song's start, the start tap's moment), or nothing
    /// with error set when the song is too short for a track or no clear track was found.
    static std::optional<UserLevelPlan> design(const std::vector<double>& beats, const UserDifficulty& difficulty,
                                               const content::PieceGeometry& pieces, std::string& error);
};

}  // namespace autotrack
