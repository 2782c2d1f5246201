// The five groups' palettes. Program numbers are General MIDI's, counted from 0; drum keys are
// those of the General MIDI kit on channel 10.
#include "tools/content/GroupStyle.h"

#include <stdexcept>

namespace content {
namespace {

// Fills one GroupStyle for each group by hand: each builder function starts from the struct's
// defaults, sets its palette and returns it by value. GroupStyle::forGroup, the way in, gathers
// the five results on its first call and afterwards hands out references to them. The styles are
// pure data; each character of a rhythm string is one sixteenth, so index 4 is the second beat of
// a bar. The enumerators convert to the int keys of DrumBar, a sorted map, so drums are walked in
// key order, not in the order written.
enum Drum {
    Kick = 36, Rim = 37, Snare = 38, Clap = 39, LowTom = 45, ClosedHat = 42, PedalHat = 44,
    OpenHat = 46, MidTom = 47, HighTom = 50, Ride = 51, Tambourine = 54, HighBongo = 60,
    LowBongo = 61, MuteConga = 62, OpenConga = 63, LowConga = 64, Shaker = 70, Claves = 75,
};

// Each scale has seven entries, so progressions may use degrees 0 to 6. A chord's root is the
// tonic plus the entry: with tonic 2, degree 4 gives 2 + 7 = 9.
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
// Differs from kMinor only in degree 5, which is 9 instead of 8.
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};
// Differs from kMajor only in degree 6, which is 10 instead of 11.
const std::vector<int> kMixolydian{0, 2, 4, 5, 7, 9, 10};
// Differs from kMinor only in degree 6: 11 instead of 10, a semitone below the tonic.
const std::vector<int> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

GroupStyle sunnyPop() {
    GroupStyle s;
    s.mood = "sunny";
    s.bpmMin = 92, s.bpmMax = 108;
    s.roots = {0, 2, 5, 7, 9};
    s.scales = {kMajor};
    s.progressions = {{0, 4, 5, 3}, {0, 5, 3, 4}, {3, 0, 4, 5}, {0, 3, 5, 4}, {5, 3, 0, 4}};
    s.bassPrograms = {33, 32};          // fingered, acoustic bass
    s.chordPrograms = {0, 1, 4};        // grand, bright piano, electric piano
    s.melodyPrograms = {73, 11, 71};    // flute, vibraphone, clarinet
    s.padPrograms = {48, 89};           // strings, warm pad
    // The first pattern holds the root for eight sixteenths, then the fifth for eight. Every
    // string needs 16 characters to fill the bar.
    s.bassPatterns = {"r-------f-------", "r---r---f---o---", "r-----r-f-------", "r---.-r-f---t---"};
    s.chordPatterns = {"x---x---x---x---", "x-------x---x---", "x--x--x---x-----"};
    // Each string spans two bars, so index 16 is the second bar's first beat. The closing dots or
    // holds leave space before the phrase comes round again.
    s.melodyRhythms = {"x---x---x-x-x---x-------x---....",
                       "x-x-x---x---x---x-------........",
                       "x---x-x-x-------x---x---x-x-x---",
                       "....x-x-x---x---x-------x-------"};
    // The snare's accents at steps 4 and 12 fall on beats two and four.
    s.verseDrums = {{{Kick, "X.......x.......", }, {Snare, "....X.......X..."}, {ClosedHat, "x.x.x.x.x.x.x.x."}},
                    {{Kick, "X.....x.x.......", }, {Snare, "....X.......X..."}, {ClosedHat, "x.o.x.o.x.o.x.o."}}};
    s.chorusDrums = {{{Kick, "X.......x.x.....", }, {Snare, "....X.......X..."}, {ClosedHat, "x.x.x.x.x.x.x.x."}, {Tambourine, "....x.......x..."}},
                     {{Kick, "X.....x.X.......", }, {Snare, "....X.......X..o"}, {OpenHat, "..x...x...x...x."}, {ClosedHat, "x...x...x...x..."}}};
    // Steps 0 to 11 stay silent, since only the last beat belongs to the fill; the snare leads to
    // an accent on step 15.
    s.fill = {{Snare, "............x.xX"}, {Kick, "............X..."}};
    // Positional, in the order of Mix: drums, bass, chords, melody, pad. The drums hold the
    // highest value in all five groups.
    s.mix = {110, 92, 92, 88, 72};
    return s;
}

GroupStyle neonDance() {
    GroupStyle s;
    s.mood = "neon";
    s.bpmMin = 118, s.bpmMax = 128;
    s.roots = {9, 4, 2, 7, 0};
    s.scales = {kMinor, kDorian};
    // Minor and Dorian disagree only on degree 5, so a chord there has its root 8 or 9 semitones
    // above the tonic depending on the scale drawn.
    s.progressions = {{0, 5, 2, 6}, {0, 6, 5, 6}, {0, 3, 5, 4}, {5, 6, 0, 0}, {0, 2, 6, 3}};
    s.bassPrograms = {38, 39};          // synth bass 1 and 2
    s.chordPrograms = {90, 50, 4};      // polysynth pad, synth strings, electric piano
    s.melodyPrograms = {80, 81, 84};    // square, sawtooth, charang leads
    s.padPrograms = {88, 91};           // new age, choir pad
    // The first pattern sounds on steps 2, 6, 10 and 14, halfway between the kicks on 0, 4, 8 and
    // 12.
    s.bassPatterns = {"..r-..r-..r-..r-", "r.r.o.r.r.r.o.r.", "..r...r...r...o.", "r..r..r...r..r.."};
    s.chordPatterns = {"..x...x...x...x.", "x..x..x...x..x..", "..x-..x-..x-..x-"};
    s.melodyRhythms = {"x-x-x-..x-x-x---x-x-x-..x-------",
                       "x---..x-x---..x-x-x-x-x-x-------",
                       "x.x.x.x.x---x---x.x.x.x.x-------",
                       "..x-x-x-..x-x-x-x-------........"};
    s.verseDrums = {{{Kick, "X...X...X...X..."}, {Clap, "....x.......x..."}, {OpenHat, "..x...x...x...x."}},
                    {{Kick, "X...X...X...X..."}, {Clap, "....x.......x..."}, {ClosedHat, "xxxxxxxxxxxxxxxx"}}};
    s.chorusDrums = {{{Kick, "X...X...X...X..."}, {Clap, "....X.......X..."}, {Snare, "....x.......x..."}, {OpenHat, "..x...x...x...x."}, {ClosedHat, "x.x.x.x.x.x.x.x."}},
                     {{Kick, "X...X...X...X..."}, {Clap, "....X.......X..x"}, {OpenHat, "..X...X...X...X."}, {Tambourine, "x.x.x.x.x.x.x.x."}}};
    s.fill = {{Snare, "............xxxX"}, {Kick, "............X.X."}};
    s.melodyOctave = 5;
    s.mix = {115, 70, 60, 64, 60};
    return s;
}

GroupStyle garageRock() {
    GroupStyle s;
    s.mood = "garage";
    s.bpmMin = 104, s.bpmMax = 120;
    s.roots = {4, 9, 7, 2, 0};
    s.scales = {kMixolydian, kDorian};
    // Only degrees 0, 3, 4 and 6 appear, which lie at 0, 5, 7 and 10 semitones in both scales. The
    // chord roots are therefore the same whichever scale is drawn; a degree 1, 2 or 5 added here
    // could break that only at degree 2, where the scales differ.
    s.progressions = {{0, 6, 3, 0}, {0, 3, 0, 3}, {0, 3, 4, 3}, {0, 6, 0, 4}, {3, 0, 6, 0}};
    s.bassPrograms = {34, 33};          // picked, fingered bass
    s.chordPrograms = {29, 16, 27};     // overdriven guitar, drawbar organ, clean guitar
    s.melodyPrograms = {56, 65, 66};    // trumpet, alto sax, tenor sax
    // No pad plays in this group. ContentRandom::pick would index element 0 of an empty list, so
    // the list has to be tested before a program is drawn.
    s.padPrograms = {};
    s.bassPatterns = {"r.r.r.r.r.r.f.o.", "r--.r-.rf--.f-.f", "r-.r-.r-o-.o-.f-", "r.......r.r.f..."};
    s.chordPatterns = {"x-.x-.x-x-.x-.x-", "x.......x.x.....", "x--x--x-x---x---"};
    s.melodyRhythms = {"x--x--x-x-------x--x--x-x---....",
                       "..x-x-..x---x---..x-x-..x-------",
                       "x-x-x-x-x---....x-x-x-x-x-------",
                       "x-------x--x--x-x-------x-x-x---"};
    s.verseDrums = {{{Kick, "X.....x...x....."}, {Snare, "....X.......X..."}, {ClosedHat, "x.x.x.x.x.x.x.x."}},
                    {{Kick, "X..x..x...X....."}, {Snare, "....X..o....X..."}, {ClosedHat, "x.x.x.x.x.x.x.x."}}};
    s.chorusDrums = {{{Kick, "X.....x.X.x....."}, {Snare, "....X.......X..."}, {Ride, "x.x.x.x.x.x.x.x."}},
                     {{Kick, "X.x...x.X.......", }, {Snare, "....X.......X.o."}, {OpenHat, "x...x...x...x..."}, {PedalHat, "..x...x...x...x."}}};
    // One drum a sixteenth, falling from high tom to low tom and landing on an accented snare at
    // step 15.
    s.fill = {{HighTom, "............x..."}, {MidTom, ".............x.."}, {LowTom, "..............x."}, {Snare, "...............X"}};
    // The pad volume is 0 to match the empty padPrograms.
    s.mix = {110, 96, 84, 90, 0};
    return s;
}

GroupStyle islandBreeze() {
    GroupStyle s;
    s.mood = "island";
    s.bpmMin = 100, s.bpmMax = 116;
    s.roots = {7, 0, 5, 2, 10};
    s.scales = {kMajor, kMixolydian};
    // Degree 6, the only one on which the two scales differ, is not used, so the chord roots do
    // not depend on the scale drawn.
    s.progressions = {{0, 3, 4, 3}, {0, 4, 3, 4}, {1, 4, 0, 0}, {0, 0, 3, 4}, {0, 5, 1, 4}};
    s.bassPrograms = {32, 35};          // acoustic, fretless bass
    s.chordPrograms = {24, 12, 46};     // nylon guitar, marimba, harp
    s.melodyPrograms = {114, 75, 108, 79};  // steel drums, pan flute, kalimba, ocarina
    s.padPrograms = {52};               // choir aahs
    s.bassPatterns = {"r-----r-f-----f-", "r--r----f--f----", "r-----o-r---f---", "r..r..f.r..r..f."};
    s.chordPatterns = {"..x-..x-..x-..x-", "x..x..x.x..x..x.", ".x.x.x.x.x.x.x.x"};
    s.melodyRhythms = {"x--x--x---x-x---x--x--x-x-------",
                       "x-x-..x-x-x-..x-x-------x-x-x---",
                       "...x..x-x---x---...x..x-x-------",
                       "x---x-x-..x-x---x---x-x-x-------"};
    s.verseDrums = {{{Kick, "X.......X......."}, {Rim, "...x..x....x..x."}, {Shaker, "xoxoxoxoxoxoxoxo"}, {MuteConga, "..x...x...x...x."}, {OpenConga, ".......x.......x"}},
                    {{Kick, "X..x....X..x...."}, {Claves, "x..x..x...x.x..."}, {Shaker, "xoxoxoxoxoxoxoxo"}, {LowConga, "....x.......x..."}}};
    s.chorusDrums = {{{Kick, "X.......X......."}, {Snare, "....x.......x..."}, {Shaker, "xoxoxoxoxoxoxoxo"}, {HighBongo, "..x.x...x.x.x..."}, {LowBongo, ".x...x...x...x.."}},
                     {{Kick, "X..x....X..x...."}, {Rim, "....x.......x..."}, {Claves, "x..x..x...x.x..."}, {OpenConga, "..x..x....x..x.."}, {Tambourine, "x.x.x.x.x.x.x.x."}}};
    // The two congas alternate: open on steps 12 and 14, low on 13 and 15, the last one accented.
    s.fill = {{OpenConga, "............x.x."}, {LowConga, ".............x.X"}};
    s.mix = {110, 96, 90, 88, 64};
    return s;
}

GroupStyle hyperDrive() {
    GroupStyle s;
    s.mood = "hyper";
    s.bpmMin = 150, s.bpmMax = 172;
    s.roots = {4, 2, 11, 9, 6};
    s.scales = {kMinor, kHarmonicMinor};
    // Each progression passes through degree 6, whose root is 10 semitones up in minor and 11 in
    // harmonic minor, so the scale drawn always shifts one chord's root.
    s.progressions = {{0, 5, 6, 0}, {0, 3, 6, 2}, {5, 6, 0, 0}, {0, 6, 5, 4}, {0, 0, 5, 6}};
    s.bassPrograms = {39, 87};          // synth bass 2, bass and lead
    s.chordPrograms = {62, 89, 50};     // synth brass, warm pad, synth strings
    s.melodyPrograms = {81, 86, 80};    // sawtooth, fifths, square leads
    s.padPrograms = {95, 88};           // sweep pad, new age
    s.bassPatterns = {"r-..r-..r-..r-r.", "r-r-o-r-r-r-o-f-", "r---..r-r---..f-", "r.r.r.r.f.f.o.o."};
    // Two or three long strikes a bar: at 150 to 172 beats a minute a sixteenth lasts only about
    // 0.09 to 0.1 seconds.
    s.chordPatterns = {"x-------x-------", "x-----x-----x---", "x---------x-----"};
    s.melodyRhythms = {"x-x-x-x-x---x---x-x-x-x-x-------",
                       "x---x---x-x-x---x---x---x-x-x---",
                       "x-x---x-x-x---x-x-x---x-x-------",
                       "x-------x-x-x-x-x-------x-x-x-x-"};
    s.verseDrums = {{{Kick, "X.........X....."}, {Snare, "....X.......X..."}, {ClosedHat, "x.x.x.x.x.x.x.x."}},
                    {{Kick, "X.........x.X..."}, {Snare, "....X..o.o..X..."}, {ClosedHat, "xoxoxoxoxoxoxoxo"}}};
    s.chorusDrums = {{{Kick, "X.........X....."}, {Snare, "....X.......X..o"}, {Ride, "x.x.x.x.x.x.x.x."}, {ClosedHat, "xxxxxxxxxxxxxxxx"}},
                     {{Kick, "X.X.......X.x..."}, {Snare, "....X..o....X..."}, {OpenHat, "..x...x...x...x."}, {ClosedHat, "xoxoxoxoxoxoxoxo"}}};
    s.fill = {{Snare, "............xxxx"}, {HighTom, "............x..."}, {LowTom, "..............xX"}};
    s.melodyOctave = 5;
    s.mix = {118, 66, 80, 60, 58};
    return s;
}

}  // namespace

const GroupStyle& GroupStyle::forGroup(int group) {
    // The order here is the group number, so builders must not be swapped. Building inside the
    // function, not at namespace scope, puts it off until the first call; the scale vectors above
    // must be initialised by then, as they are once main runs. The vector is never changed, so
    // returned references stay valid.
    static const std::vector<GroupStyle> styles{sunnyPop(), neonDance(), garageRock(), islandBreeze(), hyperDrive()};
    if (group < 1 || group > static_cast<int>(styles.size())) throw std::out_of_range("no group " + std::to_string(group));
    return styles[static_cast<size_t>(group - 1)];
}

}  // namespace content
