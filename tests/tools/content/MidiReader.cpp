// Parsing chunk by chunk, with running status, as a player would.
#include "tools/content/MidiReader.h"

namespace {

// Walks a MIDI file with two levels of cursor: an outer one steps over the header and the chunk
// headers, and an inner one, bounded to a single track, decodes its events. A read past a cursor's
// end sets a sticky flag instead of throwing, so the parser can read on and test the flag once.
// The first structural problem ends the parse with a message in the result, which the tempo list
// is later drawn from.
struct Cursor {
    const std::vector<uint8_t>& bytes;
    size_t at;
    size_t end;
    bool failed = false;

    uint32_t byte() {
        if (at >= end) {
            failed = true;
            return 0;
        }
        return bytes[at++];
    }
    uint32_t be(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | byte();
        return v;
    }
    // Seven bits a byte, highest first, with the top bit meaning that more follow: 0x81 0x00 gives
    // (1 << 7) | 0 = 128. A fifth byte that still asks for more counts as failure.
    uint64_t varLen() {
        uint64_t v = 0;
        for (int i = 0; i < 5; ++i) {
            uint32_t b = byte();
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80)) return v;
        }
        failed = true;
        return v;
    }
};

// Program change (0xc0) and channel pressure (0xd0) carry one data byte, where notes and
// controllers carry two.
int dataBytes(int status) {
    int kind = status & 0xf0;
    return kind == 0xc0 || kind == 0xd0 ? 1 : 2;
}

}  // namespace

std::vector<std::pair<int64_t, uint32_t>> ReadMidi::tempo() const {
    std::vector<std::pair<int64_t, uint32_t>> out;
    if (tracks.empty()) return out;
    // The three data bytes are big-endian: 07 A1 20 gives 500000, which is 120 beats a minute.
    for (const ReadEvent& e : tracks[0].events)
        if (e.status == 0xff && e.metaType == 0x51 && e.data.size() == 3)
            out.push_back({e.tick, (uint32_t(e.data[0]) << 16) | (uint32_t(e.data[1]) << 8) | e.data[2]});
    return out;
}

// On error the result still holds the header fields and the tracks read so far, so callers must
// look at error first.
ReadMidi MidiReader::read(const std::vector<uint8_t>& bytes) {
    ReadMidi midi;
    Cursor c{bytes, 0, bytes.size()};
    if (c.be(4) != 0x4d546864 || c.be(4) != 6) {
        midi.error = "no MThd header of length 6";
        return midi;
    }
    midi.format = static_cast<int>(c.be(2));
    uint32_t count = c.be(2);
    midi.division = static_cast<int>(c.be(2));
    for (uint32_t t = 0; t < count; ++t) {
        if (c.be(4) != 0x4d54726b) {
            midi.error = "track " + std::to_string(t) + ": no MTrk";
            return midi;
        }
        uint32_t length = c.be(4);
        // A length cut short by the end of the file reads as a wrong number, hence the test of
        // failed beside the range check.
        if (c.failed || c.at + length > bytes.size()) {
            midi.error = "track " + std::to_string(t) + ": length past the end of the file";
            return midi;
        }
        Cursor in{bytes, c.at, c.at + length};
        ReadTrack track;
        int64_t tick = 0;
        // Running status starts afresh in each track; 0 means that no status byte has been seen
        // yet.
        int running = 0;
        while (in.at < in.end && !in.failed) {
            tick += static_cast<int64_t>(in.varLen());
            ReadEvent e;
            e.tick = tick;
            uint32_t first = in.byte();
            if (first == 0xff) {
                e.status = 0xff;
                e.metaType = static_cast<int>(in.byte());
                uint64_t n = in.varLen();
                for (uint64_t i = 0; i < n; ++i) e.data.push_back(static_cast<uint8_t>(in.byte()));
                if (e.metaType == 0x2f) {
                    // Holds only when the End of Track event is the last thing in the chunk.
                    track.endsWithEndOfTrack = in.at == in.end;
                    track.endTick = tick;
                }
            } else {
                if (first & 0x80) running = static_cast<int>(first);
                else if (running == 0) in.failed = true;
                e.status = running;
                int n = dataBytes(running);
                // With its top bit clear, first was no status but the first data byte under the
                // running status, so it is kept and one byte fewer is read.
                if (!(first & 0x80)) {
                    e.data.push_back(static_cast<uint8_t>(first));
                    --n;
                }
                for (int i = 0; i < n; ++i) e.data.push_back(static_cast<uint8_t>(in.byte()));
            }
            track.events.push_back(std::move(e));
        }
        if (in.failed) {
            midi.error = "track " + std::to_string(t) + ": truncated event";
            return midi;
        }
        if (!track.endsWithEndOfTrack) {
            midi.error = "track " + std::to_string(t) + ": does not end with End of Track";
            return midi;
        }
        c.at += length;
        midi.tracks.push_back(std::move(track));
    }
    if (c.at != bytes.size()) midi.error = "bytes after the last track";
    return midi;
}
