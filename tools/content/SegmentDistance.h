// Distances between points and line segments of the plane, for the track checks.
#pragma once

#include "tools/content/PathPoint.h"

namespace content {

/// The distance from p to the segment ab.
double pointSegmentDistance(PathPoint p, PathPoint a, PathPoint b);
/// The distance between the segments ab and cd: 0 when they cross or touch.
double segmentDistance(PathPoint a, PathPoint b, PathPoint c, PathPoint d);

}  // namespace content
