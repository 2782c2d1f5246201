// Word lists and syllables for the invented names.
#include "tools/content/NameMaker.h"

#include <vector>

namespace content {
namespace {

// Draws random names and gives out each one once. A title joins two words from the list its group
// selects, while a performer joins invented words into one of three shapes. Both draw again until
// the result is new to used_, one set that titles and performers share, so a name is unique within
// one NameMaker but not across several.
struct Words {
    std::vector<std::string> first, second;
};

// The table is built on the first call and returned by reference afterwards. Row 0 belongs to
// group 1, and title() relies on there being five rows.
const std::vector<Words>& groupWords() {
    static const std::vector<Words> words{
        {{"Tangerine", "Dandelion", "Pastel", "Rhubarb", "Sundial", "Buttercup", "Picnic", "Meadow", "Kite",
          "Honeycomb", "Seesaw", "Clover"},
         {"Postcard", "Tricycle", "Bicycle", "Balloon", "Porch", "Orchard", "Hammock", "Doorstep", "Sandcastle",
          "Windmill", "Greenhouse", "Lantern"}},
        {{"Argon", "Nickel", "Voxel", "Laser", "Static", "Cobalt", "Prism", "Vapor", "Magnet", "Circuit", "Strobe",
          "Hologram"},
         {"Arcade", "Flyover", "Overpass", "Terminal", "Monorail", "Signal", "Tunnel", "Switchboard", "Escalator",
          "Antenna", "Car Park", "Crosswalk"}},
        {{"Rusty", "Gravel", "Junkyard", "Backyard", "Crooked", "Tin", "Busted", "Basement", "Loose", "Dusty",
          "Wobbly", "Hubcap"},
         {"Engine", "Toolbox", "Pickup", "Jukebox", "Ladder", "Sparkplug", "Garage", "Wrench", "Amplifier", "Mailbox",
          "Gearbox", "Pothole"}},
        {{"Coconut", "Lagoon", "Coral", "Driftwood", "Mango", "Seashell", "Tidal", "Papaya", "Reef", "Hibiscus",
          "Breezy", "Sandbar"},
         {"Ferry", "Canoe", "Hammock", "Lighthouse", "Pier", "Market", "Veranda", "Sailcloth", "Harbour", "Palm",
          "Boardwalk", "Pelican"}},
        {{"Hyper", "Turbo", "Quantum", "Voltage", "Ion", "Plasma", "Kinetic", "Photon", "Afterburner", "Velocity",
          "Redline", "Overclock"},
         {"Flywheel", "Reactor", "Runway", "Corridor", "Gyroscope", "Thruster", "Vortex", "Satellite", "Drivetrain",
          "Stratosphere", "Piston", "Centrifuge"}},
    };
    return words;
}

const std::vector<std::string> kOnsets{"b", "d", "f", "k", "l", "m", "n", "p", "r", "s", "t", "v", "z", "br", "dr", "kl", "tr", "sh"};
const std::vector<std::string> kVowels{"a", "e", "i", "o", "u", "ae", "io", "ou"};
const std::vector<std::string> kCodas{"", "", "", "n", "l", "r", "s", "th", "x"};

}  // namespace

// Each syllable is an onset and a vowel, and one coda closes the whole word: "k" + "a", "tr" +
// "io" and "n" give "Katrion". At least one syllable is expected, as the capital below replaces
// the first letter.
std::string NameMaker::word(ContentRandom& rng, int syllables) {
    std::string w;
    for (int i = 0; i < syllables; ++i) w += rng.pick(kOnsets) + rng.pick(kVowels);
    w += rng.pick(kCodas);
    // Shifting by 'A' - 'a' works because every onset starts with a lowercase ASCII letter.
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    return w;
}

std::string NameMaker::title(int group, ContentRandom& rng) {
    // Groups count from 1, and those past 5 wrap round, so group 6 shares the words of group 1.
    const Words& w = groupWords()[static_cast<size_t>((group - 1) % 5)];
    for (;;) {
        std::string t = rng.pick(w.first) + " " + rng.pick(w.second);
        // insert reports whether the title was new, so the test and the record are one step. A
        // group has 12 * 12 = 144 pairs, and the loop needs one of them still unused.
        if (used_.insert(t).second) return t;
    }
}

std::string NameMaker::performer(ContentRandom& rng) {
    for (;;) {
        std::string p;
        switch (rng.between(0, 2)) {
            case 0: p = word(rng, 2) + " " + word(rng, rng.between(2, 3)); break;          // a person
            case 1: p = word(rng, 2) + " & " + word(rng, 2); break;                       // a duo
            default: {                                                                    // a band
                std::string band = word(rng, rng.between(2, 3));
                // A band name is made plural unless it already ends in s or x: "Katrion" becomes
                // "The Katrions", but "Dralox" stays "The Dralox".
                p = "The " + band + (band.back() == 's' || band.back() == 'x' ? "" : "s");
                break;
            }
        }
        if (used_.insert(p).second) return p;
    }
}

}  // namespace content
