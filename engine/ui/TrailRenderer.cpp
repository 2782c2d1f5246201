// A trail's points: recorded as the object moves, forgotten after their lifetime.
#include "engine/ui/TrailRenderer.h"

#include "engine/scene/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Points join at the back with age 0 and all age by the same step, so expiry needs to check only
// the front.
ENGINE_REGISTER(TrailRenderer);

void TrailRenderer::onUpdate() {
    float dt = time().deltaTime();
    for (Point& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age > lifetime) points_.pop_front();
    Vec3 here = object().position();
    // At rest nothing is added until the last point expires; the emptied deque then takes the same
    // position again at age 0.
    if (points_.empty() || !(points_.back().position == here)) points_.push_back({here, 0});
}

void TrailRenderer::reflect(FieldVisitor& f) {
    f.field("startWidth", startWidth);
    f.field("lifetime", lifetime);
    f.field("color", color);
}

}  // namespace engine
