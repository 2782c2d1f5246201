// The sprite's fields, for templates and the dump.
#include "engine/ui/Sprite.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Sprite);

void Sprite::reflect(FieldVisitor& f) {
    f.field("sprite", sprite);
    f.field("color", color);
    f.field("size", size);
    f.field("clip", clip);
}

}  // namespace engine
