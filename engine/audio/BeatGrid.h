// A song's beats, found from its onsets: the metrical level chosen on the evidence of the whole
// song, a beat path that bends where its tempo changes or drifts, each beat settled where its
// sound begins, and how well all that fits, with the reasons when it fits badly.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/MetricalLevel.h"

namespace engine {

struct OnsetAnalysis;

/// What the player asked for: the song's tempo (the pulse nearest it becomes the beat, held
/// steady), and a shift of every beat, in milliseconds, later for positive values.
struct BeatRequest {
    std::optional<double> bpm;
    double phaseMs = 0;
};

/// Why a song's beats may be wrong.
struct BeatDoubt {
    enum class Kind {
        FewOnSounds,      ///< few beats fall where a sound begins
        RivalPulse,       ///< a faster pulse fits about as well as the one taken
        TrackerDiffers,   ///< aubio's own tempo tracker follows another tempo
        TempoMoves,       ///< the beats found change their tempo
    };
    Kind kind;
    std::string reason;   ///< in words, with the figures
    /// RivalPulse: that pulse's tempo in BPM; TrackerDiffers: the tracker's tempo in BPM;
    /// TempoMoves: the median tempo in BPM; otherwise 0.
    double figure = 0;
};

struct BeatGrid {
    /// Below this peak (about -60 dB of full scale) a file holds nothing to follow.
    static constexpr double kQuietestPeak = 0.001;

    std::vector<double> beats;     ///< seconds from the start of the song, increasing
    double bpm = 0;                ///< from the median gap between beats
    double slowestBpm = 0, fastestBpm = 0;   ///< the tempo's range over most of the song
    /// 0 to 1: the share of beats on which a sound begins, less where the off-beats are as
    /// strong as the beats, another pulse fits as well or aubio's tracker follows another tempo.
    double confidence = 0;
    std::vector<BeatDoubt> doubts;            ///< why the beats may be wrong
    std::vector<TempoCandidate> alternatives; ///< other pulses the song repeats at
    double score = 0, evidence = 0;           ///< the chosen pulse's, to weigh the alternatives by

    /// Whether the tempo moves by more than a few percent over the song.
    bool tempoChanges() const { return fastestBpm > 1.04 * slowestBpm; }

    /// Where the music is: from the first to the last moment its loudness comes within 26 dB of
    /// its loudest (a reverb's tail or a silent lead-in is no place for a tap).
    static std::pair<double, double> musicSpan(const OnsetAnalysis& analysis);
    /// The beats over [musicStart, musicEnd]; nothing when the song shows no pulse at all.
    static std::optional<BeatGrid> find(const OnsetAnalysis& analysis, double musicStart, double musicEnd,
                                        const BeatRequest& request = {});
};

}  // namespace engine
