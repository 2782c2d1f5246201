// A small Standard MIDI File reader: walks every track's events for the tempo map and the tick
// of the last event.
#include "engine/audio/MidiFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace engine {

namespace {

// A cursor over part of `data`, which must outlive it. Failure sticks: a read past the end gives 0
// and clears ok(), so a caller may read several fields and check once.
class MidiReader {
public:
    MidiReader(const std::vector<uint8_t>& data, size_t begin, size_t end) : d_(data), pos_(begin), end_(end) {}
    bool done() const { return pos_ >= end_; }
    bool ok() const { return ok_; }
    uint8_t byte() {
        if (pos_ >= end_) {
            ok_ = false;
            return 0;
        }
        return d_[pos_++];
    }
    uint32_t number(int bytes) {
        uint32_t v = 0;
        while (bytes--) v = (v << 8) | byte();
        return v;
    }
    // Seven bits a byte, high bit set while more follow: 81 48 gives 1 * 128 + 72 = 200. A fourth
    // byte that still asks for more is a failure.
    uint32_t vlq() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = byte();
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80)) return v;
        }
        ok_ = false;
        return v;
    }
    void skip(size_t n) {
        // Compared with what is left, since pos_ + n could wrap; a failed skip jumps to the end,
        // so done() holds too.
        if (n > end_ - pos_) ok_ = false;
        pos_ = ok_ ? pos_ + n : end_;
    }
    size_t pos() const { return pos_; }

private:
    const std::vector<uint8_t>& d_;
    size_t pos_, end_;
    bool ok_ = true;
};

// Walks one track: its tempo changes into `tempos`, returns the tick of its last event.
std::optional<uint64_t> walkTrack(MidiReader r, std::map<uint64_t, uint32_t>& tempos) {
    uint64_t tick = 0;
    uint8_t status = 0;
    while (!r.done() && r.ok()) {
        tick += r.vlq();
        uint8_t b = r.byte();
        if (b == 0xff) {
            uint8_t type = r.byte();
            uint32_t len = r.vlq();
            if (type == 0x51 && len == 3) {
                // Keyed by absolute tick in the map all tracks share, so changes from different
                // tracks merge in time order; a later one at the same tick replaces the earlier.
                tempos[tick] = r.number(3);
            } else {
                r.skip(len);
            }
            if (type == 0x2f) break;
        } else if (b == 0xf0 || b == 0xf7) {
            r.skip(r.vlq());
        } else {
            // Under running status (90 3C 40, then 00 3E 40) the byte after the delta time is
            // already data and the last status holds. Either way `b` ends as the first data byte,
            // leaving one more to read except for kinds C0 and D0, which carry one.
            if (b & 0x80) status = b;
            else if (!status) return std::nullopt;  // data byte with no running status
            if (b & 0x80) b = r.byte();
            uint8_t kind = status & 0xf0;
            if (kind != 0xc0 && kind != 0xd0) r.byte();
        }
    }
    if (!r.ok()) return std::nullopt;
    return tick;
}

}  // namespace

// A file that cannot be opened leaves `data` empty and fails the header test.
std::optional<double> midiFileLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MidiReader head(data, 0, data.size());
    if (head.number(4) != 0x4d546864 || head.number(4) < 6) return std::nullopt;  // "MThd"
    head.number(2);
    uint32_t tracks = head.number(2);
    uint32_t division = head.number(2);
    if (!head.ok() || division == 0 || (division & 0x8000)) return std::nullopt;  // no SMPTE time
    std::map<uint64_t, uint32_t> tempos;
    uint64_t lastTick = 0;
    size_t pos = 8 + 6;
    for (uint32_t t = 0; t < tracks; ++t) {
        MidiReader chunk(data, pos, data.size());
        uint32_t id = chunk.number(4);
        uint32_t len = chunk.number(4);
        // Also keeps `pos` within the data, which the next reader's subtraction in skip() relies
        // on.
        if (!chunk.ok() || len > data.size() - chunk.pos()) return std::nullopt;
        if (id == 0x4d54726b) {  // "MTrk"
            auto end = walkTrack(MidiReader(data, chunk.pos(), chunk.pos() + len), tempos);
            if (!end) return std::nullopt;
            lastTick = std::max(lastTick, *end);
        }
        pos = chunk.pos() + len;
    }
    double seconds = 0;
    uint64_t tick = 0;
    uint32_t usPerBeat = 500000;  // 120 beats a minute until told otherwise
    for (auto [at, tempo] : tempos) {
        // Changes at or past the last event add nothing, and stopping here keeps lastTick - tick
        // from wrapping.
        if (at >= lastTick) break;
        // At 480 ticks a beat, a change to 250000 at tick 960 and an end at 1920 give 1.0 + 0.5 =
        // 1.5 seconds.
        seconds += static_cast<double>(at - tick) * usPerBeat / 1e6 / division;
        tick = at;
        usPerBeat = tempo;
    }
    seconds += static_cast<double>(lastTick - tick) * usPerBeat / 1e6 / division;
    return seconds;
}

}  // namespace engine
