// The tiled sprite's fields and its collider switch.
#include "engine/ui/TiledSprite.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/contacts/BoxCollider.h"

namespace engine {

// The BoxCollider follows colliderOn when the object is created and at each setColliderOn call;
// writing the field directly, as reflect lets a visitor do, leaves the collider unchanged until
// then.
ENGINE_REGISTER(TiledSprite);

void TiledSprite::setColliderOn(bool on) {
    colliderOn = on;
    // Without a BoxCollider only the flag changes.
    if (auto* c = object().get<BoxCollider>()) c->setEnabled(on);
}

void TiledSprite::reflect(FieldVisitor& f) {
    f.field("sprite", sprite);
    f.field("color", color);
    f.field("size", size);
    f.field("anchor", anchor);
    f.field("tile", tile);
    f.field("colliderOn", colliderOn);
}

void TiledSprite::onCreate() { setColliderOn(colliderOn); }

}  // namespace engine
