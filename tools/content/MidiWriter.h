// Writes a MidiSong as a Standard MIDI File of type 1: track 0 holds the title, time signature
// and tempo map, then one track per part with its program, mix controllers and notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/MidiSong.h"

namespace content {

class MidiWriter {
public:
    /// The whole file. Notes are written in tick order with releases before starts at the same
    /// tick, so a repeated key is never cut by its own earlier note.
    static std::vector<uint8_t> write(const MidiSong& song);

    /// The microseconds a quarter note lasts at bpm, as the file stores it (rounded).
    static uint32_t microsPerQuarter(double bpm);
};

}  // namespace content
