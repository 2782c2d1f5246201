// The built track's clearance test: gaps between boxes turned any way, and which pieces may come
// close (neighbours on the path) and which may not.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/content/TrackClearance.h"

using namespace content;

namespace {

/// An upright box from its lower left and upper right corners.
WorldBox box(double x0, double y0, double x1, double y1) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }

/// A square of side 2r around (cx, cy), turned 45 degrees: a diamond.
WorldBox diamond(double cx, double cy, double r) {
    double d = r * std::sqrt(2.0);
    return {{{cx, cy - d}, {cx + d, cy}, {cx, cy + d}, {cx - d, cy}}};
}

TrackPiece piece(const char* name, int firstRun, int lastRun, WorldBox b) { return {name, firstRun, lastRun, {b}}; }

}  // namespace

TEST(TrackClearance, MeasuresTheGapBetweenBoxesTurnedAnyWay) {
    struct Case {
        const char* what;
        WorldBox a, b;
        double gap;
    };
    const Case cases[] = {
        {"side by side", box(0, 0, 10, 10), box(30, 0, 40, 10), 20},
        {"one above the other", box(0, 0, 10, 10), box(0, 25, 10, 30), 15},
        {"corner to corner", box(0, 0, 10, 10), box(13, 14, 20, 20), 5},
        {"overlapping", box(0, 0, 10, 10), box(5, 5, 20, 20), 0},
        {"one inside the other", box(0, 0, 100, 100), box(40, 40, 50, 50), 0},
        {"edges touching", box(0, 0, 10, 10), box(10, 0, 20, 10), 0},
        // The diamond's left point is at x = 30 - 10 * sqrt(2).
        {"a diamond's point towards a side", box(0, 0, 10, 10), diamond(30, 5, 10), 20 - 10 * std::sqrt(2.0)},
        {"crossing without a corner inside", box(0, 4, 100, 6), box(48, -50, 52, 50), 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TrackClearance::distance(c.a, c.b), c.gap, 1e-9) << c.what;
        EXPECT_NEAR(TrackClearance::distance(c.b, c.a), c.gap, 1e-9) << c.what << ", the other way round";
    }
}

TEST(TrackClearance, NeighboursOnThePathMayTouchButOtherPiecesKeepTheMargin) {
    // A start, a segment, a corner, a segment turning back beside the first, and the end.
    std::vector<TrackPiece> track = {
        piece("0", -1, 0, box(-80, -80, 80, 80)),
        piece("1", 0, 0, box(-80, 80, 80, 1000)),
        piece("1", 0, 1, box(-80, 1000, 80, 1160)),
        piece("2", 1, 1, box(80, 1000, 300, 1160)),
    };
    EXPECT_EQ(TrackClearance::firstConflict(track, 60), std::nullopt) << "each piece touches only its neighbours";

    // A third run coming back down beside the first, 40 apart from it.
    track.push_back(piece("2", 1, 2, box(300, 1000, 460, 1160)));
    track.push_back(piece("3", 2, 2, box(120, 200, 280, 1000)));
    auto conflict = TrackClearance::firstConflict(track, 60);
    ASSERT_TRUE(conflict.has_value());
    EXPECT_NE(conflict->find("pieces 1 (\"1\") and 5 (\"3\") come 40.0 apart"), std::string::npos) << *conflict;

    // The same run 70 apart is clear.
    track.back() = piece("3", 2, 2, box(150, 200, 310, 1000));
    EXPECT_EQ(TrackClearance::firstConflict(track, 60), std::nullopt);
}
