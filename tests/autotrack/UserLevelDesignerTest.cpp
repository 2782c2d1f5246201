// Taps chosen on a song's beats keep the track clear of itself wherever the beat goes.
#include <gtest/gtest.h>

#include "tools/autotrack/UserLevelDesigner.h"
#include "tools/content/TrackPlanner.h"

TEST(UserLevelDesigner, TapsKeepTheirSpacingWhereTheBeatQuickensOrTwoBeatsCrowd) {
    std::string error;
    auto pieces = content::PieceGeometry::load(TAPLINE_DEFAULT_ASSETS, error);
    ASSERT_TRUE(pieces) << error;
    const auto hard = autotrack::UserDifficulty::named("hard");
    ASSERT_TRUE(hard);
    struct Case {
        const char* what;
        std::vector<double> beats;
    } cases[] = {{"60 beats at 0.5 s, then 80 at 0.3 s", {}}, {"beats every 0.5 s, one of them doubled 20 ms later", {}}};
    for (int i = 0; i < 60; ++i) cases[0].beats.push_back(0.5 * i);
    // Starts at 1 because the first loop already ended on 0.5 * 59 = 29.5 s; the quicker beats run
    // from 29.8 s to 53.5 s with no beat repeated.
    for (int i = 1; i <= 80; ++i) cases[0].beats.push_back(29.5 + 0.3 * i);
    for (int i = 0; i < 120; ++i) {
        cases[1].beats.push_back(0.5 * i);
        // Beat 5 at 2.5 s gains a twin at 2.52 s, and so on every tenth beat; pushed right after
        // its original, the twin keeps the list ascending.
        if (i % 10 == 5) cases[1].beats.push_back(0.5 * i + 0.02);
    }
    // A track length divided by the speed along it gives the least time between taps, in seconds.
    const double shortest = content::TrackPlanner::minimumSpacing(*pieces) / hard->speed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plan = autotrack::UserLevelDesigner::design(c.beats, *hard, *pieces, error);
        ASSERT_TRUE(plan) << error;
        // Without this floor, a plan with one tap or none would pass the loop below unchecked.
        ASSERT_GT(plan->tapBeats.size(), 40u);
        for (size_t k = 1; k < plan->tapBeats.size(); ++k)
            EXPECT_GE(c.beats[static_cast<size_t>(plan->tapBeats[k])] - c.beats[static_cast<size_t>(plan->tapBeats[k - 1])],
                      shortest - 1e-9)
                << "tap " << k;
    }
}
