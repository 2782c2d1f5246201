// A song's beats as a steady grid: one beat length and the time of one beat. The grid is fitted
// to the beat tracker's beats (which wander by a hop or two, run a percent fast and now and then
// slip onto the off-beats) and settled onto the moments the music's sounds begin, where a
// listener hears the beat. A song whose tempo changes has no one grid: see --bpm.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace engine {
struct BeatAnalysis;
}

namespace autotrack {

struct BeatGrid {
    double period = 0.5;      ///< seconds a beat
    double anchor = 0;        ///< the time of one beat
    int longestSilence = 0;   ///< the most beats in a row on which no sound of the song begins

    double bpm() const { return 60.0 / period; }
    /// The same phase (a beat at anchor) at another tempo.
    BeatGrid withBpm(double bpm) const { return {60.0 / bpm, anchor, longestSilence}; }
    /// Every beat of the grid from `from` to `to` seconds, both included.
    std::vector<double> beats(double from, double to) const;

    /// Where the music is: from the first to the last moment its loudness comes within 26 dB of
    /// its loudest (a reverb's tail or a silent lead-in is no place for a tap).
    static std::pair<double, double> musicSpan(const engine::BeatAnalysis& analysis);
    /// The grid through the tracker's beats over [musicStart, musicEnd]; nothing when too few
    /// beats were found there to fit one.
    static std::optional<BeatGrid> fit(const engine::BeatAnalysis& analysis, double musicStart, double musicEnd);
};

}  // namespace autotrack
