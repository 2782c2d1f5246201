// Fitting the grid: each tracked beat moved to the sharpest rise of loudness near it, a
// least-squares line through the longest run of those a whole number of beats apart, then
// through every beat near that line; the off-beats or the beats, whichever the sounds begin on; a second
// line through the sounds nearest the grid's beats; and the grid moved back by the typical time
// from a sound's start to its sharpest rise.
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
constexpr double kSnapReach = 0.15;       // share of a beat a tracked beat may move to meet its sound
constexpr double kWeakestRise = 0.2;      // share of the typical rise below which a beat has no sound
// Seconds around a sound's sharpest rise where its start and its peak are looked for, and the
// span before it whose loudness is the level it rises from.
constexpr double kBeforeSound = 0.02;
constexpr double kRefitReach = 0.03;
constexpr double kPeakReach = 0.01;
constexpr double kQuietSpan = 0.03;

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

struct Onset {
    double time = 0;
    float strength = 0;   // the sharpest rise of the sound
};

// The sharpest rise of loudness within reach seconds of t.
Onset sharpestRise(const std::vector<float>& rise, double step, double t, double reach) {
    const long centre = std::lround(t / step);
    const long span = static_cast<long>(reach / step);
    const long lo = std::max(0L, centre - span);
    const long hi = std::min(static_cast<long>(rise.size()) - 1, centre + span);
    if (lo > hi) return {};
    long best = lo;
    for (long k = lo; k <= hi; ++k)
        if (rise[static_cast<size_t>(k)] > rise[static_cast<size_t>(best)]) best = k;
    return {static_cast<double>(best) * step, rise[static_cast<size_t>(best)]};
}

// How long before its sharpest rise at t a sound begins: where the loudness first climbs a
// fifth of the way from the level before it to its peak. Nothing when there is no clear sound.
std::optional<double> leadOfOnset(const std::vector<float>& envelope, double step, double t) {
    auto at = [&](double seconds) { return std::lround(seconds / step); };
    const long k0 = at(t - kBeforeSound), k1 = at(t + kPeakReach);
    if (k0 - at(kQuietSpan) < 0 || k1 >= static_cast<long>(envelope.size())) return std::nullopt;
    std::vector<float> before(envelope.begin() + (k0 - at(kQuietSpan)), envelope.begin() + k0);
    std::nth_element(before.begin(), before.begin() + static_cast<long>(before.size() / 2), before.end());
    const float base = before[before.size() / 2];
    const float peak = *std::max_element(envelope.begin() + at(t - kPeakReach), envelope.begin() + k1 + 1);
    if (peak < 2 * base) return std::nullopt;
    const float threshold = base + 0.2f * (peak - base);
    for (long k = k0; k <= k1; ++k)
        if (envelope[static_cast<size_t>(k)] >= threshold) return t - static_cast<double>(k) * step;
    return std::nullopt;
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

    // Each tracked beat moved to where the sound near it begins; a beat with no rise of
    // loudness near it (the tracker wandering off the music) is dropped.
    const std::vector<float> rise = loudnessRise(analysis.envelope);
    const double step = analysis.envelopeStep;
    float weakest = 0;
    if (!rise.empty() && step > 0) {
        std::vector<Onset> onsets;
        std::vector<float> strengths;
        for (double t : tracked) {
            onsets.push_back(sharpestRise(rise, step, t, kSnapReach * typical));
            strengths.push_back(onsets.back().strength);
        }
        std::nth_element(strengths.begin(), strengths.begin() + static_cast<long>(strengths.size() / 2), strengths.end());
        weakest = kWeakestRise * strengths[strengths.size() / 2];
        tracked.clear();
        for (const Onset& o : onsets)
            if (o.strength > 0 && o.strength >= weakest && (tracked.empty() || o.time > tracked.back()))
                tracked.push_back(o.time);
        if (tracked.size() < kFewestBeats) return std::nullopt;
    }

    // The tracker now and then slips by a fraction of a beat. Between slips its beats keep
    // whole beats apart: the longest such run gives a first line, which then numbers every
    // beat, and the beats near it give the line again.
    size_t runStart = 0, bestStart = 0, bestLength = 1;
    std::vector<Numbered> beats{{tracked[0], 0}};
    for (size_t i = 1; i < tracked.size(); ++i) {
        const double gap = (tracked[i] - tracked[i - 1]) / typical;
        const double whole = std::round(gap);
        if (whole < 1 || std::fabs(gap - whole) > kOffGrid) runStart = i;
        beats.push_back({tracked[i], i == runStart ? 0 : beats.back().index + whole});
        if (i - runStart + 1 > bestLength) {
            bestStart = runStart;
            bestLength = i - runStart + 1;
        }
    }
    std::vector<bool> keep(beats.size(), false);
    std::fill(keep.begin() + static_cast<long>(bestStart), keep.begin() + static_cast<long>(bestStart + bestLength), true);
    double anchor = 0, period = typical;
    for (int round = 0; round < 4; ++round) {
        if (!fitLine(beats, keep, anchor, period)) return std::nullopt;
        for (size_t i = 0; i < beats.size(); ++i) {
            beats[i].index = std::round((beats[i].time - anchor) / period);
            keep[i] = std::fabs(beats[i].time - (anchor + beats[i].index * period)) < kOffGrid * period;
        }
    }
    if (!fitLine(beats, keep, anchor, period)) return std::nullopt;

    BeatGrid grid;
    grid.period = period;
    // The anchor in the middle of the music, so that a small error of tempo moves both ends alike.
    grid.anchor = anchor + std::round(((musicStart + musicEnd) / 2 - anchor) / period) * period;

    if (rise.empty() || step <= 0) return grid;
    // The tracker may have followed the off-beats throughout: the beats are the half of the
    // grid where the music's sounds begin more strongly.
    auto strength = [&](const BeatGrid& g) {
        double sum = 0;
        for (double t : g.beats(musicStart, musicEnd)) sum += sharpestRise(rise, step, t, kOffGrid * g.period).strength;
        return sum;
    };
    BeatGrid offBeats = grid;
    offBeats.anchor += grid.period / 2;
    if (strength(offBeats) > strength(grid)) grid = offBeats;
    // Once more through the sounds nearest the grid's own beats, numbered by the grid, which
    // no slip of the tracker can miscount.
    std::vector<Numbered> near;
    const std::vector<double> gridBeats = grid.beats(musicStart, musicEnd);
    for (double t : gridBeats) {
        Onset o = sharpestRise(rise, step, t, kRefitReach);
        if (o.strength > 0 && o.strength >= weakest) near.push_back({o.time, std::round((t - grid.anchor) / grid.period)});
    }
    std::vector<bool> close(near.size(), true);
    for (int round = 0; round < 3; ++round) {
        double a = 0, p = grid.period;
        if (!fitLine(near, close, a, p)) break;
        grid.anchor = a;
        grid.period = p;
        for (size_t i = 0; i < near.size(); ++i)
            close[i] = std::fabs(near[i].time - (a + near[i].index * p)) < kRefitReach / 2;
    }
    // The longest stretch of the grid with no sound beginning on its beats: long ones are
    // where the grid and the song part (a change of tempo, a grid at the wrong tempo).
    std::vector<bool> heard(gridBeats.size(), false);
    for (size_t i = 0; i < near.size(); ++i) {
        const long k = std::lround((near[i].time - gridBeats.front()) / grid.period);
        if (close[i] && k >= 0 && k < static_cast<long>(heard.size())) heard[static_cast<size_t>(k)] = true;
    }
    int run = 0;
    for (bool on : heard) {
        run = on ? 0 : run + 1;
        grid.longestSilence = std::max(grid.longestSilence, run);
    }
    // The sharpest rise comes a few milliseconds into a drum's attack; the beat is where the
    // sound begins. One lead for the song, the median, so that no one noisy sound decides it.
    std::vector<double> leads;
    for (double t : grid.beats(musicStart, musicEnd))
        if (auto lead = leadOfOnset(analysis.envelope, step, t)) leads.push_back(*lead);
    if (!leads.empty()) {
        std::nth_element(leads.begin(), leads.begin() + static_cast<long>(leads.size() / 2), leads.end());
        grid.anchor -= leads[leads.size() / 2];
    }
    return grid;
}

}  // namespace autotrack
