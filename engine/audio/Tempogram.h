// How strongly a song repeats itself at each beat length, over the whole song and in windows
// of a few seconds: the autocorrelation of its onset strength, which the beat length and its
// changes are read from.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct OnsetAnalysis;

class Tempogram {
public:
    /// Beat lengths looked at: 40 to 240 beats a minute.
    static constexpr double kSlowestBpm = 40, kFastestBpm = 240;
    static constexpr double kWindowSeconds = 8, kStepSeconds = 2;

    /// Over the onset steps [first, last) of the analysis.
    Tempogram(const OnsetAnalysis& analysis, size_t first, size_t last);

    /// The onset strength with its slow swell taken away, in units of its spread over the
    /// music; entry 0 is the analysis's step `first`.
    const std::vector<float>& novelty() const { return novelty_; }
    double stepsPerMinute() const { return stepsPerMinute_; }
    size_t windows() const { return windowCount_; }
    /// The onset step at the middle of window w, counted from `first`.
    double windowMiddle(size_t w) const;
    /// The correlation, 0 to 1, at a lag of `lag` onset steps (between whole lags by
    /// interpolation): in window w, and averaged over every window of the song.
    double local(size_t w, double lag) const;
    double overall(double lag) const;
    /// The correlation, at most 1, of the whole song's novelty with itself `lag` steps later, at
    /// any lag however short or long: the strongest within two percent of it, so that a length
    /// between whole steps, or one that wavers a little, still shows.
    double wholeSong(double lag) const;
    /// The whole lag in [lo, hi] at which the whole song's novelty repeats most strongly: over
    /// a few seconds, its bar or a few bars.
    double strongestRepeat(double lo, double hi) const;
    double shortestLag() const { return static_cast<double>(minLag_); }
    double longestLag() const { return static_cast<double>(maxLag_); }

private:
    static double at(const std::vector<float>& row, size_t minLag, double lag);
    /// The sum of the novelty's products, about its mean, with itself `lag` steps later.
    double repeatSum(size_t lag) const;

    std::vector<float> novelty_;
    double noveltyMean_ = 0, noveltyEnergy_ = 0;   // about the mean, for repeatSum
    double stepsPerMinute_ = 0;
    size_t minLag_ = 0, maxLag_ = 0, windowSteps_ = 0, stepSteps_ = 0, windowCount_ = 0;
    std::vector<std::vector<float>> rows_;   // per window, lags minLag_ .. maxLag_ + 1
    std::vector<float> overall_;
};

}  // namespace engine
