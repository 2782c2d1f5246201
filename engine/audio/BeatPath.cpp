// Viterbi over beat lengths in steps of a quarter of a percent, then Ellis's dynamic programming of beats
// (each beat's score its sound plus the best earlier beat's score, less a cost growing with the
// square of the log of how far the gap strays from the local beat length).
#include "engine/audio/BeatPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/Tempogram.h"

namespace engine {
namespace {

constexpr double kTempoStep = 0.0025;   // log of the ratio between neighbouring beat lengths
constexpr int kSteadyStates = 12;       // 3 percent either way
constexpr int kFreeStates = 240;        // from 0.55 to 1.8 times the level's beat length
constexpr int kFastestChange = 40;      // states from one window to the next: 10 percent
constexpr double kChangeCost = 0.001;   // per state of tempo from one window to the next
constexpr double kStrayCost = 0.00025;  // per state of tempo away from the level chosen
// A song that still repeats at the chosen beat length, in a window, has not changed its tempo
// there, however strongly it repeats at another length (a dotted rhythm's, its bar's, its
// eighths'): moving away then costs this, times the window's correlation at the chosen length,
// times the square of the log of how far the path moves. Where the song stops repeating at the
// chosen length, its tempo has changed, and the path is free to follow it.
constexpr double kHoldCost = 2.0;
// The path is found twice. The first, free, finds the beat length the song keeps most of the
// time (where the level chosen was a pulse related to the beat, that is the beat). Away from it,
// in intros, breaks and endings, a song often repeats at another length more strongly than at
// its beat (an arpeggio, an echo, a figure across the beat), and a free path follows it: on the
// songs whose true beats are known, the windows where the free path left its kept length were
// wrong eleven times as often as right. The right ones (a real change of tempo) repeated at
// their new length at least 0.37 more strongly than at the kept one, three in four of the wrong
// ones by less than 0.18. So the second path pays kLeaveCost for every window more than
// kSameTempo away from the kept length.
constexpr double kSameTempo = 0.03;
constexpr double kLeaveCost = 0.15;
constexpr double kTightness = 2000;      // the cost of a gap that strays from the beat length
constexpr double kShortestGap = 0.7, kLongestGap = 1.4;

// The beat length window by window about `lag`, from the song's repeats in each window; with a
// leave cost, every window away from `lag` by more than kSameTempo costs that much besides.
std::vector<double> windowLags(const Tempogram& t, double lag, int half, double leaveCost) {
    const size_t states = static_cast<size_t>(2 * half + 1);
    auto lagOf = [&](size_t s) { return lag * std::exp((static_cast<double>(s) - half) * kTempoStep); };
    const size_t windows = t.windows();
    std::vector<double> score(states), next(states);
    std::vector<std::vector<unsigned short>> from(windows, std::vector<unsigned short>(states, 0));
    // How strongly each window still repeats at the chosen length.
    std::vector<double> held(windows);
    for (size_t w = 0; w < windows; ++w) held[w] = std::max(0.0, t.local(w, lag));
    auto observe = [&](size_t w, size_t s) {
        const double l = lagOf(s);
        if (l < t.shortestLag() || l > t.longestLag()) return -1.0;
        const double away = (static_cast<double>(s) - half) * kTempoStep;
        const double leave = std::fabs(away) > kSameTempo ? leaveCost : 0.0;
        return t.local(w, l) - kStrayCost * std::fabs(static_cast<double>(s) - half) - kHoldCost * held[w] * away * away - leave;
    };
    for (size_t s = 0; s < states; ++s) score[s] = observe(0, s);
    for (size_t w = 1; w < windows; ++w) {
        for (size_t s = 0; s < states; ++s) {
            double best = -std::numeric_limits<double>::infinity();
            const size_t lo = s > kFastestChange ? s - kFastestChange : 0;
            for (size_t p = lo; p < std::min(states, s + kFastestChange + 1); ++p) {
                const double v = score[p] - kChangeCost * std::fabs(static_cast<double>(s) - static_cast<double>(p));
                if (v > best) {
                    best = v;
                    from[w][s] = static_cast<unsigned short>(p);
                }
            }
            next[s] = best + observe(w, s);
        }
        score.swap(next);
    }
    std::vector<double> lags(windows);
    size_t s = static_cast<size_t>(std::max_element(score.begin(), score.end()) - score.begin());
    for (size_t w = windows; w-- > 0;) {
        lags[w] = lagOf(s);
        s = from[w][s];
    }
    return lags;
}

// The beat length at every onset step: free about `lag` first, then again about the length
// the song keeps most of the time, where leaving it must be paid for.
std::vector<float> tempoPath(const Tempogram& t, double lag, bool steady) {
    const size_t n = t.novelty().size();
    const size_t windows = t.windows();
    if (windows == 0) return std::vector<float>(n, static_cast<float>(lag));
    std::vector<double> lags = windowLags(t, lag, steady ? kSteadyStates : kFreeStates, 0);
    if (!steady) {
        std::vector<double> sorted = lags;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(windows / 2), sorted.end());
        lags = windowLags(t, sorted[windows / 2], kFreeStates, kLeaveCost);
    }
    // Between the windows' middles, the beat length moves in a straight line.
    std::vector<float> period(n);
    size_t w = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        while (w + 1 < windows && t.windowMiddle(w + 1) <= x) ++w;
        double v = lags[w];
        if (w + 1 < windows && x > t.windowMiddle(w)) {
            const double f = (x - t.windowMiddle(w)) / (t.windowMiddle(w + 1) - t.windowMiddle(w));
            v = lags[w] * (1 - f) + lags[w + 1] * f;
        }
        period[i] = static_cast<float>(v);
    }
    return period;
}

}  // namespace

BeatPath BeatPath::track(const Tempogram& t, double lag, bool steady) {
    BeatPath path;
    const std::vector<float> period = tempoPath(t, lag, steady);
    const std::vector<float>& o = t.novelty();
    const size_t n = o.size();
    if (n == 0) return path;
    std::vector<double> score(n);
    std::vector<long> before(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const double p = period[i];
        const long lo = static_cast<long>(i) - static_cast<long>(std::ceil(kLongestGap * p));
        const long hi = static_cast<long>(i) - static_cast<long>(std::floor(kShortestGap * p));
        // The first beats begin the path; every later one follows the best earlier beat.
        double best = 0;
        for (long j = std::max(0L, lo); j <= hi; ++j) {
            const double stray = std::log(static_cast<double>(static_cast<long>(i) - j) / p);
            const double v = score[static_cast<size_t>(j)] - kTightness * stray * stray;
            if (before[i] < 0 || v > best) {
                best = v;
                before[i] = j;
            }
        }
        score[i] = o[i] + best;
    }
    // The last beat: the best score within one beat length of the end.
    const size_t tail = static_cast<size_t>(std::ceil(period.back()));
    size_t last = n - 1;
    for (size_t i = n > tail ? n - tail : 0; i < n; ++i)
        if (score[i] > score[last]) last = i;
    std::vector<long> frames;
    for (long i = static_cast<long>(last); i >= 0; i = before[static_cast<size_t>(i)]) frames.push_back(i);
    std::reverse(frames.begin(), frames.end());
    for (long f : frames) {
        double x = static_cast<double>(f);
        if (f > 0 && f + 1 < static_cast<long>(n)) {
            const double a = o[static_cast<size_t>(f - 1)], b = o[static_cast<size_t>(f)], c = o[static_cast<size_t>(f + 1)];
            const double bend = a - 2 * b + c;
            if (bend < 0 && b >= a && b >= c) x += std::clamp(0.5 * (a - c) / bend, -0.5, 0.5);
        }
        path.beats.push_back(x);
    }
    return path;
}

}  // namespace engine
