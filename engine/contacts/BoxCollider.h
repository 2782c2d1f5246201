// A trigger box on a scene object: size and offset in the object's local space, turned and
// scaled with the object (its world scale multiplies both). Every contact is a trigger contact:
// objects never push each other. The contact rules are in ContactWorld.h.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"

namespace engine {

class BoxCollider : public Behaviour {
public:
    ENGINE_TYPE(BoxCollider)
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool enabled = true;

    /// Changing size, offset or enabled takes effect in the next contact phase (a disabled
    /// collider's contacts end there, with callbacks to both objects).
    /// NOTE: write these through the setters once the collider is in the scene; a plain write to
    /// the fields is only seen when the object next moves.
    void setSize(Vec2 s);
    void setOffset(Vec2 o);
    void setEnabled(bool on);

    /// Whether the collider is in the contact world's broadphase now (enabled, its object active
    /// in the hierarchy, and synchronised by a contact phase since).
    bool inWorld() const { return proxy >= 0; }

    BoxCollider* asBoxCollider() override { return this; }
    void reflect(FieldVisitor& f) override;
    void onCreate() override;
    void onDestroy() override;

private:
    friend class ContactWorld;
    int proxy = -1;   // the broadphase proxy, kept by the contact world
};

}  // namespace engine
