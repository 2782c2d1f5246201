// A sprite repeated along its size, anchored at a point of its own box: anchor (0.5, 0) puts the
// object's origin at the middle of the lower edge, so the sprite reaches along local up. It has
// its own box collider switch: colliderOn keeps the object's BoxCollider enabled or disabled.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"

namespace engine {

class TiledSprite : public Behaviour {
public:
    ENGINE_TYPE(TiledSprite)
    std::string sprite;
    Color color;
    Vec2 size{160, 160};     ///< dimensions: width, length
    Vec2 anchor{0.5f, 0};    ///< fractions of size from the lower left corner
    Vec2 tile{160, 160};     ///< size of one repeat
    bool colliderOn = false;

    /// Switches the object's BoxCollider on or off (it takes effect in the next contact phase).
    void setColliderOn(bool on);

    void reflect(FieldVisitor& f) override;
    /// Applies colliderOn to the BoxCollider already on the object (a template's is: every
    /// behaviour of a copy exists before the first onCreate).
    void onCreate() override;
};

}  // namespace engine
