// The tempo map's spans, each with the time at which it begins.
#include "tools/content/TempoMap.h"

#include <algorithm>

#include "tools/content/MidiWriter.h"

namespace content {

TempoMap::TempoMap(int ticksPerQuarter, std::vector<TempoChange> changes) : ticksPerQuarter_(ticksPerQuarter) {
    std::stable_sort(changes.begin(), changes.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    // NOTE: before the first change a player assumes 120 beats a minute.
    if (changes.empty() || changes.front().tick > 0) changes.insert(changes.begin(), TempoChange{0, 120});
    double at = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        double perTick = MidiWriter::microsPerQuarter(changes[i].bpm) / 1e6 / ticksPerQuarter_;
        if (!spans_.empty()) {
            const Span& prev = spans_.back();
            at = prev.startSeconds + static_cast<double>(changes[i].tick - prev.tick) * prev.secondsPerTick;
            if (prev.tick == changes[i].tick) spans_.pop_back();   // the later change at one tick wins
        }
        spans_.push_back({changes[i].tick, at, perTick});
    }
}

double TempoMap::seconds(int64_t tick) const {
    auto it = std::upper_bound(spans_.begin(), spans_.end(), tick,
                               [](int64_t t, const Span& s) { return t < s.tick; });
    const Span& s = it == spans_.begin() ? spans_.front() : *(it - 1);
    return s.startSeconds + static_cast<double>(tick - s.tick) * s.secondsPerTick;
}

std::vector<double> TempoMap::beatTimes(int64_t endTick) const {
    std::vector<double> beats;
    for (int64_t t = 0; t <= endTick; t += ticksPerQuarter_) beats.push_back(seconds(t));
    return beats;
}

}  // namespace content
