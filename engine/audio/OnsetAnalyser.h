// The evidence a song's beats are found from, read in one pass over a libsndfile decode that
// holds only a hop of samples at a time: where sounds begin (aubio's phase vocoder, a window of
// 1024 samples every 256, and the rise of each band's log magnitude from one window to the next,
// over the whole spectrum and over the bass alone), and the mono mix's loudness every
// millisecond, which places each sound's start to within a few milliseconds; and the beats of
// aubio's tempo tracker.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct OnsetAnalysis {
    /// Onset strength every onsetStep seconds: the summed rise of log magnitude over all bands
    /// (onsets) and over the bands below about 200 Hz (bassOnsets, kick drums and bass notes).
    /// Entry k describes the window that ends at sample (k + 1) * hop.
    std::vector<float> onsets;
    std::vector<float> bassOnsets;
    double onsetStep = 0;
    /// The beats aubio's own tempo tracker follows, seconds from the start, increasing: one
    /// more opinion on which pulse is the beat.
    std::vector<double> trackerBeats;
    double seconds = 0;          ///< the file's length
    double peak = 0;             ///< the largest absolute sample of the mono mix (full scale 1)
    /// The mono mix's loudness (root mean square) in steps of envelopeStep seconds (about a
    /// millisecond): where the music is, and where each beat's sound begins.
    std::vector<float> envelope;
    double envelopeStep = 0;
};

class OnsetAnalyser {
public:
    static constexpr unsigned kHop = 256;
    static constexpr unsigned kWindow = 1024;

    /// Called now and then with the share of the file analysed so far (0 to 1); false stops the
    /// analysis there.
    using Progress = std::function<bool(double share)>;

    /// Analyses the whole file; nothing, with error set, when it will not decode, holds no
    /// samples or progress stopped it.
    static std::optional<OnsetAnalysis> analyse(const std::string& file, std::string& error,
                                                const Progress& progress = {});
};

}  // namespace engine
