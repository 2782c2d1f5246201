// Which pulse of a song is its beat. A song repeats at many lengths at once (its eighths, its
// beats, its bars, and in a triplet feel at two thirds or three halves of its beat); the
// choice is made on the evidence of the whole song, the peaks of its overall autocorrelation,
// each weighed by how likely a beat of that tempo is, by how weak the sounds half-way between
// its beats are, by whether it divides the song's bar evenly, by whether the song splits and
// groups that pulse in twos rather than in threes, and by whether aubio's own tracker settled
// on it.
#pragma once

#include <optional>
#include <vector>

namespace engine {

class Tempogram;

struct TempoCandidate {
    double lag = 0;     ///< onset steps a beat
    double bpm = 0;
    double evidence = 0;   ///< the song's autocorrelation at that lag
    double score = 0;      ///< the evidence weighed by the likelihood of the tempo and the tests above
};

struct MetricalLevel {
    TempoCandidate chosen;
    /// The pulses related to the chosen one by 1/3, 1/2, 2/3, 3/2, 2 or 3 that the song also
    /// repeats at, the strongest first.
    std::vector<TempoCandidate> related;

    /// The level of the tempogram's song, given the tempo of aubio's tracker (0 for none); with
    /// a tempo given, the pulse nearest it.
    static std::optional<MetricalLevel> choose(const Tempogram& tempogram, double trackerBpm,
                                               std::optional<double> bpm = std::nullopt);
};

}  // namespace engine
