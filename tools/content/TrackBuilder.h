// Builds a level's track with the game's own line builder: a headless launch in authoring mode
// on the level, taps injected at the frames of the song's tap beats at 60 frames a second (the
// start on the song's first beat, when the song starts), E at the end piece's beat, a check that
// the built track keeps clear of itself, and the save of authoring mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace content {

struct TrackOrder {
    std::string assetRoot;          ///< with the level's catalogue, song and the piece templates
    std::string dataDir;            ///< where the launch keeps its progress database
    int group = 1, id = 1;
    /// Frames after the start tap's of every later tap, and last of the end piece (E).
    std::vector<int> frames;
    std::string mapFile;            ///< where the track is saved
};

class TrackBuilder {
public:
    static constexpr int kFps = 60;

    /// The frames of a TrackOrder for taps on these beats and the end piece on endBeat, beat
    /// times in seconds from the song's start.
    static std::vector<int> framesFor(const std::vector<double>& beatTimes, const std::vector<int>& tapBeats,
                                      int endBeat);
    /// Builds and saves the track, on a fresh launch of its own. Returns why not: the level
    /// missing, a line string that does not match the taps, a track that comes too close to
    /// itself (nothing is saved then), or the save refused.
    static std::optional<std::string> build(const TrackOrder& order);
};

}  // namespace content
