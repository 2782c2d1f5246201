// The composed songs: a full band in General MIDI terms, in each group's character.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "tools/content/GroupStyle.h"
#include "tools/content/SongComposer.h"
#include "tools/content/TempoMap.h"

using namespace content;

namespace {

// Composes songs from fixed seeds and checks the result as data, without playing it: the parts by
// name, their notes' ranges and timing, the beat list against the tempo map, and the variety
// between seeds. The lookup here returns null for a missing part and otherwise a pointer into the
// song, valid while that song lives. The last test leaves the composer aside and checks the
// pattern tables of the styles themselves. Ticks run at 480 a beat, so a four-beat bar is 1920.
const MidiPart* partNamed(const MidiSong& song, const std::string& name) {
    for (const MidiPart& p : song.parts)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

TEST(SongComposer, EverySongHasDrumsOnChannelTenBassChordsAndMelody) {
    for (int group = 1; group <= 5; ++group) {
        ContentRandom rng(40 + group);
        ComposedSong song = SongComposer::compose(group, 60, rng);
        const MidiPart* drums = partNamed(song.midi, "Drums");
        const MidiPart* bass = partNamed(song.midi, "Bass");
        const MidiPart* chords = partNamed(song.midi, "Chords");
        const MidiPart* melody = partNamed(song.midi, "Melody");
        // A missing part has to stop the test here, because the pointers are followed below.
        ASSERT_TRUE(drums && bass && chords && melody) << "group " << group;
        EXPECT_EQ(drums->channel, 9);
        std::set<int> channels;
        for (const MidiPart& p : song.midi.parts) {
            // insert reports false for a channel already taken. A program change applies to a
            // whole channel, so two parts sharing one would also share their instrument.
            EXPECT_TRUE(channels.insert(p.channel).second) << "group " << group << ": two parts on one channel";
            EXPECT_GE(p.program, 0);
            EXPECT_LE(p.program, 127);
            EXPECT_FALSE(p.notes.empty()) << p.name;
            for (const MidiNote& n : p.notes) {
                EXPECT_GE(n.velocity, 1);
                EXPECT_LE(n.velocity, 127);
                EXPECT_GT(n.length, 0);
                // A note may end on the last tick but not beyond it, so that its release still
                // fits before the track ends.
                EXPECT_LE(n.tick + n.length, song.midi.endTick) << p.name;
            }
        }
        for (const MidiNote& n : drums->notes) {
            EXPECT_GE(n.key, 35) << "outside the General MIDI kit";
            EXPECT_LE(n.key, 81) << "outside the General MIDI kit";
        }
        // Key 60 is middle C.
        for (const MidiNote& n : bass->notes) EXPECT_LT(n.key, 60) << "group " << group << ": bass above middle C";
        for (const MidiNote& n : melody->notes) {
            EXPECT_GE(n.key, 55) << "group " << group << ": melody in the bass";
            EXPECT_LE(n.key, 91) << "group " << group << ": melody too shrill";
        }
        // The count-in: the first two bars hold drums and bass only.
        for (const MidiNote& n : melody->notes) EXPECT_GE(n.tick, 2 * 1920);
        for (const MidiNote& n : chords->notes) EXPECT_GE(n.tick, 2 * 1920);
    }
}

TEST(SongComposer, NoPartRestrikesAKeyThatIsStillSounding) {
    // A player would cut the first note at the second one's start, or hang the key.
    for (int group = 1; group <= 5; ++group) {
        ContentRandom rng(7 * group);
        ComposedSong song = SongComposer::compose(group, 90, rng);
        for (const MidiPart& p : song.midi.parts) {
            // Holds the tick at which each key's latest note ends. A key not met before reads as
            // 0, so its first note passes at any tick from 0 on. The map starts empty for each
            // part, as a key on another channel is a separate voice.
            std::map<int, int64_t> soundingUntil;
            std::vector<MidiNote> notes = p.notes;
            // The sweep needs notes in order of start, which a part does not promise, so a copy is
            // sorted.
            std::stable_sort(notes.begin(), notes.end(), [](auto& a, auto& b) { return a.tick < b.tick; });
            for (const MidiNote& n : notes) {
                // Equality is allowed: a note may start on the very tick at which the last one on
                // its key ends.
                EXPECT_GE(n.tick, soundingUntil[n.key]) << "group " << group << " " << p.name << " key " << n.key
                                                        << " at tick " << n.tick;
                soundingUntil[n.key] = n.tick + n.length;
            }
        }
    }
}

TEST(SongComposer, BeatsCoverTheWholeSongAtItsTempo) {
    ContentRandom rng(3);
    ComposedSong song = SongComposer::compose(4, 50, rng);
    const double bpm = song.midi.tempo.at(0).bpm;
    // Both ends count, hence the + 1: twelve bars are 23040 ticks and give 49 beat times.
    ASSERT_EQ(song.beats.size(), static_cast<size_t>(song.midi.endTick / 480 + 1));
    EXPECT_EQ(song.beats, TempoMap(song.midi).beatTimes(song.midi.endTick));
    // The tempo is kept in whole microseconds a beat, so the time may be off by up to half a
    // microsecond.
    EXPECT_NEAR(song.beats[1], 60.0 / bpm, 1e-6);
    // Beat 8 is the first after the two-bar count-in, at tick 3840.
    EXPECT_EQ(song.firstPlayBeat, 8);
    EXPECT_EQ(song.finalBeat + 8, static_cast<int>(song.beats.size()) - 1) << "a closing chord and a bar to ring out";
    const double seconds = song.beats.back();
    // The song is made of whole bars, so it may miss the 50 seconds by up to half a bar. At 120
    // beats a minute a bar lasts 2 seconds and the slack is 1.
    EXPECT_NEAR(seconds, 50, 0.5 * 4 * 60 / bpm + 1e-9);
}

TEST(SongComposer, ShortTargetsStillMakeTwelveBars) {
    ContentRandom rng(1);
    ComposedSong song = SongComposer::compose(1, 5, rng);
    // Five seconds would make only a few bars, so the least length takes over.
    EXPECT_EQ(song.midi.endTick, 12 * 1920);
}

TEST(SongComposer, SongsOfOneGroupDifferAndGroupsKeepTheirTempoRange) {
    for (int group = 1; group <= 5; ++group) {
        const GroupStyle& style = GroupStyle::forGroup(group);
        // A song's fingerprint: tempo, melody program, chord program and first melody key. The set
        // drops repeats, so its size counts the distinct songs.
        std::set<std::tuple<double, int, int, int>> kinds;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            ContentRandom rng(seed);
            ComposedSong song = SongComposer::compose(group, 45, rng);
            double bpm = song.midi.tempo[0].bpm;
            EXPECT_GE(bpm, style.bpmMin);
            EXPECT_LE(bpm, style.bpmMax);
            const MidiPart* melody = partNamed(song.midi, "Melody");
            kinds.insert({bpm, melody->program, partNamed(song.midi, "Chords")->program, melody->notes[0].key});
        }
        // Of six seeds, one may repeat another's fingerprint.
        EXPECT_GE(kinds.size(), 5u) << "group " << group << " songs sound alike";
    }
}

// A pattern is a string with one character a step, 16 to a bar, and melody rhythms run to 32. A
// string of another length would not line up with the bar.
TEST(GroupStyle, EveryPatternFillsWholeBars) {
    for (int group = 1; group <= 5; ++group) {
        const GroupStyle& s = GroupStyle::forGroup(group);
        for (const auto& p : s.bassPatterns) EXPECT_EQ(p.size(), 16u) << group << ": " << p;
        for (const auto& p : s.chordPatterns) EXPECT_EQ(p.size(), 16u) << group << ": " << p;
        for (const auto& p : s.melodyRhythms) EXPECT_EQ(p.size(), 32u) << group << ": " << p;
        // Verse bars, chorus bars and the fill go into one list, as the same rule holds for them
        // all.
        std::vector<DrumBar> bars = s.verseDrums;
        bars.insert(bars.end(), s.chorusDrums.begin(), s.chorusDrums.end());
        bars.push_back(s.fill);
        for (const DrumBar& bar : bars)
            for (const auto& [key, steps] : bar) EXPECT_EQ(steps.size(), 16u) << group << " drum " << key << ": " << steps;
        for (const auto& p : s.melodyRhythms) EXPECT_EQ(p[0] == '-', false) << "a hold with nothing to hold";
    }
    // Groups run from 1 to 5, and a number past the end throws instead of falling back to some
    // style.
    EXPECT_THROW(GroupStyle::forGroup(6), std::out_of_range);
}
