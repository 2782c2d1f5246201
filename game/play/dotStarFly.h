// The flying star: launched by the line at a star node, it flies for one second towards the
// icon of the star just earned, shrinking and thinning its trail, then hides.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class TrailRenderer;
}  // namespace engine

class dotStarFly : public engine::Behaviour {
public:
    ENGINE_TYPE(dotStarFly)

    /// Targets of the first and second star's flights: the first two star icons.
    engine::SceneObject* star1 = nullptr;
    engine::SceneObject* star2 = nullptr;
    /// Set by the line when it launches the star.
    bool isFly = false;
    float speed = 0.05f;
    float fScale = 1;
    engine::TrailRenderer* tr = nullptr;
    float wtr = 0;

    void reflect(engine::FieldVisitor& f) override;
    void onStart() override;
    void onUpdate() override;

    /// A flight's starting values.
    void SetDefault();
    /// Ends the flight, once the star is on its icon.
    void FlyFalse();
    /// Ends a flight at once, wherever the star is (a new run starts).
    void Land();

private:
    /// The icon of the star count: star1, star2, or none.
    engine::SceneObject* target() const;
    /// The star's centre is inside its icon on screen (or it has no icon to reach).
    bool onTarget() const;
    bool seenOnTarget_ = false;   // onTarget() as the last frame drew it
};
