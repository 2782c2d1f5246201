// A sprite chosen by name from the sprite collection, drawn centred on its object with a tint
// and a size in local units (scaled with the object). `clip` draws it only up to a fraction of
// its width and height from its left and bottom edges (1, 1: whole): a clipped sprite.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"

namespace engine {

class Sprite : public Behaviour {
public:
    ENGINE_TYPE(Sprite)
    std::string sprite;      ///< name in the sprite collection ("dot_white", "bg1", ...)
    Color color;             ///< tint; white with an alpha is a fade
    Vec2 size{100, 100};     ///< local size in world units
    Vec2 clip{1, 1};         ///< fraction drawn (x from the left edge, y from the bottom edge)

    void reflect(FieldVisitor& f) override;
};

}  // namespace engine
