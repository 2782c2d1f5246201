// Song composition: the form, then each part bar by bar over the chord of the bar.
#include "tools/content/SongComposer.h"

#include <algorithm>
#include <cmath>

#include "tools/content/GroupStyle.h"
#include "tools/content/TempoMap.h"

namespace content {
namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kStep = kTicksPerQuarter / 4;   // one sixteenth
constexpr int kBar = kStep * 16;
constexpr int kIntroBars = 2;
constexpr int kCrash = 49;
constexpr int kKick = 36;
constexpr int kClosedHat = 42;

enum Channel { BassChannel = 0, ChordChannel = 1, MelodyChannel = 2, PadChannel = 3, DrumChannel = 9 };

/// The song's harmony: a tonic, a scale and the chord (as a scale degree) of every bar.
struct Harmony {
    int root = 0;
    std::vector<int> scale;

    /// MIDI key of a scale degree (any integer: degrees beyond the scale move by octaves) in the
    /// octave whose C is 12 * (octave + 1).
    int key(int degree, int octave) const {
        int n = static_cast<int>(scale.size());
        int wraps = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
        int inScale = degree - wraps * n;
        return 12 * (octave + 1 + wraps) + root + scale[static_cast<size_t>(inScale)];
    }
};

bool isChordTone(int degree, int chord) {
    int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int nearestChordTone(int degree, int chord) {
    for (int off : {0, -1, 1, -2, 2, -3, 3})
        if (isChordTone(degree + off, chord)) return degree + off;
    return degree;
}

int humanise(int velocity, ContentRandom& rng) { return std::clamp(velocity + rng.between(-5, 5), 1, 127); }

/// Note starts of a rhythm string ('x' or another start letter, '-' holds, '.' rests): the step,
/// the letter and the number of steps it sounds.
struct Hit {
    int step;
    char letter;
    int steps;
};

std::vector<Hit> hits(const std::string& pattern) {
    std::vector<Hit> out;
    for (int i = 0; i < static_cast<int>(pattern.size()); ++i) {
        if (pattern[i] == '-' || pattern[i] == '.') continue;
        int len = 1;
        while (i + len < static_cast<int>(pattern.size()) && pattern[i + len] == '-') ++len;
        out.push_back({i, pattern[i], len});
    }
    return out;
}

/// Articulated length: a small gap before the next note so repeated keys restrike cleanly.
int64_t sounding(int steps) { return steps * kStep - kStep / 8; }

struct Section {
    int firstBar;
    int bars;
    bool chorus;
};

struct SongChoices {
    const GroupStyle* style;
    Harmony harmony;
    std::vector<int> progressionA, progressionB;
    std::string bassA, bassB, chords, rhythmA, rhythmB;
    DrumBar verse, chorus;
    bool pad;
};

int chordOfBar(const SongChoices& c, const Section& s, int bar) {
    const auto& prog = s.chorus ? c.progressionB : c.progressionA;
    return prog[static_cast<size_t>((bar - s.firstBar) % static_cast<int>(prog.size()))];
}

void addDrumBar(MidiPart& drums, const DrumBar& bar, int64_t at, bool fill, const DrumBar& fillBar, ContentRandom& rng) {
    auto keepsTime = [](int key) { return key == 42 || key == 44 || key == 46 || key == 70 || key == 69 || key == 54; };
    for (const auto& [key, steps] : bar) {
        for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
            if (fill && i >= 12 && !keepsTime(key)) continue;
            char c = steps[static_cast<size_t>(i)];
            int v = c == 'X' ? 112 : c == 'x' ? 90 : c == 'o' ? 52 : 0;
            if (v > 0) drums.notes.push_back({at + i * kStep, kStep, key, humanise(v, rng)});
        }
    }
    if (!fill) return;
    for (const auto& [key, steps] : fillBar)
        for (int i = 12; i < static_cast<int>(steps.size()); ++i) {
            char c = steps[static_cast<size_t>(i)];
            if (c != '.') drums.notes.push_back({at + i * kStep, kStep, key, humanise(c == 'X' ? 118 : 96, rng)});
        }
}

/// The chord's root in the bass's lowest octave, E1 to D#2, so octaves and fifths above it
/// stay below middle C.
int bassRoot(const Harmony& h, int chord) {
    int key = h.key(chord, 2);
    while (key >= 40) key -= 12;
    while (key < 28) key += 12;
    return key;
}

void addBassBar(MidiPart& bass, const SongChoices& c, const std::string& pattern, int chord, int64_t at, ContentRandom& rng) {
    const Harmony& h = c.harmony;
    const int root = bassRoot(h, chord);
    for (const Hit& hit : hits(pattern)) {
        int key = root;
        if (hit.letter == 'f') key = root + h.key(chord + 4, 2) - h.key(chord, 2);
        if (hit.letter == 'o') key = root + 12;
        if (hit.letter == 't') key = root + h.key(chord + 2, 2) - h.key(chord, 2);
        int v = hit.step % 4 == 0 ? 100 : 86;
        bass.notes.push_back({at + hit.step * kStep, sounding(hit.steps), key, humanise(v, rng)});
    }
}

/// The chord's three tones between G3 and F#5, the nearest inversion to middle C.
std::vector<int> voicing(const Harmony& h, int chord) {
    std::vector<int> keys;
    for (int d : {0, 2, 4}) {
        int k = h.key(chord + d, 4);
        while (k >= 67) k -= 12;
        while (k < 55) k += 12;
        keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void addChordBar(MidiPart& part, const Harmony& h, const std::string& pattern, int chord, int64_t at, int velocity, ContentRandom& rng) {
    for (const Hit& hit : hits(pattern))
        for (int key : voicing(h, chord))
            part.notes.push_back({at + hit.step * kStep, sounding(hit.steps), key, humanise(hit.step % 4 == 0 ? velocity + 8 : velocity, rng)});
}

/// The contour of a two-bar phrase: for each note of the rhythm, the step in scale degrees
/// from the note before.
std::vector<int> contour(size_t notes, ContentRandom& rng) {
    static const std::vector<int> moves{-2, -1, -1, 0, 1, 1, 2, 3, -3};
    std::vector<int> out;
    for (size_t i = 0; i < notes; ++i) out.push_back(rng.pick(moves));
    return out;
}

/// One section's melody: four phrases of two bars on one rhythm, the first shape repeated, the
/// second varied, and the last bar of the section landing on the tonic.
void addMelody(MidiPart& melody, const SongChoices& c, const Section& s, ContentRandom& rng) {
    const std::string& rhythm = s.chorus ? c.rhythmB : c.rhythmA;
    std::vector<Hit> notes = hits(rhythm);
    std::vector<int> shapeA = contour(notes.size(), rng), shapeB = contour(notes.size(), rng);
    const int low = s.chorus ? 0 : -3, high = s.chorus ? 9 : 7;
    int degree = s.chorus ? 4 : 0;
    // Keys high in the octave take the tonic an octave down, so leads stay out of the shrill top.
    int octave = c.style->melodyOctave - (c.harmony.root >= 6 ? 1 : 0);
    for (int phrase = 0; phrase * 2 < s.bars; ++phrase) {
        const auto& shape = phrase % 2 == 0 ? shapeA : shapeB;
        bool closing = (phrase + 1) * 2 >= s.bars;
        for (size_t i = 0; i < notes.size(); ++i) {
            const Hit& n = notes[i];
            int bar = s.firstBar + phrase * 2 + n.step / 16;
            if (bar >= s.firstBar + s.bars) break;
            int chord = chordOfBar(c, s, bar);
            degree = std::clamp(degree + shape[i], low, high);
            if (n.step % 8 == 0) degree = nearestChordTone(degree, chord);
            if (closing && i + 1 == notes.size()) degree = degree > 3 ? 7 : 0;
            int v = n.step % 8 == 0 ? 98 : 86;
            melody.notes.push_back({int64_t(s.firstBar + phrase * 2) * kBar + n.step * kStep, sounding(n.steps),
                                    c.harmony.key(degree, octave), humanise(v, rng)});
        }
    }
}

std::vector<Section> form(int bodyBars) {
    std::vector<Section> sections;
    for (int bar = kIntroBars, k = 0; bar < kIntroBars + bodyBars; ++k) {
        int len = std::min(8, kIntroBars + bodyBars - bar);
        sections.push_back({bar, len, k % 2 == 1});
        bar += len;
    }
    return sections;
}

SongChoices choose(const GroupStyle& style, ContentRandom& rng) {
    SongChoices c;
    c.style = &style;
    c.harmony.root = rng.pick(style.roots);
    c.harmony.scale = rng.pick(style.scales);
    c.progressionA = rng.pick(style.progressions);
    do c.progressionB = rng.pick(style.progressions);
    while (c.progressionB == c.progressionA && style.progressions.size() > 1);
    c.bassA = rng.pick(style.bassPatterns);
    c.bassB = rng.pick(style.bassPatterns);
    c.chords = rng.pick(style.chordPatterns);
    c.rhythmA = rng.pick(style.melodyRhythms);
    c.rhythmB = rng.pick(style.melodyRhythms);
    c.verse = rng.pick(style.verseDrums);
    c.chorus = rng.pick(style.chorusDrums);
    c.pad = !style.padPrograms.empty();
    return c;
}

MidiPart part(std::string name, int channel, int program, int volume, int pan, int reverb) {
    MidiPart p;
    p.name = std::move(name);
    p.channel = channel;
    p.program = program;
    p.volume = volume;
    p.pan = pan;
    p.reverb = reverb;
    return p;
}

}  // namespace

ComposedSong SongComposer::compose(int group, double targetSeconds, ContentRandom& rng) {
    const GroupStyle& style = GroupStyle::forGroup(group);
    const int bpm = rng.between(style.bpmMin, style.bpmMax);
    SongChoices c = choose(style, rng);

    const double barSeconds = 4 * 60.0 / bpm;
    const int totalBars = std::max(12, static_cast<int>(std::lround(targetSeconds / barSeconds)));
    const int bodyBars = totalBars - kIntroBars - 2;   // the closing chord and its ring take two bars
    const int finalBar = kIntroBars + bodyBars;

    ComposedSong song;
    MidiSong& midi = song.midi;
    midi.ticksPerQuarter = kTicksPerQuarter;
    midi.title = style.mood;
    midi.tempo = {{0, double(bpm)}};
    midi.endTick = int64_t(finalBar + 2) * kBar;

    const GroupStyle::Mix& mix = style.mix;
    MidiPart drums = part("Drums", DrumChannel, 0, mix.drums, 64, 30);
    MidiPart bass = part("Bass", BassChannel, rng.pick(style.bassPrograms), mix.bass, 64, 10);
    MidiPart chords = part("Chords", ChordChannel, rng.pick(style.chordPrograms), mix.chords, 46, 50);
    MidiPart melody = part("Melody", MelodyChannel, rng.pick(style.melodyPrograms), mix.melody, 70, 55);
    MidiPart pad = part("Pad", PadChannel, c.pad ? rng.pick(style.padPrograms) : 0, mix.pad, 84, 80);

    // Count-in: four plain beats, then the verse groove with the bass, so the beat is clear
    // before the first tap can fall.
    for (int beat = 0; beat < 4; ++beat) {
        drums.notes.push_back({beat * 4 * kStep, kStep, kKick, humanise(beat == 0 ? 110 : 96, rng)});
        drums.notes.push_back({beat * 4 * kStep, kStep, kClosedHat, humanise(80, rng)});
    }
    const std::vector<Section> sections = form(bodyBars);
    addDrumBar(drums, c.verse, kBar, true, style.fill, rng);
    addBassBar(bass, c, c.bassA, c.progressionA[0], kBar, rng);

    for (const Section& s : sections) {
        for (int bar = s.firstBar; bar < s.firstBar + s.bars; ++bar) {
            int64_t at = int64_t(bar) * kBar;
            int chord = chordOfBar(c, s, bar);
            bool last = bar + 1 == s.firstBar + s.bars;
            if (bar == s.firstBar) drums.notes.push_back({at, kStep, kCrash, humanise(104, rng)});
            addDrumBar(drums, s.chorus ? c.chorus : c.verse, at, last, style.fill, rng);
            addBassBar(bass, c, s.chorus ? c.bassB : c.bassA, chord, at, rng);
            addChordBar(chords, c.harmony, c.chords, chord, at, s.chorus ? 74 : 66, rng);
            if (c.pad) addChordBar(pad, c.harmony, "x---------------", chord, at, 56, rng);
        }
        addMelody(melody, c, s, rng);
    }

    // The closing chord on the tonic, held through its bar, and a bar of silence to ring out.
    const int64_t end = int64_t(finalBar) * kBar;
    drums.notes.push_back({end, kStep, kCrash, 112});
    drums.notes.push_back({end, kStep, kKick, 112});
    bass.notes.push_back({end, kBar, bassRoot(c.harmony, 0), 100});
    for (int key : voicing(c.harmony, 0)) chords.notes.push_back({end, kBar, key, 80});
    if (c.pad) for (int key : voicing(c.harmony, 0)) pad.notes.push_back({end, kBar, key, 60});
    melody.notes.push_back({end, kBar, c.harmony.key(0, c.style->melodyOctave - (c.harmony.root >= 6 ? 1 : 0)) + 12, 96});

    midi.parts = {std::move(drums), std::move(bass), std::move(chords), std::move(melody)};
    if (c.pad) midi.parts.push_back(std::move(pad));

    song.firstPlayBeat = kIntroBars * 4;
    song.finalBeat = finalBar * 4;
    song.beats = TempoMap(midi).beatTimes(midi.endTick);
    return song;
}

}  // namespace content
