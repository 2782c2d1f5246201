// Beat tracking of a sound file with aubio: the file is decoded with libsndfile, mixed to mono
// and fed to aubio's tempo tracker a hop of 256 samples at a time, so a beat's time is known to
// within a few milliseconds. A beat is taken each time the tracker's last beat moves on (its
// per-hop output flag misses some).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct BeatAnalysis {
    std::vector<double> beats;   ///< seconds from the start of the file, increasing
    double bpm = 0;              ///< the tracker's tempo estimate at the end of the file
    double confidence = 0;       ///< the tracker's confidence in it at the end (0 to about 1)
    double seconds = 0;          ///< the file's length
    double peak = 0;             ///< the largest absolute sample of the mono mix (full scale 1)
    /// The mono mix's loudness (root mean square) in steps of envelopeStep seconds (about a
    /// millisecond): where the music is, and where each beat's sound begins.
    std::vector<float> envelope;
    double envelopeStep = 0;
};

class BeatTracker {
public:
    static constexpr unsigned kHop = 256;
    static constexpr unsigned kWindow = 1024;

    /// Called now and then with the share of the file analysed so far (0 to 1).
    using Progress = std::function<void(double share)>;

    /// Analyses the whole file; nothing, with error set, when it will not decode or holds no
    /// samples.
    static std::optional<BeatAnalysis> analyse(const std::string& file, std::string& error,
                                               const Progress& progress = {});
};

}  // namespace engine
