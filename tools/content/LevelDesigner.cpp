// The difficulty curve and the level's assembly from song, taps and track plan.
#include "tools/content/LevelDesigner.h"

#include <algorithm>
#include <cmath>

#include "tools/content/TrackPlanner.h"

namespace content {
namespace {

// Turns a level's place in the game into its content. Difficulty::of gives the target numbers, and
// LevelDesigner::design composes a song to them, converts the tap rate into gaps in beats, and
// lets chooseTapBeats propose taps for TrackPlanner to lay a track over, trying again when that
// fails. One random generator runs through all these steps, so adding, removing or reordering a
// draw changes everything after it for the same seed.
constexpr int kAttempts = 8;
constexpr int kWarmUpTaps = 6;

}  // namespace

Difficulty Difficulty::of(int group, int id) {
    const double u = (id - 1) / 19.0;          // 0 at a group's first level, 1 at its last
    const int g = group - 1;
    Difficulty d;
    // Rounding before the multiplication keeps the speed a multiple of 10. Group 1 runs from 500
    // to 560, and group 2 starts at that same 560.
    d.speed = 500 + 60 * g + 10 * static_cast<int>(std::lround(6 * u));
    d.tapsPerSecond = 0.55 + 0.2 * g + (0.65 + 0.06 * g) * u;
    if (group > 1) d.jumpShare = 0.08 + 0.02 * (g - 1) + 0.1 * u;
    else if (id >= 10) d.jumpShare = 0.08 + 0.07 * (id - 10) / 10.0;
    d.seconds = 40 + 50 * u + 7.5 * g;
    static const int kTypes[3] = {1, 2, 0};    // by id % 3: advert, diamonds, free
    // Id 3 gives index 0, an advert; id 4 diamonds; id 5 free.
    d.type = id <= 2 ? 0 : kTypes[id % 3];
    return d;
}

std::vector<int> LevelDesigner::chooseTapBeats(int firstBeat, int lastBeat, int minGap, double meanGap,
                                               ContentRandom& rng) {
    static const std::vector<int> kGaps{1, 2, 3, 4, 6, 8};
    std::vector<int> beats;
    for (int beat = firstBeat; beat <= lastBeat;) {
        beats.push_back(beat);
        // The size already counts the tap just added, so the wider gap applies after taps 1 to 5.
        int least = static_cast<int>(beats.size()) < kWarmUpTaps ? std::max(2, minGap) : minGap;
        std::vector<int> gaps;
        for (int gap : kGaps)
            if (gap >= least) gaps.push_back(gap);
        if (gaps.empty()) gaps.push_back(least);
        // The two allowed gaps around the mean, mixed so that the gaps average to it.
        int gap = gaps.front();
        // A mean of 2.5 lies between 2 and 3, so 3 is drawn with probability 0.5. A mean below the
        // smallest allowed gap keeps that gap, and one of 8 or more takes the largest.
        for (size_t i = 0; i + 1 < gaps.size(); ++i) {
            if (meanGap >= gaps[i + 1]) {
                gap = gaps[i + 1];
                continue;
            }
            if (meanGap > gaps[i]) gap = rng.chance((meanGap - gaps[i]) / (gaps[i + 1] - gaps[i])) ? gaps[i + 1] : gaps[i];
            break;
        }
        beat += gap;
    }
    return beats;
}

std::optional<LevelContent> LevelDesigner::design(int group, int id, uint32_t seed, const PieceGeometry& pieces,
                                                  NameMaker& names, std::string& error) {
    const std::string part = std::to_string(group) + "/" + std::to_string(id);
    ContentRandom rng = ContentRandom::forPart(seed, "level " + part);
    LevelContent level;
    level.group = group;
    level.id = id;
    level.difficulty = Difficulty::of(group, id);
    level.name = names.title(group, rng);
    level.singer = names.performer(rng);
    level.song = SongComposer::compose(group, level.difficulty.seconds, rng);
    level.song.midi.title = level.name;

    const auto& beats = level.song.beats;
    const double beatSeconds = beats[1] - beats[0];
    const double speed = level.difficulty.speed;
    // Spacing divided by the distance covered in a beat, rounded up. At speed 500 and 0.6 seconds
    // a beat, 300 units pass, so a spacing of 750 needs 3 beats. The small subtraction stops
    // rounding noise from turning an exact 2 into 3.
    const int minGap = static_cast<int>(std::ceil(TrackPlanner::minimumSpacing(pieces) / (speed * beatSeconds) - 1e-9));
    const double meanGap = 1.0 / (level.difficulty.tapsPerSecond * beatSeconds);
    level.endBeat = level.song.finalBeat;

    // The generator is not reset between attempts, so each one continues with fresh draws.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        level.tapBeats = chooseTapBeats(level.song.firstPlayBeat, level.endBeat - 2, std::max(1, minGap), meanGap, rng);
        PlanRequest request;
        for (int b : level.tapBeats) request.tapTimes.push_back(beats[static_cast<size_t>(b)]);
        request.endTime = beats[static_cast<size_t>(level.endBeat)];
        request.speed = speed;
        request.jumpShare = level.difficulty.jumpShare;
        request.seed = static_cast<uint32_t>(rng.between(0, 1 << 30));
        if (auto line = TrackPlanner::plan(request, pieces, error)) {
            level.line = *line;
            return level;
        }
    }
    error = "level " + part + ": " + error;
    return std::nullopt;
}

}  // namespace content
