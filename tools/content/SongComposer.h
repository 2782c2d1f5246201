// Composes one level's song in its group's style: a two-bar count-in of drums, sections of
// verse and chorus with drums, bass, chords, an optional pad and a melody, and a closing chord.
// Everything lies on a grid of sixteenths at one tempo, so every beat time is exact.
#pragma once

#include <vector>

#include "tools/content/ContentRandom.h"
#include "tools/content/MidiSong.h"

namespace content {

struct ComposedSong {
    MidiSong midi;
    int firstPlayBeat = 0;      ///< the first beat after the count-in
    int finalBeat = 0;          ///< the downbeat of the closing chord
    std::vector<double> beats;  ///< seconds of every beat, from the tempo map
};

class SongComposer {
public:
    /// A song of the group (1-5) lasting about targetSeconds (whole bars: it may differ by up to
    /// half a bar, and is never shorter than 12 bars).
    static ComposedSong compose(int group, double targetSeconds, ContentRandom& rng);
};

}  // namespace content
