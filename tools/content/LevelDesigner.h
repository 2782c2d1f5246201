// Designs one level: its difficulty from its place in the game (speed, taps a second, jumps,
// length, how it is opened), its song, the beats its taps fall on and its line string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/NameMaker.h"
#include "tools/content/PieceGeometry.h"
#include "tools/content/SongComposer.h"

namespace content {

/// What a level's place (group 1-5, id 1-20) asks of it. Everything grows through a group, and
/// each group starts above the one before.
struct Difficulty {
    int speed = 500;          ///< units a second, a multiple of 10
    double tapsPerSecond = 1; ///< wanted mean rate of taps
    double jumpShare = 0;     ///< share of taps that are jumps; none before the middle of group 1
    double seconds = 40;      ///< wanted song length
    int type = 0;             ///< 0 free, 1 rewarded advert, 2 diamonds; levels 1 and 2 free

    static Difficulty of(int group, int id);
};

struct LevelContent {
    int group = 1, id = 1;
    std::string name, singer;
    Difficulty difficulty;
    std::string line;               ///< '0' and one code a tap
    ComposedSong song;
    std::vector<int> tapBeats;      ///< beat index of every tap after the start
    int endBeat = 0;                ///< the beat at which the end piece goes
};

class LevelDesigner {
public:
    /// The level, or nothing with error set when no clear track was found in a few attempts.
    static std::optional<LevelContent> design(int group, int id, uint32_t seed, const PieceGeometry& pieces,
                                              NameMaker& names, std::string& error);

    /// Beats for the taps, from firstBeat to lastBeat, at least minGap beats apart, spaced to
    /// average about meanGap beats; the first few taps come no closer than two beats.
    static std::vector<int> chooseTapBeats(int firstBeat, int lastBeat, int minGap, double meanGap,
                                           ContentRandom& rng);
};

}  // namespace content
