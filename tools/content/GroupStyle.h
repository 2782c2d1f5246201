// The musical character of each of the five groups: tempo range, keys and scales, chord
// progressions, General MIDI instruments and the rhythm patterns a song of the group draws
// from. Each song picks its own combination, so songs of one group share a character without
// sounding alike.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace content {

/// One bar of drums on a grid of sixteenths: for each General MIDI drum key, one character per
/// step: 'X' accent, 'x' normal, 'o' ghost, '.' nothing.
using DrumBar = std::map<int, std::string>;

struct GroupStyle {
    std::string mood;                          ///< a word for the progress bar and the song titles
    int bpmMin = 100, bpmMax = 120;
    std::vector<int> roots;                    ///< tonic pitch classes (0 = C)
    std::vector<std::vector<int>> scales;      ///< semitone steps of each scale degree from the tonic
    std::vector<std::vector<int>> progressions;///< four chords a phrase, as scale degrees (0-based)
    std::vector<int> bassPrograms, chordPrograms, melodyPrograms, padPrograms;  ///< empty pads: no pad
    /// Bass rhythm, 16 sixteenths: 'r' root, 'f' fifth, 'o' octave, 't' third, '-' hold, '.' rest.
    std::vector<std::string> bassPatterns;
    /// Chord rhythm, 16 sixteenths: 'x' strike, '-' hold, '.' rest.
    std::vector<std::string> chordPatterns;
    /// Melody rhythm over two bars, 32 sixteenths: 'x' note, '-' hold, '.' rest.
    std::vector<std::string> melodyRhythms;
    std::vector<DrumBar> verseDrums, chorusDrums;
    DrumBar fill;                              ///< the last beat of a section (steps 12-15 used)
    int melodyOctave = 5;                      ///< octave of the tonic the melody moves around
    /// Channel volumes (controller 7), balanced by ear and by measured loudness through the
    /// General MIDI SoundFont: synth leads and basses sound far louder than pianos and guitars,
    /// and the drums must stay clearly on top for the player to tap to.
    struct Mix {
        int drums = 110, bass = 92, chords = 90, melody = 88, pad = 70;
    } mix;

    /// Group 1 to 5; any other number is a programming error and throws std::out_of_range.
    static const GroupStyle& forGroup(int group);
};

}  // namespace content
