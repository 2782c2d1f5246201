// Standard MIDI File writing: chunks, variable-length delta times, meta and channel events.
#include "tools/content/MidiWriter.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Serialises a MidiSong into the bytes of a type 1 MIDI file. tempoTrack and partTrack list events
// at absolute ticks in any order; chunk sorts them, turns ticks into delta times and adds the end
// marker and length; MidiWriter::write puts the header in front and joins the tracks. The order
// field settles events that share a tick, so a new kind of event needs a rank that fits the
// others.
struct Event {
    int64_t tick;
    int order;                   // at one tick: meta, setup, releases, then starts
    std::vector<uint8_t> bytes;  // the event without its delta time
};

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xffff);
}

// Seven bits a byte, most significant group first, with the high bit set on all but the last. The
// groups come out lowest first, hence the buffer and the reversed copy: 200 becomes 0x81 0x48. Ten
// bytes are enough for 64 bits.
void putVarLen(std::vector<uint8_t>& out, uint64_t v) {
    uint8_t buf[10];
    int n = 0;
    buf[n++] = static_cast<uint8_t>(v & 0x7f);
    while ((v >>= 7) != 0) buf[n++] = static_cast<uint8_t>(0x80 | (v & 0x7f));
    while (n > 0) out.push_back(buf[--n]);
}

std::vector<uint8_t> meta(uint8_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> e{0xff, type};
    putVarLen(e, data.size());
    e.insert(e.end(), data.begin(), data.end());
    return e;
}

std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

uint8_t clamp7(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 127)); }

std::vector<uint8_t> chunk(const char* id, const std::vector<Event>& unsorted, int64_t endTick) {
    std::vector<Event> events = unsorted;
    // Stable, so events equal in tick and order keep the sequence in which they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    int64_t now = 0;
    for (const Event& e : events) {
        putVarLen(body, static_cast<uint64_t>(e.tick - now));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    // The end marker waits until endTick; if the last event is later, the delta is 0 and the track
    // ends with that event.
    putVarLen(body, static_cast<uint64_t>(std::max<int64_t>(0, endTick - now)));
    auto end = meta(0x2f, {});
    body.insert(body.end(), end.begin(), end.end());

    std::vector<uint8_t> out(id, id + 4);
    // The length counts only the body, not the eight bytes of id and length.
    put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<Event> tempoTrack(const MidiSong& song) {
    std::vector<Event> events;
    events.push_back({0, 0, meta(0x03, text(song.title))});
    // Time signature: beats per bar over a quarter, 24 clocks a click, 8 32nds a quarter.
    events.push_back({0, 0, meta(0x58, {clamp7(song.beatsPerBar), 2, 24, 8})});
    for (const TempoChange& t : song.tempo) {
        uint32_t us = MidiWriter::microsPerQuarter(t.bpm);
        // The tempo takes three bytes, high byte first: 120 bpm is 500000, or 0x07 0xA1 0x20.
        events.push_back({t.tick, 0, meta(0x51, {uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)})});
    }
    return events;
}

std::vector<Event> partTrack(const MidiPart& part) {
    const uint8_t ch = static_cast<uint8_t>(part.channel & 0x0f);
    std::vector<Event> events;
    events.push_back({0, 0, meta(0x03, text(part.name))});
    events.push_back({0, 1, {uint8_t(0xb0 | ch), 7, clamp7(part.volume)}});
    events.push_back({0, 1, {uint8_t(0xb0 | ch), 10, clamp7(part.pan)}});
    events.push_back({0, 1, {uint8_t(0xb0 | ch), 91, clamp7(part.reverb)}});
    events.push_back({0, 1, {uint8_t(0xc0 | ch), clamp7(part.program)}});
    for (const MidiNote& n : part.notes) {
        uint8_t key = clamp7(n.key);
        // Velocity stops at 1 because a note-on with velocity 0 means a release in MIDI.
        events.push_back({n.tick, 3, {uint8_t(0x90 | ch), key, static_cast<uint8_t>(std::clamp(n.velocity, 1, 127))}});
        // With at least one tick of length, a note's release cannot share its start's tick, where
        // it would sort ahead of the start.
        events.push_back({n.tick + std::max<int64_t>(1, n.length), 2, {uint8_t(0x80 | ch), key, 0}});
    }
    return events;
}

}  // namespace

uint32_t MidiWriter::microsPerQuarter(double bpm) {
    return static_cast<uint32_t>(std::lround(60'000'000.0 / bpm));
}

std::vector<uint8_t> MidiWriter::write(const MidiSong& song) {
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    put32(out, 6);
    put16(out, 1);                                        // type 1: simultaneous tracks
    // One more than the parts, for the tempo track written first.
    put16(out, static_cast<uint32_t>(song.parts.size() + 1));
    put16(out, static_cast<uint32_t>(song.ticksPerQuarter));
    auto first = chunk("MTrk", tempoTrack(song), song.endTick);
    out.insert(out.end(), first.begin(), first.end());
    for (const MidiPart& part : song.parts) {
        auto track = chunk("MTrk", partTrack(part), song.endTick);
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

}  // namespace content
