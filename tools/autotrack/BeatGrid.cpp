// Fitting the grid: a least-squares line through the tracker's beats, numbered by counting the
// beat lengths between neighbours, with beats far off the line left out; then a small search for
// the phase and tempo whose beats fall where the loudness rises most.
#include "tools/autotrack/BeatGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/BeatTracker.h"

namespace autotrack {
namespace {

// The tracker needs a few beats to lock on: its first ones are left out of the fit.
constexpr size_t kLockBeats = 8;
constexpr size_t kFewestBeats = 8;
constexpr double kOffGrid = 0.15;         // share of a beat beyond which a tracked beat is off the grid
constexpr double kPhaseReach = 0.04;      // seconds the refinement may move the grid
constexpr double kTempoReach = 0.002;     // share of the tempo it may change it by
constexpr int kTempoSteps = 20;

struct Numbered {
    double time;
    double index;
};

// Least squares time = anchor + index * period over the beats kept; false with fewer than two.
bool fitLine(const std::vector<Numbered>& beats, const std::vector<bool>& keep, double& anchor, double& period) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < beats.size(); ++i) {
        if (!keep[i]) continue;
        n += 1;
        sx += beats[i].index;
        sy += beats[i].time;
        sxx += beats[i].index * beats[i].index;
        sxy += beats[i].index * beats[i].time;
    }
    double d = n * sxx - sx * sx;
    if (n < 2 || d <= 0) return false;
    period = (n * sxy - sx * sy) / d;
    anchor = (sy - period * sx) / n;
    return period > 0;
}

// How sharply the loudness rises at every envelope step, smoothed over a few milliseconds so
// that a low note's own waves do not count as rises.
std::vector<float> loudnessRise(const std::vector<float>& envelope) {
    constexpr size_t kHalf = 2;
    std::vector<float> smooth(envelope.size(), 0.0f), rise(envelope.size(), 0.0f);
    for (size_t k = kHalf; k + kHalf < envelope.size(); ++k) {
        float sum = 0;
        for (size_t j = k - kHalf; j <= k + kHalf; ++j) sum += envelope[j];
        smooth[k] = sum / (2 * kHalf + 1);
    }
    for (size_t k = 1; k + 1 < smooth.size(); ++k) rise[k] = std::max(0.0f, smooth[k + 1] - smooth[k - 1]);
    return rise;
}

}  // namespace

std::vector<double> BeatGrid::beats(double from, double to) const {
    std::vector<double> out;
    for (double k = std::ceil((from - anchor) / period - 1e-9);; k += 1) {
        double t = anchor + k * period;
        if (t > to + 1e-9) break;
        out.push_back(t);
    }
    return out;
}

std::pair<double, double> BeatGrid::musicSpan(const engine::BeatAnalysis& analysis) {
    const auto& e = analysis.envelope;
    if (e.empty()) return {0, 0};
    const float threshold = *std::max_element(e.begin(), e.end()) * 0.05f;
    size_t first = 0, last = e.size() - 1;
    while (first < last && e[first] < threshold) ++first;
    while (last > first && e[last] < threshold) --last;
    return {static_cast<double>(first) * analysis.envelopeStep, static_cast<double>(last + 1) * analysis.envelopeStep};
}

std::optional<BeatGrid> BeatGrid::fit(const engine::BeatAnalysis& analysis, double musicStart, double musicEnd) {
    std::vector<double> tracked;
    for (double t : analysis.beats)
        if (t >= musicStart && t <= musicEnd) tracked.push_back(t);
    if (tracked.size() < kLockBeats + kFewestBeats) return std::nullopt;
    tracked.erase(tracked.begin(), tracked.begin() + kLockBeats);

    std::vector<double> gaps;
    for (size_t i = 1; i < tracked.size(); ++i) gaps.push_back(tracked[i] - tracked[i - 1]);
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
    const double typical = gaps[gaps.size() / 2];
    if (typical <= 0) return std::nullopt;

    // Numbered by neighbours, not from the first beat: the tracker's tempo is off by up to a
    // percent, which over a song would add up to a whole beat.
    std::vector<Numbered> beats{{tracked[0], 0}};
    for (size_t i = 1; i < tracked.size(); ++i)
        beats.push_back({tracked[i], beats.back().index + std::max(1.0, std::round((tracked[i] - tracked[i - 1]) / typical))});

    std::vector<bool> keep(beats.size(), true);
    double anchor = 0, period = typical;
    for (int round = 0; round < 3; ++round) {
        if (!fitLine(beats, keep, anchor, period)) return std::nullopt;
        for (size_t i = 0; i < beats.size(); ++i)
            keep[i] = std::fabs(beats[i].time - (anchor + beats[i].index * period)) < kOffGrid * period;
    }
    if (!fitLine(beats, keep, anchor, period)) return std::nullopt;

    BeatGrid grid;
    grid.period = period;
    grid.agreement = static_cast<double>(std::count(keep.begin(), keep.end(), true)) / static_cast<double>(keep.size());
    // The anchor in the middle of the music, so that a small error of tempo moves both ends alike.
    grid.anchor = anchor + std::round(((musicStart + musicEnd) / 2 - anchor) / period) * period;

    if (analysis.envelopeStep <= 0 || analysis.envelope.empty()) return grid;
    const std::vector<float> rise = loudnessRise(analysis.envelope);
    const double step = analysis.envelopeStep;
    auto score = [&](const BeatGrid& g) {
        double sum = 0;
        for (double t : g.beats(musicStart, musicEnd)) {
            auto k = static_cast<size_t>(std::lround(t / step));
            if (k < rise.size()) sum += rise[k];
        }
        return sum;
    };
    // The tracker may lock onto the off-beats: the half-beat shift is searched as well.
    BeatGrid best = grid;
    double bestScore = -1;
    const int phaseSteps = static_cast<int>(std::lround(kPhaseReach / step));
    for (double shift : {0.0, 0.5})
        for (int p = -phaseSteps; p <= phaseSteps; ++p)
            for (int s = -kTempoSteps; s <= kTempoSteps; ++s) {
                BeatGrid g = grid;
                g.anchor = grid.anchor + shift * grid.period + p * step;
                g.period = grid.period * (1 + kTempoReach * s / kTempoSteps);
                double v = score(g);
                if (v > bestScore) {
                    bestScore = v;
                    best = g;
                }
            }
    return best;
}

}  // namespace autotrack
