// Where a level's taps fall among its song's beats.
#include <gtest/gtest.h>

#include "tools/content/LevelDesigner.h"

using namespace content;

// Draws a long run of tap beats from a fixed seed for each case, then checks its ends, its
// smallest gaps and its average gap.
TEST(LevelDesigner, TapBeatsKeepTheirLeastGapAndAverageTheMeanAsked) {
    struct Case {
        int minGap;
        double meanGap;
        double expectedMean;   // what the gaps after the warm-up average to
    };
    // A mean below the least gap comes out as that gap (1.2 with least gap 2 averages 2.0), and a
    // mean of 12 is held to 8.
    for (Case c : {Case{1, 1.0, 1.0}, Case{1, 1.5, 1.5}, Case{1, 2.6, 2.6}, Case{1, 5.0, 5.0}, Case{2, 1.2, 2.0},
                   Case{3, 3.5, 3.5}, Case{1, 0.5, 1.0}, Case{1, 12, 8}}) {
        ContentRandom rng(11);
        std::vector<int> beats = LevelDesigner::chooseTapBeats(8, 20000, c.minGap, c.meanGap, rng);
        ASSERT_GT(beats.size(), 100u);
        EXPECT_EQ(beats.front(), 8);
        EXPECT_LE(beats.back(), 20000);
        for (size_t i = 1; i < beats.size(); ++i) {
            int gap = beats[i] - beats[i - 1];
            EXPECT_GE(gap, i < 6 ? std::max(2, c.minGap) : c.minGap) << "tap " << i;
        }
        // beats[5] closes the five warm-up gaps, which leaves size - 6 gaps after it.
        double mean = double(beats.back() - beats[5]) / double(beats.size() - 6);
        EXPECT_NEAR(mean, c.expectedMean, 0.05 * c.expectedMean) << "min " << c.minGap << " mean " << c.meanGap;
    }
}
