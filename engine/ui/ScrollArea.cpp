// The scroll area's offset and the viewport it registers for presses and drags.
#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER(ScrollArea);

float ScrollArea::maxScroll() const { return std::max(0.0f, contentLength - size.y); }

void ScrollArea::setScroll(float offset) {
    scroll = std::clamp(offset, 0.0f, maxScroll());
    if (!content) return;
    Vec3 p = content->localPosition();
    float y = size.y * 0.5f + scroll;
    if (p.y != y) content->setLocalPosition({p.x, y, p.z});
}

void ScrollArea::scrollToShow(float contentY) {
    // The point's height in the viewport, from its top edge downwards.
    float below = -(contentY + scroll);
    if (below < 0 || below > size.y) setScroll(-contentY - size.y * 0.5f);
}

void ScrollArea::reflect(FieldVisitor& f) {
    f.field("size", size);
    f.field("contentLength", contentLength);
    f.field("content", content);
    f.field("scroll", scroll);
}

void ScrollArea::onCreate() { engine().ui().addTarget(this, &size); }

void ScrollArea::onDestroy() { engine().ui().removeTarget(this); }

void ScrollArea::onUpdate() { setScroll(scroll); }

}  // namespace engine
