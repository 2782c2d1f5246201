// A song's sound file made ready for its beats to be found: its onsets analysed, a file too
// quiet to follow refused, and the span where its music is; then the beat grid over that span.
// Everything that finds a song's beats from its sound starts here.
#pragma once

#include <optional>
#include <string>

#include "engine/audio/BeatGrid.h"
#include "engine/audio/OnsetAnalyser.h"

namespace engine {

struct SongAnalysis {
    OnsetAnalysis onsets;
    double musicStart = 0, musicEnd = 0;   ///< seconds: where the music is (BeatGrid::musicSpan)

    /// Analyses the whole file; nothing, with error set, when it will not decode, holds no
    /// samples, progress stopped it, or it is too quiet to follow.
    static std::optional<SongAnalysis> analyse(const std::string& file, std::string& error,
                                               const OnsetAnalyser::Progress& progress = {});

    /// The beats over the music's span; nothing when the song shows no pulse at all.
    std::optional<BeatGrid> findBeats(const BeatRequest& request = {}) const;
};

}  // namespace engine
