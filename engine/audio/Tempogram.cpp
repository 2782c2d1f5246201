// The novelty curve and the windowed autocorrelation, each window normalised by its own energy
// so that quiet passages count as much as loud ones.
#include "engine/audio/Tempogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/OnsetAnalyser.h"

namespace engine {
namespace {

// Bass onsets count again on top of the whole spectrum's: kick drums and bass notes mark the beat.
constexpr double kBassWeight = 1.0;
// Seconds either side over which the swell of the onset strength is taken away.
constexpr double kSwellSeconds = 0.15;

}  // namespace

// The constructor does all the heavy work: it turns two onset curves into one novelty curve, then
// fills a row of correlations per window and their average. local() and overall() only read those
// tables, while wholeSong() and strongestRepeat() go back to the novelty itself and so take lags
// outside the tables' range. The requested range is clipped to the analysis, and an empty one
// leaves no windows.
Tempogram::Tempogram(const OnsetAnalysis& analysis, size_t first, size_t last) {
    last = std::min(last, analysis.onsets.size());
    first = std::min(first, last);
    const size_t n = last - first;
    stepsPerMinute_ = 60.0 / analysis.onsetStep;
    // Each band's strength with its swell taken away and in units of its own spread, so that
    // the bass counts by its rhythm however quiet it is.
    auto curve = [&](const std::vector<float>& strength) {
        // Running sums give the mean of any stretch by one subtraction, however wide the swell
        // window is.
        std::vector<double> sums(n + 1, 0.0), out(n, 0.0);
        for (size_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + strength[first + i];
        const size_t half = static_cast<size_t>(std::lround(kSwellSeconds / analysis.onsetStep));
        double square = 0;
        for (size_t i = 0; i < n; ++i) {
            // With steps of 0.01 s, half is 15 and the mean covers 31 steps; near either end it
            // covers only those that exist.
            const size_t lo = i > half ? i - half : 0, hi = std::min(n, i + half + 1);
            out[i] = std::max(0.0, strength[first + i] - (sums[hi] - sums[lo]) / static_cast<double>(hi - lo));
            square += out[i] * out[i];
        }
        const double spread = n > 0 ? std::sqrt(square / static_cast<double>(n)) : 0;
        // A band with no onsets has no spread and stays all zero instead of being divided by zero.
        if (spread > 0)
            for (double& v : out) v /= spread;
        return out;
    };
    const std::vector<double> all = curve(analysis.onsets), bass = curve(analysis.bassOnsets);
    novelty_.assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) novelty_[i] = static_cast<float>((all[i] + kBassWeight * bass[i]) / (1 + kBassWeight));
    for (float v : novelty_) noveltyMean_ += v;
    if (n > 0) noveltyMean_ /= static_cast<double>(n);
    for (float v : novelty_) noveltyEnergy_ += (v - noveltyMean_) * (v - noveltyMean_);

    minLag_ = static_cast<size_t>(std::floor(stepsPerMinute_ / kFastestBpm));
    maxLag_ = static_cast<size_t>(std::ceil(stepsPerMinute_ / kSlowestBpm));
    windowSteps_ = static_cast<size_t>(std::lround(kWindowSeconds / analysis.onsetStep));
    stepSteps_ = static_cast<size_t>(std::lround(kStepSeconds / analysis.onsetStep));
    // A full window needs its own steps plus the longest lag read from it. At 0.01 s a step the
    // lags run from 25 to 150 and the span is 800 + 150 + 1 = 951, so 3000 steps give 2049 / 200 +
    // 1 = 11 windows. Music shorter than a span gets one shortened window, or none if it barely
    // covers the longest lag.
    const size_t span = windowSteps_ + maxLag_ + 1;
    windowCount_ = n > span ? (n - span) / stepSteps_ + 1 : (n > maxLag_ + 2 ? 1 : 0);
    const size_t lags = maxLag_ + 2 - minLag_;
    overall_.assign(lags, 0.0f);
    rows_.assign(windowCount_, std::vector<float>(lags, 0.0f));
    for (size_t w = 0; w < windowCount_; ++w) {
        const size_t start = w * stepSteps_;
        // Leaves room for x[i + lag] below, which reads up to maxLag_ + 1 steps past the window's
        // end.
        const size_t length = std::min(windowSteps_, n - maxLag_ - 1 - start);
        const float* x = novelty_.data() + start;
        double energy = 0;
        for (size_t i = 0; i < length; ++i) energy += static_cast<double>(x[i]) * x[i];
        // A silent window keeps its row of zeros but still counts in the average, pulling overall_
        // down.
        if (energy <= 0) continue;
        // One lag beyond maxLag_ is filled so that at() has a right-hand neighbour when
        // interpolating there.
        for (size_t lag = minLag_; lag <= maxLag_ + 1; ++lag) {
            double sum = 0;
            for (size_t i = 0; i < length; ++i) sum += static_cast<double>(x[i]) * x[i + lag];
            rows_[w][lag - minLag_] = static_cast<float>(sum / energy);
        }
        for (size_t k = 0; k < lags; ++k) overall_[k] += rows_[w][k] / static_cast<float>(windowCount_);
    }
}

double Tempogram::wholeSong(double lag) const {
    const size_t n = novelty_.size();
    if (noveltyEnergy_ <= 0) return 0;
    // A lag of 60 tries 58 to 62. Lag 0 is kept out because everything matches itself there.
    const size_t lo = static_cast<size_t>(std::max(1.0, std::floor(0.98 * lag)));
    const size_t hi = static_cast<size_t>(std::max(0.0, std::ceil(1.02 * lag)));
    // Starting from 0 means that a lag with only negative correlation reads as no repeat.
    double best = 0;
    for (size_t l = lo; l <= hi && l < n; ++l) best = std::max(best, repeatSum(l) / noveltyEnergy_);
    return best;
}

// Compares raw sums, since dividing all by the same energy would not change the order. Equal sums
// keep the shorter lag, and 0 comes back when no whole lag fits the range.
double Tempogram::strongestRepeat(double lo, double hi) const {
    const size_t n = novelty_.size();
    size_t best = 0;
    double bestSum = -std::numeric_limits<double>::infinity();
    for (size_t l = static_cast<size_t>(std::max(1.0, lo)); l <= static_cast<size_t>(std::max(0.0, hi)) && l < n; ++l) {
        const double sum = repeatSum(l);
        if (sum > bestSum) bestSum = sum, best = l;
    }
    return static_cast<double>(best);
}

double Tempogram::repeatSum(size_t lag) const {
    double sum = 0;
    // The sum is not scaled for having fewer products at longer lags, so those lean towards
    // smaller values.
    for (size_t i = 0; i + lag < novelty_.size(); ++i) sum += (novelty_[i] - noveltyMean_) * (novelty_[i + lag] - noveltyMean_);
    return sum;
}

double Tempogram::windowMiddle(size_t w) const {
    return static_cast<double>(w * stepSteps_) + static_cast<double>(windowSteps_) / 2;
}

double Tempogram::at(const std::vector<float>& row, size_t minLag, double lag) {
    const double k = lag - static_cast<double>(minLag);
    if (row.empty() || k < 0 || k > static_cast<double>(row.size() - 1)) return 0;
    // Stopping at the last but one entry keeps row[i + 1] valid: at the very last lag f becomes 1.
    // With minLag 25, a lag of 30.25 gives k = 5.25, so three quarters of row[5] and one quarter
    // of row[6].
    const size_t i = std::min(static_cast<size_t>(k), row.size() - 2);
    const double f = k - static_cast<double>(i);
    return row[i] * (1 - f) + row[i + 1] * f;
}

double Tempogram::local(size_t w, double lag) const { return w < rows_.size() ? at(rows_[w], minLag_, lag) : 0; }

double Tempogram::overall(double lag) const { return at(overall_, minLag_, lag); }

}  // namespace engine
