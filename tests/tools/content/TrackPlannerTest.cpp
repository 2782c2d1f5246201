// The track planner: the head's path, the clearance check, and line strings that keep the
// track from crossing or touching itself.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/content/ContentRandom.h"
#include "tools/content/TrackPlanner.h"

using namespace content;

namespace {

// Tests the track planner from its parts up: path() and firstConflict() are checked against points
// and runs worked out by hand, and then used to judge the lines that plan() returns. A line is '0'
// for the start and then one character per tap: '1' turns left, '2' turns right, '3' jumps. Tests
// that need other reaches or a share of jumps change the returned geometry or request before
// planning.
PieceGeometry shippedLikePieces() {
    PieceGeometry g;
    g.halfWidth = 80;
    g.cornerBefore = 80;
    g.cornerAfter = 80;
    g.jumpBefore = 80;
    g.jumpAfter = 100;
    return g;
}

/// Taps every `spacing` seconds from `first`, as many as asked.
PlanRequest evenTaps(int taps, double first, double spacing, double speed, uint32_t seed) {
    PlanRequest r;
    for (int i = 0; i < taps; ++i) r.tapTimes.push_back(first + i * spacing);
    // Needs at least one tap. Three taps from 2, spaced 0.5, fall at 2, 2.5 and 3, and the track
    // ends at 4.
    r.endTime = r.tapTimes.back() + 2 * spacing;
    r.speed = speed;
    r.seed = seed;
    return r;
}

constexpr double kHalfDiagonal = 70.71067811865476;   // 100 units at 45 degrees, along each axis

}  // namespace

// A path holds the start, a point for each turn and the end; a jump keeps the heading and adds no
// point. For "011" at 100 a second, the head goes up to (0, 100), up and left to (-70.7, 170.7),
// then left to (-170.7, 170.7) at second 3.
TEST(TrackPlanner, PathRunsAtSpeedAndTurnsFortyFiveDegreesAtEachTurn) {
    struct Case {
        const char* line;
        std::vector<double> taps;
        double end;
        std::vector<PathPoint> points;
    };
    const std::vector<Case> cases{
        {"0", {}, 2, {{0, 0}, {0, 200}}},
        {"01", {1}, 2, {{0, 0}, {0, 100}, {-kHalfDiagonal, 100 + kHalfDiagonal}}},
        {"02", {1}, 2, {{0, 0}, {0, 100}, {kHalfDiagonal, 100 + kHalfDiagonal}}},
        {"03", {1}, 2, {{0, 0}, {0, 100}, {0, 200}}},
        {"011", {1, 2}, 3, {{0, 0}, {0, 100}, {-kHalfDiagonal, 100 + kHalfDiagonal}, {-100 - kHalfDiagonal, 100 + kHalfDiagonal}}},
    };
    for (const Case& c : cases) {
        auto got = TrackPlanner::path(c.line, c.taps, c.end, 100);
        // Has to stop the test on a mismatch, since the loop below indexes the expected points by
        // the actual size.
        ASSERT_EQ(got.size(), c.points.size()) << c.line;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.points[i].x, 1e-9) << c.line << " point " << i;
            EXPECT_NEAR(got[i].y, c.points[i].y, 1e-9) << c.line << " point " << i;
        }
    }
}

// Run i joins points i and i + 1. Consecutive runs share a point, so their distance is zero and
// they have to be exempt. With 220 asked for, coming back at x = -100 conflicts with run 0 and at
// x = -300 does not; in the last case run 3 ends 150 from the start of run 0.
TEST(TrackPlanner, ConflictIsFoundBetweenRunsThatAreNotConsecutive) {
    struct Case {
        const char* what;
        std::vector<PathPoint> path;
        std::optional<std::pair<size_t, size_t>> conflict;
    };
    const std::vector<Case> cases{
        {"straight", {{0, 0}, {0, 1000}}, std::nullopt},
        {"a sharp corner between consecutive runs is no conflict", {{0, 0}, {0, 1000}, {-1, 0}}, std::nullopt},
        {"a run crossing an earlier one", {{0, 0}, {0, 1000}, {-500, 500}, {500, 500}}, std::pair<size_t, size_t>{0, 2}},
        {"coming back 100 beside an earlier run", {{0, 0}, {0, 1000}, {-100, 1000}, {-100, 0}}, std::pair<size_t, size_t>{0, 2}},
        {"coming back 300 beside it", {{0, 0}, {0, 1000}, {-300, 1000}, {-300, 0}}, std::nullopt},
        {"a later run ending close to the start", {{0, 0}, {0, 1000}, {-600, 1000}, {-600, 300}, {-150, 0}},
         std::pair<size_t, size_t>{0, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(TrackPlanner::firstConflict(c.path, 220), c.conflict) << c.what;
}

TEST(TrackPlanner, RefusesTapsThatNoTrackCanHold) {
    const PieceGeometry pieces = shippedLikePieces();
    struct Case {
        const char* what;
        std::vector<double> taps;
        double end;
        const char* error;
    };
    // At 600 a second, taps at 1 and 1.2 lie only 120 units apart.
    const std::vector<Case> cases{
        {"two taps closer than the clearance", {1, 1.2}, 3, "tap 2 comes"},
        {"taps out of order", {2, 1}, 3, "comes"},
        {"a tap at the start", {0}, 3, "increase"},
        {"the end before the last tap", {1, 2}, 1.5, "the end comes before the last tap"},
    };
    for (const Case& c : cases) {
        PlanRequest r;
        r.tapTimes = c.taps;
        r.endTime = c.end;
        r.speed = 600;
        std::string error;
        EXPECT_FALSE(TrackPlanner::plan(r, pieces, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(TrackPlanner, ChosenTurnsKeepALongDenseTrackClear) {
    // 250 taps 1.1 clearances apart: turning at random this would cross itself many times over.
    const PieceGeometry pieces = shippedLikePieces();
    int crossedByChance = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Distance over speed gives the seconds, so taps stay 1.1 clearances apart whatever
        // clearance() returns.
        PlanRequest r = evenTaps(250, 2, 1.1 * TrackPlanner::clearance(pieces) / 600, 600, seed);
        std::string error;
        auto line = TrackPlanner::plan(r, pieces, error);
        ASSERT_TRUE(line) << "seed " << seed << ": " << error;
        ASSERT_EQ(line->size(), r.tapTimes.size() + 1);
        EXPECT_EQ((*line)[0], '0');
        EXPECT_EQ(line->find_first_not_of("12", 1), std::string::npos) << "no jumps were asked for";
        auto path = TrackPlanner::path(*line, r.tapTimes, r.endTime, r.speed);
        EXPECT_EQ(TrackPlanner::firstConflict(path, TrackPlanner::clearance(pieces)), std::nullopt) << "seed " << seed;

        // The control: coin-tossed turns for the same taps go through the same check. At least 7
        // of the 12 seeds have to conflict.
        ContentRandom coin(seed);
        std::string random = "0";
        for (size_t i = 0; i < r.tapTimes.size(); ++i) random += coin.chance(0.5) ? '1' : '2';
        if (TrackPlanner::firstConflict(TrackPlanner::path(random, r.tapTimes, r.endTime, r.speed),
                                        TrackPlanner::clearance(pieces)))
            ++crossedByChance;
    }
    EXPECT_GT(crossedByChance, 6) << "the case is too easy to show the planner's choices matter";
}

TEST(TrackPlanner, PiecesThatReachFarNeedTheirRoomBetweenTaps) {
    // Corners reaching 200 units each way cannot follow each other 300 units apart; short jumps
    // can sit between them.
    PieceGeometry pieces = shippedLikePieces();
    // Taps lie 0.5 * 600 = 300 units apart. Two corners need 200 + 200 = 400 and do not fit; a
    // corner and a jump need 220 and do. Jumps therefore have to exceed the 0.1 share asked for.
    pieces.cornerBefore = pieces.cornerAfter = 200;
    pieces.jumpBefore = pieces.jumpAfter = 20;
    PlanRequest r = evenTaps(40, 2, 0.5, 600, 3);
    r.jumpShare = 0.1;
    std::string error;
    auto line = TrackPlanner::plan(r, pieces, error);
    ASSERT_TRUE(line) << error;
    for (size_t i = 2; i < line->size(); ++i)
        EXPECT_FALSE((*line)[i - 1] != '3' && (*line)[i] != '3') << "two corners in a row at tap " << i << ": " << *line;
}

TEST(TrackPlanner, JumpsComeAtAboutTheShareAskedAndNeverWhenNoneAreAsked) {
    const PieceGeometry pieces = shippedLikePieces();
    for (double share : {0.0, 0.15, 0.3}) {
        PlanRequest r = evenTaps(400, 2, 0.6, 600, 9);
        r.jumpShare = share;
        std::string error;
        auto line = TrackPlanner::plan(r, pieces, error);
        ASSERT_TRUE(line) << error;
        // Divides by the taps, as the line also holds the leading '0'. At a share of 0.15, 60
        // jumps in 400 taps are expected, give or take 24.
        double jumps = static_cast<double>(std::count(line->begin(), line->end(), '3')) / r.tapTimes.size();
        EXPECT_NEAR(jumps, share, 0.06) << "share " << share;
    }
}

TEST(TrackPlanner, SameRequestGivesTheSameLineAndAnotherSeedAnother) {
    const PieceGeometry pieces = shippedLikePieces();
    std::string error;
    PlanRequest r = evenTaps(80, 2, 0.5, 600, 5);
    r.jumpShare = 0.1;
    auto first = TrackPlanner::plan(r, pieces, error);
    auto again = TrackPlanner::plan(r, pieces, error);
    r.seed = 6;
    auto other = TrackPlanner::plan(r, pieces, error);
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(*first, *again);
    EXPECT_NE(*first, *other);
}
