// A small Standard MIDI File reader for the content tests: it checks the file's structure as it
// goes and gives back the header, the tempo changes and every channel event with its tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReadEvent {
    int64_t tick = 0;
    int status = 0;     ///< the status byte (channel events); 0xff for meta events
    int metaType = -1;  ///< meta events only
    std::vector<uint8_t> data;
};

struct ReadTrack {
    std::vector<ReadEvent> events;
    bool endsWithEndOfTrack = false;
    int64_t endTick = 0;
};

struct ReadMidi {
    int format = -1;
    int division = 0;
    std::vector<ReadTrack> tracks;
    std::string error;   ///< empty when the file is well formed

    /// Tempo changes of track 0 as (tick, microseconds a quarter).
    std::vector<std::pair<int64_t, uint32_t>> tempo() const;
};

class MidiReader {
public:
    static ReadMidi read(const std::vector<uint8_t>& bytes);
};
