// A trigger box on a scene object: size and offset in the object's local space, turned and
// scaled with the object. Every contact is a trigger contact: objects never push each other.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class BoxCollider : public Behaviour {
public:
    ENGINE_TYPE(BoxCollider)
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool enabled = true;

    /// Changing size, offset or enabled takes effect in the next contact phase.
    void setSize(Vec2 s);
    void setOffset(Vec2 o);
    void setEnabled(bool on);

    void reflect(FieldVisitor& f) override;
    void onCreate() override;
    void onDestroy() override;

    int proxy = -1;      ///< the broadphase proxy, -1 while not in the contact world
};

}  // namespace engine
