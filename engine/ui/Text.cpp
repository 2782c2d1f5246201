// The label's fields, for templates and the dump.
#include "engine/ui/Text.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Text);

void Text::reflect(FieldVisitor& f) {
    f.field("text", text);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("size", size);
    f.field("align", align);
    f.field("outline", outline);
    f.field("outlineWidth", outlineWidth);
}

}  // namespace engine
