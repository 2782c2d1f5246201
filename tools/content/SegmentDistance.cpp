// Point-to-segment and segment-to-segment distances.
#include "tools/content/SegmentDistance.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Measures distances in the plane from the signs of cross products and from projections onto
// segments. segmentDistance first rules out a true crossing, then takes the least of four endpoint
// distances, which is enough because segments that do not cross are closest at an endpoint.
double cross(PathPoint o, PathPoint a, PathPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool properlyCross(PathPoint a, PathPoint b, PathPoint c, PathPoint d) {
    double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A zero means an endpoint on the other line, so touching and collinear segments are left to
    // the endpoint distances.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

}  // namespace

double pointSegmentDistance(PathPoint p, PathPoint a, PathPoint b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: for p (5, 4) and a segment from (0, 0) to
    // (2, 0), t falls from 2.5 to 1 and the distance is 5. A segment of no length counts as the
    // point a.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double segmentDistance(PathPoint a, PathPoint b, PathPoint c, PathPoint d) {
    if (properlyCross(a, b, c, d)) return 0;
    return std::min({pointSegmentDistance(a, c, d), pointSegmentDistance(b, c, d), pointSegmentDistance(c, a, b),
                     pointSegmentDistance(d, a, b)});
}

}  // namespace content
