// From onset steps to seconds: the beat path's beats moved to the sharpest rise of loudness
// near each, a beat whose rise strays from its neighbours' line put back on that line, and the
// whole moved back by the typical time from a sound's start to its sharpest rise; where those
// rises scatter, as in a dense mix, the beats stay where the onsets put them. Then the evidence
// against the result, each doubt with what the player can do about it.
#include "engine/audio/BeatGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/OnsetAnalyser.h"
#include "engine/audio/BeatPath.h"
#include "engine/audio/Tempogram.h"

namespace engine {
namespace {

constexpr double kSnapReach = 0.025;      // seconds a beat may move to meet its sound
constexpr double kHeardReach = 0.035;     // a sound this near a beat begins on it
constexpr double kStartRounding = 0.001;  // seconds before the file's start a beat is at its start
constexpr double kStray = 0.015;          // seconds off its neighbours' line a sound may lie and count
constexpr size_t kNeighbours = 32;        // beats on a line a beat is settled on
constexpr double kCurveGain = 0.5;        // the share of a line's spread a curve must beat
constexpr double kWeakestRise = 0.2;      // share of the typical rise below which a beat has no sound
// Seconds the rises near the beats may scatter and the beats still be placed on them alone, and
// from which they are placed on the onsets alone.
constexpr double kTightRises = 0.0015, kLooseRises = 0.003;
// Seconds around a sound's sharpest rise where its start and its peak are looked for, and the
// span before it whose loudness is the level it rises from.
constexpr double kBeforeSound = 0.02;
constexpr double kPeakReach = 0.01;
constexpr double kQuietSpan = 0.03;
// Where a doubt is said.
constexpr double kFewestHeard = 0.5;
constexpr double kRivalEvidence = 1.0;
constexpr size_t kTempoRun = 16;          // beats over which the tempo's range is taken
// How far, as the log of the ratio, aubio's tempo may lie from the one found and still agree:
// on the songs whose true beats are known, it lay 3% to 5% from 3 of the tempos found right
// (fast songs, at 154 for 160 BPM) and from none found wrong, nor from any 5% to 10%.
constexpr double kTrackerAgrees = 0.05;
// When the music's first sound may decide which half of the beat is the beat: the sounds
// half-way between the beats weigh this share of those on them or more, and the first sound
// (the strongest onset within kFirstSoundReach seconds of the music's start) lies within
// kHalfwayReach beats of a half-way point and is at least kClearFirstSound as strong as the
// sounds of the weaker half typically are.
constexpr double kEvenHalves = 0.75;
constexpr double kFirstSoundReach = 0.1;
constexpr double kHalfwayReach = 0.15;
constexpr double kClearFirstSound = 0.5;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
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

// How long before its sharpest rise at t a sound begins: where the loudness first climbs
// half-way from the level before it to its peak. Nothing when there is no clear sound.
std::optional<double> leadOfOnset(const std::vector<float>& envelope, double step, double t) {
    auto at = [&](double seconds) { return std::lround(seconds / step); };
    const long k0 = at(t - kBeforeSound), k1 = at(t + kPeakReach);
    if (k0 - at(kQuietSpan) < 0 || k1 >= static_cast<long>(envelope.size())) return std::nullopt;
    std::vector<float> before(envelope.begin() + (k0 - at(kQuietSpan)), envelope.begin() + k0);
    std::nth_element(before.begin(), before.begin() + static_cast<long>(before.size() / 2), before.end());
    const float base = before[before.size() / 2];
    const float peak = *std::max_element(envelope.begin() + at(t - kPeakReach), envelope.begin() + k1 + 1);
    if (peak < 2 * base) return std::nullopt;
    const float threshold = base + 0.5f * (peak - base);
    for (long k = k0; k <= k1; ++k)
        if (envelope[static_cast<size_t>(k)] >= threshold) return t - static_cast<double>(k) * step;
    return std::nullopt;
}

// How far, from 0 to 1, the beats are trusted to the sharpest rises near them rather than to
// the onsets. In a clean mix those rises are the sounds' starts and lie at one distance from
// the beats, to a millisecond or two; in a dense one the sharpest rise within kSnapReach of a
// beat may lie anywhere in that reach (a swell, a low note's own waves), and moving the beats
// there only scatters them. On the songs whose true beats are known, half the mixes scattered
// the rises by 6 ms or more (their median distance from the median), and beats on the rises
// fell within 16.7 ms of the true beats less often than beats on the onsets: 0.79 against 0.84,
// over all but the recorded songs, whose charts lie 18 to 43 ms after their sound. Between
// kTightRises and kLooseRises of scatter the two are mixed, so that a song near the line is
// not placed all one way or all the other.
double trustInRises(const std::vector<double>& beats, const std::vector<Onset>& sounds, const std::vector<bool>& sound) {
    std::vector<double> offsets, spread;
    for (size_t i = 0; i < beats.size(); ++i)
        if (sound[i]) offsets.push_back(sounds[i].time - beats[i]);
    if (offsets.empty()) return 0;
    const double middle = median(offsets);
    for (double d : offsets) spread.push_back(std::fabs(d - middle));
    return std::clamp((kLooseRises - median(spread)) / (kLooseRises - kTightRises), 0.0, 1.0);
}

struct Line {
    double at = 0;                 // where the line puts the beat
    double spread = INFINITY;      // the root mean square distance of the beats it was fitted to
};

// The least-squares line through the beats of [lo, hi] that have a sound (times numbered by
// beat), or with `curved` the parabola (a tempo that speeds up or slows down evenly), where it
// puts beat i; beats far off the first fit are left out of the second.
Line lineThrough(const std::vector<double>& t, const std::vector<bool>& sound, size_t lo, size_t hi, size_t i, bool curved) {
    Line best;
    double c[3] = {0, 0, 0};   // t = c0 + c1 x + c2 x^2
    auto fit = [&](double x) { return c[0] + c[1] * x + c[2] * x * x; };
    for (int round = 0; round < 2; ++round) {
        double m[3][4] = {};
        double n = 0;
        for (size_t j = lo; j <= hi; ++j) {
            const double x = static_cast<double>(j) - static_cast<double>(i);
            if (!sound[j] || (round > 0 && std::fabs(t[j] - fit(x)) > kStray)) continue;
            const double p[3] = {1, x, curved ? x * x : 0};
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b) m[a][b] += p[a] * p[b];
                m[a][3] += p[a] * t[j];
            }
            n += 1;
        }
        if (n < (curved ? 5 : 3)) return best;
        if (!curved) m[2][2] = 1;   // the curve's term stays 0
        // The least-squares equations solved by elimination, the largest pivot first.
        for (int col = 0; col < 3; ++col) {
            int piv = col;
            for (int r = col + 1; r < 3; ++r)
                if (std::fabs(m[r][col]) > std::fabs(m[piv][col])) piv = r;
            if (std::fabs(m[piv][col]) < 1e-12) return best;
            for (int k = 0; k < 4; ++k) std::swap(m[col][k], m[piv][k]);
            for (int r = 0; r < 3; ++r) {
                if (r == col) continue;
                const double f = m[r][col] / m[col][col];
                for (int k = col; k < 4; ++k) m[r][k] -= f * m[col][k];
            }
        }
        for (int a = 0; a < 3; ++a) c[a] = m[a][3] / m[a][a];
    }
    double square = 0, n = 0;
    for (size_t j = lo; j <= hi; ++j) {
        if (!sound[j]) continue;
        const double r = t[j] - fit(static_cast<double>(j) - static_cast<double>(i));
        if (std::fabs(r) <= kStray) square += r * r, n += 1;
    }
    best.at = c[0];
    best.spread = n > 0 ? std::sqrt(square / n) + kStray / n : INFINITY;
    return best;
}

// Each beat where the steadiest line through its neighbours puts it: the line behind it, around
// it or ahead of it, whichever fits its beats best, so that a change of tempo keeps its corner.
// Where the tempo speeds up or slows down, a straight line through 32 beats strays from them by
// tens of milliseconds at its ends, and the curve through them fits far better; it is taken only
// then, for on steady songs its extra freedom follows the sounds' scatter.
std::vector<double> settle(const std::vector<double>& t, const std::vector<bool>& sound) {
    std::vector<double> out = t;
    const size_t n = t.size();
    for (size_t i = 0; i < n; ++i) {
        Line best;
        const size_t windows[3][2] = {{i >= kNeighbours ? i - kNeighbours : 0, i},
                                      {i >= kNeighbours / 2 ? i - kNeighbours / 2 : 0, std::min(n - 1, i + kNeighbours / 2)},
                                      {i, std::min(n - 1, i + kNeighbours)}};
        for (const auto& w : windows) {
            Line l = lineThrough(t, sound, w[0], w[1], i, false);
            const Line curve = lineThrough(t, sound, w[0], w[1], i, true);
            if (curve.spread < kCurveGain * l.spread) l = curve;
            if (l.spread < best.spread) best = l;
        }
        if (best.spread < INFINITY) out[i] = best.at;
    }
    return out;
}

// The strongest novelty within one step of x.
double noveltyNear(const std::vector<float>& o, double x) {
    const long k = std::lround(x);
    float best = 0;
    for (long j = std::max(0L, k - 1); j <= k + 1 && j < static_cast<long>(o.size()); ++j) best = std::max(best, o[static_cast<size_t>(j)]);
    return static_cast<double>(best);
}

// Music mostly begins on a beat. Where the sounds half-way between the path's beats are about
// as strong as those on them, and the music's first sound is a clear one and falls half-way,
// the half-way points are the beats.
void beginWithTheMusic(BeatPath& path, const std::vector<float>& o, double step) {
    const std::vector<double>& b = path.beats;
    if (b.size() < 3) return;
    std::vector<double> onSounds, halfSounds;
    double on = 0, half = 0;
    for (size_t k = 0; k + 1 < b.size(); ++k) {
        onSounds.push_back(noveltyNear(o, b[k]));
        halfSounds.push_back(noveltyNear(o, 0.5 * (b[k] + b[k + 1])));
        on += onSounds.back(), half += halfSounds.back();
    }
    if (half < kEvenHalves * on) return;
    const size_t reach = std::min(o.size(), static_cast<size_t>(std::lround(kFirstSoundReach / step)) + 1);
    const double sound = static_cast<double>(std::max_element(o.begin(), o.begin() + static_cast<long>(reach)) - o.begin());
    size_t i = 0;
    while (i + 2 < b.size() && b[i + 1] <= sound) ++i;
    const double gap = b[i + 1] - b[i];
    double phase = std::fmod((sound - b[i]) / gap, 1.0);
    if (phase < 0) phase += 1;
    if (std::fabs(phase - 0.5) > kHalfwayReach) return;
    // A soft first sound (a pad swelling in, a held chord) says nothing of where the beat is.
    if (o[static_cast<size_t>(sound)] < kClearFirstSound * std::min(median(onSounds), median(halfSounds))) return;
    std::vector<double> halves;
    if (b[0] - 0.5 * (b[1] - b[0]) >= 0) halves.push_back(b[0] - 0.5 * (b[1] - b[0]));
    for (size_t k = 0; k + 1 < b.size(); ++k) halves.push_back(0.5 * (b[k] + b[k + 1]));
    path.beats = halves;
}

std::string format(const char* pattern, double a) {
    char text[320];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

}  // namespace

std::pair<double, double> BeatGrid::musicSpan(const OnsetAnalysis& analysis) {
    const auto& e = analysis.envelope;
    if (e.empty()) return {0, 0};
    const float threshold = *std::max_element(e.begin(), e.end()) * 0.05f;
    size_t first = 0, last = e.size() - 1;
    while (first < last && e[first] < threshold) ++first;
    while (last > first && e[last] < threshold) --last;
    return {static_cast<double>(first) * analysis.envelopeStep, static_cast<double>(last + 1) * analysis.envelopeStep};
}

std::optional<BeatGrid> BeatGrid::find(const OnsetAnalysis& analysis, double musicStart, double musicEnd,
                                       const BeatRequest& request) {
    const double step = analysis.onsetStep;
    if (step <= 0 || musicEnd <= musicStart) return std::nullopt;
    const size_t first = static_cast<size_t>(std::max(0.0, std::floor(musicStart / step)));
    const size_t last = static_cast<size_t>(std::ceil(musicEnd / step));
    Tempogram tempogram(analysis, first, last);
    // Onset step k describes the window ending at sample (k + 1) * hop; a sound shows there
    // when it reaches the window's middle.
    const double windowLead = 0.5 * engine::OnsetAnalyser::kWindow / engine::OnsetAnalyser::kHop * step;
    std::vector<double> trackerGaps;
    for (size_t i = 1; i < analysis.trackerBeats.size(); ++i)
        if (analysis.trackerBeats[i - 1] >= musicStart && analysis.trackerBeats[i] <= musicEnd)
            trackerGaps.push_back(analysis.trackerBeats[i] - analysis.trackerBeats[i - 1]);
    const double trackerGap = median(trackerGaps);
    const double trackerBpm = trackerGap > 0 ? 60 / trackerGap : 0;
    auto level = MetricalLevel::choose(tempogram, trackerBpm, request.bpm);
    if (!level) return std::nullopt;
    BeatPath path = BeatPath::track(tempogram, level->chosen.lag, request.bpm.has_value());
    beginWithTheMusic(path, tempogram.novelty(), step);
    std::vector<double> t;
    for (double b : path.beats) t.push_back((static_cast<double>(first) + b + 1) * step - windowLead);

    const std::vector<float> rise = loudnessRise(analysis.envelope);
    const double es = analysis.envelopeStep;
    std::vector<Onset> sounds;
    std::vector<double> strengths;
    for (double x : t) {
        sounds.push_back(sharpestRise(rise, es, x, kSnapReach));
        strengths.push_back(sounds.back().strength);
    }
    const double weakest = kWeakestRise * median(strengths);
    // The beats placed twice, each set on the line through its neighbours: moved onto their
    // sharpest rises, and where the onsets put them; then mixed by how far the rises are trusted.
    std::vector<double> onRises = t;
    std::vector<bool> sound(t.size(), false);
    for (size_t i = 0; i < t.size(); ++i)
        if (sounds[i].strength > 0 && sounds[i].strength >= weakest) {
            onRises[i] = sounds[i].time;
            sound[i] = true;
        }
    onRises = settle(onRises, sound);
    const std::vector<double> onOnsets = settle(t, std::vector<bool>(t.size(), true));
    const double trust = trustInRises(t, sounds, sound);
    for (size_t i = 0; i < t.size(); ++i) t[i] = onOnsets[i] + trust * (onRises[i] - onOnsets[i]);
    // How long before its sharpest rise a sound begins is known only of beats on their rises.
    std::vector<double> leads;
    for (double x : onRises)
        if (auto lead = leadOfOnset(analysis.envelope, es, x)) leads.push_back(*lead);
    const double lead = trust * median(leads);

    BeatGrid grid;
    const double shift = request.phaseMs / 1000.0 - lead;
    size_t heard = 0;
    double onBeats = 0, offBeats = 0;
    const std::vector<float>& o = tempogram.novelty();
    auto noveltyAt = [&](double stepFromFirst) {
        const long k = std::lround(stepFromFirst);
        return k >= 0 && k < static_cast<long>(o.size()) ? static_cast<double>(o[static_cast<size_t>(k)]) : 0.0;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        double at = t[i] + shift;
        // A beat on the file's very first step lies at its start, give or take rounding.
        if (at < 0 && at > -kStartRounding) at = 0;
        if (at < musicStart - kSnapReach || at > musicEnd || at < 0) continue;
        if (!grid.beats.empty() && at <= grid.beats.back()) continue;
        grid.beats.push_back(at);
        if (sharpestRise(rise, es, t[i], kHeardReach).strength >= weakest && weakest > 0) ++heard;
        onBeats += noveltyAt(path.beats[i]);
        if (i + 1 < t.size()) offBeats += noveltyAt(0.5 * (path.beats[i] + path.beats[i + 1]));
    }
    if (grid.beats.size() < 4) return std::nullopt;

    std::vector<double> gaps;
    for (size_t i = 1; i < grid.beats.size(); ++i) gaps.push_back(grid.beats[i] - grid.beats[i - 1]);
    grid.bpm = 60.0 / median(gaps);
    // The tempo the taps keep over each run of beats, so that a loosely played song is not
    // taken for one that changes its tempo.
    std::vector<double> runs;
    const size_t run = std::min(kTempoRun, gaps.size());
    for (size_t i = 0; i + run <= gaps.size(); i += std::max<size_t>(1, run / 4))
        runs.push_back(60.0 / median({gaps.begin() + static_cast<long>(i), gaps.begin() + static_cast<long>(i + run)}));
    std::sort(runs.begin(), runs.end());
    grid.slowestBpm = runs[runs.size() * 5 / 100];
    grid.fastestBpm = runs[runs.size() * 95 / 100];

    const double heardShare = static_cast<double>(heard) / static_cast<double>(grid.beats.size());
    const double clarity = onBeats + offBeats > 0 ? onBeats / (onBeats + offBeats) : 0;
    grid.alternatives = level->related;
    grid.score = level->chosen.score;
    grid.evidence = level->chosen.evidence;
    // The pulse the song repeats at most strongly beside the one chosen: when it is as strong,
    // the choice was made by which tempo is likelier, and may be wrong.
    // Only a faster pulse counts: any steady song repeats as strongly at two or three beats as
    // at one.
    const TempoCandidate* rival = nullptr;
    for (const TempoCandidate& c : level->related)
        if (c.bpm > level->chosen.bpm && c.evidence >= kRivalEvidence * level->chosen.evidence &&
            (!rival || c.evidence > rival->evidence))
            rival = &c;
    const bool doubtfulLevel = rival && !request.bpm;
    // Two trackers that hear different tempos cannot both be right; on songs whose true beats
    // are known, this is the likeliest sign of a wrong tempo.
    const bool trackerDiffers = !request.bpm && trackerBpm > 0 && std::fabs(std::log(trackerBpm / grid.bpm)) > kTrackerAgrees;
    // Beats that change their tempo in a song that keeps one have strayed onto another pulse for
    // a while; on songs whose true beats are known, that is far likelier than a real change.
    const bool tempoMoves = !request.bpm && grid.tempoChanges();
    // Off-beats nearly as strong as the beats are no doubt of their own: on songs whose true
    // beats are known, they came on beats found right far more often than on beats found wrong,
    // and never on beats half a beat off. Stronger than the beats, they lower the confidence.
    grid.confidence = heardShare * std::min(1.0, 2 * clarity) * (doubtfulLevel || trackerDiffers || tempoMoves ? 0.5 : 1.0);
    if (heardShare < kFewestHeard)
        grid.doubts.push_back({BeatDoubt::Kind::FewOnSounds,
                               format("only %.0f%% of the beats found fall where a sound begins: the song may have "
                                      "no steady beat, or another tempo",
                                      100 * heardShare)});
    if (doubtfulLevel)
        grid.doubts.push_back({BeatDoubt::Kind::RivalPulse,
                               format("the song pulses about as strongly at %.1f BPM, and the likelier tempo was taken",
                                      rival->bpm),
                               rival->bpm});
    if (trackerDiffers)
        grid.doubts.push_back({BeatDoubt::Kind::TrackerDiffers,
                               format("a second beat tracker hears the song at %.1f BPM", trackerBpm), trackerBpm});
    if (tempoMoves)
        grid.doubts.push_back({BeatDoubt::Kind::TempoMoves, "the beats found change their tempo", grid.bpm});
    return grid;
}

}  // namespace engine
