// The MIDI writer: files that a player parses back to the same song.
#include <gtest/gtest.h>

#include "tools/content/MidiReader.h"
#include "tools/content/MidiWriter.h"

using namespace content;

namespace {

// Builds small songs by hand, writes them to bytes and reads them back with the tests' own parser,
// so the writer is judged by what a player would see. The checks look at the parsed events: their
// order, ticks, status bytes and data. Each test asserts an empty parse error before it touches
// the tracks, since a failed parse may hold fewer of them. Track 0 carries the tempo, so the first
// part is found in track 1.
MidiSong twoPartSong() {
    MidiSong song;
    song.title = "Test Tune";
    song.tempo = {{0, 120}, {1920, 90}};
    MidiPart drums;
    drums.name = "Drums";
    drums.channel = 9;
    drums.notes = {{0, 120, 36, 110}, {480, 120, 38, 90}};
    MidiPart bass;
    bass.name = "Bass";
    bass.channel = 0;
    bass.program = 33;
    bass.volume = 96;
    bass.notes = {{0, 470, 40, 100}, {480, 950, 43, 80}};
    song.parts = {drums, bass};
    song.endTick = 3840;
    return song;
}

// Clearing the low four bits drops the channel, so kind 0x90 finds 0x99 as well. The pointers lead
// into t.events, so the track must outlive the result.
std::vector<const ReadEvent*> channelEvents(const ReadTrack& t, int kind) {
    std::vector<const ReadEvent*> out;
    for (const ReadEvent& e : t.events)
        if (e.status != 0xff && (e.status & 0xf0) == kind) out.push_back(&e);
    return out;
}

}  // namespace

TEST(MidiWriter, SongParsesBackAsTypeOneFileWithTempoTrackAndOneTrackPerPart) {
    ReadMidi midi = MidiReader::read(MidiWriter::write(twoPartSong()));
    ASSERT_EQ(midi.error, "");
    EXPECT_EQ(midi.format, 1);
    EXPECT_EQ(midi.division, 480);
    // One tempo track and two parts.
    ASSERT_EQ(midi.tracks.size(), 3u);

    auto tempo = midi.tempo();
    ASSERT_EQ(tempo.size(), 2u);
    EXPECT_EQ(tempo[0], (std::pair<int64_t, uint32_t>{0, 500000}));
    // 60,000,000 / 90 is 666666.67, stored rounded up to 666667.
    EXPECT_EQ(tempo[1], (std::pair<int64_t, uint32_t>{1920, 666667}));

    // The bass: program, volume, then each note's start and release on its channel.
    const ReadTrack& bass = midi.tracks[2];
    auto programs = channelEvents(bass, 0xc0);
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0]->status, 0xc0);
    EXPECT_EQ(programs[0]->data[0], 33);
    auto starts = channelEvents(bass, 0x90);
    auto releases = channelEvents(bass, 0x80);
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(starts[1]->tick, 480);
    EXPECT_EQ(starts[1]->data, (std::vector<uint8_t>{43, 80}));
    EXPECT_EQ(releases[1]->tick, 480 + 950);
    // The tracks all last until the song's endTick, though the last bass release falls at 1430.
    for (const ReadTrack& t : midi.tracks) EXPECT_EQ(t.endTick, 3840);

    // The drums play on channel 10 (9 counted from 0).
    for (const ReadEvent* e : channelEvents(midi.tracks[1], 0x90)) EXPECT_EQ(e->status, 0x99);
}

TEST(MidiWriter, DeltaTimesOfEveryLengthRoundTrip) {
    // Variable-length quantities of one to four bytes.
    for (int64_t tick : {0LL, 127LL, 128LL, 16383LL, 16384LL, 2097151LL, 2097152LL}) {
        MidiSong song;
        song.tempo = {{0, 120}};
        MidiPart p;
        p.notes = {{tick, 1, 60, 64}};
        song.parts = {p};
        song.endTick = tick + 10;
        ReadMidi midi = MidiReader::read(MidiWriter::write(song));
        ASSERT_EQ(midi.error, "") << tick;
        auto starts = channelEvents(midi.tracks[1], 0x90);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]->tick, tick);
        EXPECT_EQ(midi.tracks[1].endTick, tick + 10);
    }
}

// The first note ends at 480, just where the second begins. Were the start written first, the
// release after it would silence the new note at once.
TEST(MidiWriter, ReleaseComesBeforeARestrikeOfTheSameKeyAtOneTick) {
    MidiSong song;
    song.tempo = {{0, 120}};
    MidiPart p;
    p.notes = {{480, 480, 60, 90}, {0, 480, 60, 90}};   // out of order on purpose
    song.parts = {p};
    song.endTick = 960;
    ReadMidi midi = MidiReader::read(MidiWriter::write(song));
    ASSERT_EQ(midi.error, "");
    std::vector<std::pair<int64_t, int>> seen;
    // Events are gathered in file order, because the tick alone cannot tell which of the two at
    // 480 comes first.
    for (const ReadEvent& e : midi.tracks[1].events)
        if (e.status == 0x90 || e.status == 0x80) seen.push_back({e.tick, e.status});
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int>>{{0, 0x90}, {480, 0x80}, {480, 0x90}, {960, 0x80}}));
}

TEST(MidiWriter, OutOfRangeValuesAreClampedIntoMidiRange) {
    MidiSong song;
    song.tempo = {{0, 120}};
    MidiPart p;
    p.volume = 300;
    // Each value moves to the nearest one allowed: key 200 to 127, velocity 0 to 1, length 0 to 1
    // tick, which puts the release at tick 1.
    p.notes = {{0, 0, 200, 0}};   // key too high, silent velocity, no length
    song.parts = {p};
    song.endTick = 10;
    ReadMidi midi = MidiReader::read(MidiWriter::write(song));
    ASSERT_EQ(midi.error, "");
    auto starts = channelEvents(midi.tracks[1], 0x90);
    auto releases = channelEvents(midi.tracks[1], 0x80);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->data, (std::vector<uint8_t>{127, 1}));   // velocity 0 would be a release
    EXPECT_EQ(releases[0]->tick, 1);
    for (const ReadEvent& e : midi.tracks[1].events) {
        // Controller 7 is the channel volume, where the 300 asked for must arrive as 127.
        if ((e.status & 0xf0) == 0xb0 && e.data[0] == 7) {
            EXPECT_EQ(e.data[1], 127);
        }
    }
}

TEST(MidiWriter, TempoIsStoredInWholeMicrosecondsAQuarter) {
    struct Case {
        double bpm;
        uint32_t micros;
    };
    // 60,000,000 / 97 is 618556.70 and rounds up, while 60,000,000 / 172 is 348837.21 and rounds
    // down.
    for (Case c : {Case{120, 500000}, Case{60, 1000000}, Case{97, 618557}, Case{172, 348837}})
        EXPECT_EQ(MidiWriter::microsPerQuarter(c.bpm), c.micros) << c.bpm;
}
