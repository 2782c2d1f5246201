// The box collider's fields and its membership of the contact world.
#include "engine/contacts/BoxCollider.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/contacts/ContactWorld.h"

namespace engine {

// Each setter stores its value and then tells the contact world, which only marks the collider for
// its next step(); creation and destruction add and remove its record there.
ENGINE_REGISTER(BoxCollider);

void BoxCollider::setSize(Vec2 s) {
    size = s;
    engine().contacts().colliderChanged(this);
}

void BoxCollider::setOffset(Vec2 o) {
    offset = o;
    engine().contacts().colliderChanged(this);
}

void BoxCollider::setEnabled(bool on) {
    enabled = on;
    // A collider just disabled is still marked while it has a proxy, so that its contacts can end.
    engine().contacts().colliderChanged(this);
}

void BoxCollider::reflect(FieldVisitor& f) {
    f.field("size", size);
    f.field("offset", offset);
    f.field("enabled", enabled);
}

void BoxCollider::onCreate() { engine().contacts().add(this); }

// The world keeps a plain pointer to this collider, so the record must go first; its contacts end
// without callbacks.
void BoxCollider::onDestroy() { engine().contacts().remove(this); }

}  // namespace engine
