// Peaks of the overall autocorrelation, each placed between whole lags by a parabola and
// weighed by a log-normal likelihood of tempo. The strongest few are then tracked: a pulse
// whose half-way points carry sounds nearly as strong as its beats is too slow (its half-way
// points are beats too), and loses weight by how strong they are; a pulse that does not divide
// the song's bar evenly is not its beat (a dotted rhythm's pulse, at 3/4 or 2/3 of a beat in
// four, makes 16/3 or 8/3 of a bar), and loses weight; so, a little, does a pulse the song
// splits and groups in threes more than in twos; the pulse aubio's tracker followed gains weight.
#include "engine/audio/MetricalLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/BeatPath.h"
#include "engine/audio/Tempogram.h"

namespace engine {
namespace {

constexpr double kLikeliestBpm = 130;
constexpr double kTempoSpreadOctaves = 0.5;
constexpr double kQuietestHalfway = 0.5;   // share of the beats' strength the half-way points may have freely
constexpr size_t kTracked = 4;             // the strongest peaks tracked
constexpr double kTrackerVote = 1.0;       // the weight a pulse gains when aubio's tracker followed it
constexpr double kDupleWeight = 0.5;       // the log of the weight a pulse gains per unit of duple()
// The bar is where the whole song repeats most strongly between these lengths; a pulse divides
// it evenly when it fits one of these many times within kEvenReach (the log of the ratio), and
// otherwise keeps this share of its weight. Finding two or four bars, or half a bar, keeps the
// beat among those that divide it.
constexpr double kShortestBarSeconds = 1.2, kLongestBarSeconds = 5.0;
constexpr double kBeatsABar[] = {1, 2, 3, 4, 6, 8, 12, 16};
constexpr double kEvenReach = 0.04;
constexpr double kUnevenWeight = 0.25;
constexpr double kTrackerReach = 0.03;
// How near a pulse must lie to a ratio of the chosen one to count as related.
constexpr double kRelatedReach = 0.03;
constexpr double kRatios[] = {1.0 / 3, 0.5, 2.0 / 3, 1.5, 2, 3};

// How much more the whole song repeats at two and four times the pulse and at its half and
// quarter than at three and six times it and at its third and sixth: positive for a pulse the
// song splits and groups in twos, negative for one it splits and groups in threes.
double duple(const Tempogram& t, double lag) {
    double d = 0;
    for (double k : {2.0, 4.0}) d += t.wholeSong(k * lag) + t.wholeSong(lag / k);
    for (double k : {3.0, 6.0}) d -= t.wholeSong(k * lag) + t.wholeSong(lag / k);
    return d;
}

bool dividesEvenly(double bar, double lag) {
    return std::any_of(std::begin(kBeatsABar), std::end(kBeatsABar),
                       [&](double k) { return std::fabs(std::log(bar / lag / k)) < kEvenReach; });
}

double likelihood(double bpm) {
    const double octaves = std::log2(bpm / kLikeliestBpm) / kTempoSpreadOctaves;
    return std::exp(-0.5 * octaves * octaves);
}

std::vector<TempoCandidate> peaks(const Tempogram& t) {
    std::vector<TempoCandidate> out;
    for (double lag = t.shortestLag() + 1; lag < t.longestLag(); lag += 1) {
        const double a = t.overall(lag - 1), b = t.overall(lag), c = t.overall(lag + 1);
        if (!(b > a && b >= c)) continue;
        const double bend = a - 2 * b + c;
        const double shift = bend < 0 ? std::clamp(0.5 * (a - c) / bend, -0.5, 0.5) : 0;
        TempoCandidate p;
        p.lag = lag + shift;
        p.bpm = t.stepsPerMinute() / p.lag;
        p.evidence = b - 0.25 * (a - c) * shift;
        p.score = p.evidence * likelihood(p.bpm);
        out.push_back(p);
    }
    std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.score > y.score; });
    return out;
}

// The mean novelty at a path's beats and half-way between them (the strongest step within one
// of each place).
double halfwayShare(const Tempogram& t, const BeatPath& path) {
    const std::vector<float>& o = t.novelty();
    auto at = [&](double x) {
        const long k = std::lround(x);
        float best = 0;
        for (long j = std::max(0L, k - 1); j <= k + 1 && j < static_cast<long>(o.size()); ++j)
            best = std::max(best, o[static_cast<size_t>(j)]);
        return static_cast<double>(best);
    };
    double on = 0, half = 0;
    for (size_t i = 0; i + 1 < path.beats.size(); ++i) {
        on += at(path.beats[i]);
        half += at(0.5 * (path.beats[i] + path.beats[i + 1]));
    }
    return on > 0 ? half / on : 1;
}

}  // namespace

std::optional<MetricalLevel> MetricalLevel::choose(const Tempogram& tempogram, double trackerBpm,
                                                   std::optional<double> bpm) {
    std::vector<TempoCandidate> all = peaks(tempogram);
    if (all.empty() || all.front().score <= 0) return std::nullopt;
    const double stepsASecond = tempogram.stepsPerMinute() / 60;
    const double bar = tempogram.strongestRepeat(kShortestBarSeconds * stepsASecond, kLongestBarSeconds * stepsASecond);
    for (size_t i = 0; i < std::min(kTracked, all.size()); ++i) {
        const double share = halfwayShare(tempogram, BeatPath::track(tempogram, all[i].lag, false));
        all[i].score /= 1 + std::max(0.0, share - kQuietestHalfway);
        if (bar > 0 && !dividesEvenly(bar, all[i].lag)) all[i].score *= kUnevenWeight;
        all[i].score *= std::exp(kDupleWeight * duple(tempogram, all[i].lag));
        if (trackerBpm > 0 && std::fabs(std::log(all[i].bpm / trackerBpm)) < kTrackerReach) all[i].score *= 1 + kTrackerVote;
    }
    std::sort(all.begin(), all.end(), [](const auto& x, const auto& y) { return x.score > y.score; });
    MetricalLevel level;
    level.chosen = all.front();
    if (bpm) {
        // The pulse nearest the tempo given, or the tempo itself where the song shows none.
        level.chosen = {tempogram.stepsPerMinute() / *bpm, *bpm, 0};
        for (const TempoCandidate& p : all)
            if (std::fabs(std::log(p.bpm / *bpm)) < kRelatedReach) {
                level.chosen = p;
                break;
            }
    }
    for (const TempoCandidate& p : all) {
        for (double r : kRatios)
            if (std::fabs(std::log(p.bpm / (level.chosen.bpm * r))) < kRelatedReach) {
                level.related.push_back(p);
                break;
            }
    }
    return level;
}

}  // namespace engine
