// The label's fields, for templates and the dump.
#include "engine/ui/Text.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

// Holds a label's fields and works out its lines on demand. layout() compares the fields that
// affect line breaking with those of the last run and calls layOutText() only when one differs, so
// changing colour, alignment or outline costs no new layout.
ENGINE_REGISTER(Text);

const TextLayout& Text::layout() const {
    LayoutKey key{text, fontSize, size.x, minFontSize, maxLines};
    if (!hasLayout_ || key != laidOut_) {
        layout_ = layOutText(text, {fontSize, size.x, minFontSize, maxLines}, engine().textMetrics());
        laidOut_ = std::move(key);
        hasLayout_ = true;
    }
    // The reference is to the cached member, so a later call after a field change overwrites what
    // it shows.
    return layout_;
}

void Text::reflect(FieldVisitor& f) {
    f.field("text", text);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("size", size);
    f.field("align", align);
    f.field("outline", outline);
    f.field("outlineWidth", outlineWidth);
    f.field("minFontSize", minFontSize);
    f.field("maxLines", maxLines);
}

}  // namespace engine
