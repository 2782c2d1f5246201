// Chooses the tap codes of a level's line string so that its track never crosses or touches
// itself. The track is modelled as the path of the line's head: it starts at the origin heading
// up at the start tap (time 0), runs at the level's speed, turns 45 degrees at each turn tap and
// keeps its heading at a jump, up to the end piece. The straight runs between taps are strips
// as wide as a line segment; two runs that are not consecutive must stay a margin apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/PathPoint.h"
#include "tools/content/PieceGeometry.h"

namespace content {

struct PlanRequest {
    std::vector<double> tapTimes;   ///< seconds after the start tap, increasing: one code each
    double endTime = 0;             ///< when the end piece is placed, after the last tap
    double speed = 600;             ///< units a second
    double jumpShare = 0;           ///< the share of taps wanted as jumps (0: none)
    uint32_t seed = 1;
};

class TrackPlanner {
public:
    /// Gap kept between the edges of two runs that are not consecutive.
    static constexpr double kMargin = 60;

    /// The line string: '0' then one code per tap. Fails (nothing, and error says why) when a
    /// tap comes too soon after the one before for its pieces, or no choice of turns keeps the
    /// track clear.
    static std::optional<std::string> plan(const PlanRequest& request, const PieceGeometry& pieces,
                                           std::string& error);

    /// The closest two runs may come: strip width plus margin.
    static double clearance(const PieceGeometry& pieces) { return 2 * pieces.halfWidth + kMargin; }
    /// The shortest distance between two taps that any codes allow.
    static double minimumSpacing(const PieceGeometry& pieces);

    /// The head's path for a line string: the origin, the place of every tap, the end.
    static std::vector<PathPoint> path(const std::string& line, const std::vector<double>& tapTimes,
                                       double endTime, double speed);
    /// The first pair of runs (indices into the path's segments) closer than `clearance` that are
    /// not consecutive, if any.
    static std::optional<std::pair<size_t, size_t>> firstConflict(const std::vector<PathPoint>& path,
                                                                  double clearance);
};

}  // namespace content
