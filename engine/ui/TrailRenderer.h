// A trail: the world positions its object has passed through in the last `lifetime` seconds,
// drawn `startWidth` wide at the head. Its drawing comes with the renderer; its state is data.
#pragma once

#include <deque>

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"

namespace engine {

class TrailRenderer : public Behaviour {
public:
    ENGINE_TYPE(TrailRenderer)
    float startWidth = 40;
    float lifetime = 0.5f;   ///< seconds a point stays
    Color color;

    struct Point {
        Vec3 position;
        float age;
    };
    /// Oldest first.
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    /// Ages the points, drops those older than lifetime, and records the object's world position
    /// when it moved since the last point.
    void onUpdate() override;
    void reflect(FieldVisitor& f) override;

private:
    std::deque<Point> points_;
};

}  // namespace engine
