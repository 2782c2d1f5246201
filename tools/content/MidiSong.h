// A song as notes on a grid of ticks, ready to be written as a Standard MIDI File: a tempo map
// and one part per instrument, each on its own channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct MidiNote {
    int64_t tick = 0;       ///< start, in ticks from the song's start
    int64_t length = 0;     ///< ticks until the note is released (at least 1)
    int key = 60;           ///< MIDI key number, 0-127
    int velocity = 90;      ///< 1-127
};

struct MidiPart {
    std::string name;
    int channel = 0;        ///< 0-15; channel 9 is General MIDI's drum kit
    int program = 0;        ///< General MIDI program, 0-127 (ignored by the drum channel's kit 0)
    int volume = 100;       ///< controller 7
    int pan = 64;           ///< controller 10
    int reverb = 40;        ///< controller 91
    std::vector<MidiNote> notes;
};

struct TempoChange {
    int64_t tick = 0;
    double bpm = 120;       ///< quarter notes a minute from this tick on
};

struct MidiSong {
    int ticksPerQuarter = 480;
    int beatsPerBar = 4;
    std::string title;
    std::vector<TempoChange> tempo;   ///< sorted by tick; the first at tick 0
    std::vector<MidiPart> parts;
    int64_t endTick = 0;              ///< where every track ends (after the last release)
};

}  // namespace content
