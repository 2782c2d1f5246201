// A point of the plane in world units, as the track tools measure it.
#pragma once

namespace content {

struct PathPoint {
    double x = 0, y = 0;
};

}  // namespace content
