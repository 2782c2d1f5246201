// Beat times from the tempo map, as a MIDI player times the file.
#include <gtest/gtest.h>

#include "tools/content/TempoMap.h"

using namespace content;

// Turns tempo changes into beat times and compares them with times worked out by hand, including
// changes that fall inside a beat, share a tick or come out of order.
TEST(TempoMap, BeatTimesFollowEveryTempoChange) {
    struct Case {
        const char* what;
        std::vector<TempoChange> tempo;
        int64_t endTick;
        std::vector<double> beats;
    };
    // For the change inside a beat, 240 ticks at 120 last 0.25 s and the other 240 at 60 last 0.5
    // s, so beat 1 falls at 0.75.
    const std::vector<Case> cases{
        {"one tempo", {{0, 120}}, 1440, {0, 0.5, 1.0, 1.5}},
        {"slower after two beats", {{0, 120}, {960, 60}}, 1920, {0, 0.5, 1.0, 2.0, 3.0}},
        {"change in the middle of a beat", {{0, 120}, {240, 60}}, 960, {0, 0.25 + 0.5, 0.25 + 1.5}},
        {"no tempo at the start plays at 120", {{960, 60}}, 1440, {0, 0.5, 1.0, 2.0}},
        {"the later of two changes at one tick wins", {{0, 120}, {480, 30}, {480, 60}}, 1440, {0, 0.5, 1.5, 2.5}},
        {"changes given out of order", {{960, 60}, {0, 120}}, 1440, {0, 0.5, 1.0, 2.0}},
    };
    for (const Case& c : cases) {
        std::vector<double> got = TempoMap(480, c.tempo).beatTimes(c.endTick);
        ASSERT_EQ(got.size(), c.beats.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.beats[i], 1e-12) << c.what << " beat " << i;
    }
}

TEST(TempoMap, BeatLastsTheWholeMicrosecondsTheFileStores) {
    // 97 beats a minute is stored as 618557 microseconds a quarter, not 618556.7.
    TempoMap map(480, {{0, 97}});
    EXPECT_DOUBLE_EQ(map.seconds(480), 0.618557);
    // Over 100 beats the unrounded tempo would give 61.85567, about 30 microseconds short.
    EXPECT_DOUBLE_EQ(map.seconds(480 * 100), 61.8557);
}
