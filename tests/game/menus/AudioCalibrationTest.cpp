// The calibration's measure: the median of the taps after the first four, in whole milliseconds.
#include <gtest/gtest.h>

#include <vector>

#include "game/menus/AudioCalibration.h"

TEST(AudioCalibrationTest, MedianIgnoresTheFirstFourTapsAndOneWildTap) {
    struct Case {
        const char* what;
        std::vector<double> taps;  // tap minus click, seconds
        int offsetMs;
    };
    // Twelve taps, which with the four ignored ones make sixteen in most cases below.
    const std::vector<double> steady(12, 0.05);
    // `first` is taken by value, so appending to it leaves the caller's list alone.
    auto after = [](std::vector<double> first, const std::vector<double>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    // The median is what holds off the wild tap: sorted, the sixth and seventh of those twelve are
    // both 0.04, giving 40 ms, while their mean would be about 56. With six taps at 0.02 and six
    // at 0.04 the middle two differ and average to 30. Four taps alone leave nothing to measure,
    // so the result is 0 and not 100.
    for (const Case& c : {
             Case{"steady", after({0.05, 0.05, 0.05, 0.05}, steady), 50},
             Case{"the first four wild", after({0.3, -0.2, 0.25, -0.25}, steady), 50},
             Case{"one wild tap among the twelve",
                  after({0, 0, 0, 0}, {0.03, 0.035, 0.04, 0.04, 0.045, 0.05, 0.03, 0.035, 0.04, 0.04, 0.045, 0.24}),
                  40},
             Case{"hears early", after({0, 0, 0, 0}, std::vector<double>(12, -0.02)), -20},
             Case{"an even count averages the middle two",
                  after({0, 0, 0, 0}, {0.02, 0.02, 0.02, 0.02, 0.02, 0.02, 0.04, 0.04, 0.04, 0.04, 0.04, 0.04}), 30},
             Case{"rounded to the nearest millisecond", after({0, 0, 0, 0}, std::vector<double>(12, 0.0426)), 43},
             Case{"no tap past the first four", {0.1, 0.1, 0.1, 0.1}, 0},
         })
        EXPECT_EQ(AudioCalibration::medianOffsetMs(c.taps), c.offsetMs) << c.what;
}
