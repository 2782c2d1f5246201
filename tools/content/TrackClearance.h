// Whether a built track keeps clear of itself, measured on the colliders of the pieces the line
// builder placed (not on a plan of them): two pieces that are not neighbours on the path must
// stay a margin apart. The path is cut into runs, one from each tap to the next (run 0 from the
// start piece); a line segment belongs to its run, a corner or jump to the runs on both sides
// of its tap. Pieces are neighbours when they share a run or lie in consecutive runs, which is
// the planner's rule for the runs themselves.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/PathPoint.h"

namespace engine {
class SceneObject;
}

namespace content {

/// A collider's box in the world: its four corners in order round it.
using WorldBox = std::array<PathPoint, 4>;

struct TrackPiece {
    std::string name;                ///< the piece's object name (the tap count when it was placed)
    int firstRun = 0, lastRun = 0;   ///< the runs it belongs to
    std::vector<WorldBox> boxes;     ///< its colliders and those of its descendants
};

class TrackClearance {
public:
    /// The pieces below a built track's line container, in the order they were placed.
    static std::vector<TrackPiece> pieces(const engine::SceneObject& lineContainer);
    /// The first two pieces that are not neighbours and come closer than margin, described;
    /// nothing when the track is clear.
    static std::optional<std::string> firstConflict(const std::vector<TrackPiece>& pieces, double margin);
    /// The gap between two boxes: 0 when they touch or overlap.
    static double distance(const WorldBox& a, const WorldBox& b);
};

}  // namespace content
