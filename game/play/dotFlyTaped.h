// A fly-away dot: launched by the line at a tap node, it leaves its holder, flies to the time
// line's dot, shrinking and thinning its trail, and lands back in its holder as its last child.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class TrailRenderer;
}  // namespace engine

class dotFlyTaped : public engine::Behaviour {
public:
    ENGINE_TYPE(dotFlyTaped)

    /// Where the dot flies to: the time line's dot.
    engine::SceneObject* dotTimeLine = nullptr;
    /// The holder, found at start.
    engine::SceneObject* parrentCha = nullptr;
    bool isSetParrent = false;
    /// Set by the line when it launches the dot.
    bool isFly = false;
    float speed = 0.05f;
    float fScale = 1;
    engine::TrailRenderer* tr = nullptr;
    float wtr = 0;

    void reflect(engine::FieldVisitor& f) override;
    void onStart() override;
    void onUpdate() override;
    void onContactBegin(engine::SceneObject& other) override;

    /// A flight's starting values: full size, full trail, slow.
    void setStartDot();
    /// Back in the holder, hidden, as when the flight reaches the time line; at once wherever it
    /// is (a new run starts).
    void Land();
};
