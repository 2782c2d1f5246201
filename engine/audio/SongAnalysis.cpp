// A song's onsets and music span, and its beats over that span; see SongAnalysis.h.
#include "engine/audio/SongAnalysis.h"

#include <tuple>

namespace engine {

std::optional<SongAnalysis> SongAnalysis::analyse(const std::string& file, std::string& error,
                                                  const OnsetAnalyser::Progress& progress) {
    auto onsets = OnsetAnalyser::analyse(file, error, progress);
    if (!onsets) return std::nullopt;
    // Tested before the span is sought, so a silent file is refused with a message of its own.
    if (onsets->peak < BeatGrid::kQuietestPeak) {
        error = file + " is too quiet (or silent) to find its beats";
        return std::nullopt;
    }
    SongAnalysis song{std::move(*onsets)};
    std::tie(song.musicStart, song.musicEnd) = BeatGrid::musicSpan(song.onsets);
    return song;
}

// Works from the stored onsets and span, so a song can be asked again with a different request
// without its file being decoded a second time.
std::optional<BeatGrid> SongAnalysis::findBeats(const BeatRequest& request) const {
    return BeatGrid::find(onsets, musicStart, musicEnd, request);
}

}  // namespace engine
