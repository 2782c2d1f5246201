// Seconds from ticks, exactly as a MIDI player reads the tempo map: each tempo holds, in the
// whole microseconds a quarter note that the file stores, until the next change.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/content/MidiSong.h"

namespace content {

class TempoMap {
public:
    TempoMap(int ticksPerQuarter, std::vector<TempoChange> changes);
    explicit TempoMap(const MidiSong& song) : TempoMap(song.ticksPerQuarter, song.tempo) {}

    double seconds(int64_t tick) const;
    /// The time of every quarter-note beat from tick 0 up to endTick (included when on a beat).
    std::vector<double> beatTimes(int64_t endTick) const;

private:
    struct Span {
        int64_t tick;
        double startSeconds;
        double secondsPerTick;
    };
    int ticksPerQuarter_;
    std::vector<Span> spans_;
};

}  // namespace content
