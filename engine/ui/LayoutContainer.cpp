// Fixed-size items one below another.
#include "engine/ui/LayoutContainer.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Stacks the child objects of its object downwards from local y 0. Both append() forms reparent,
// then call layout(), which places each child by its index, so child order alone decides the
// places.
ENGINE_REGISTER(LayoutContainer);

void LayoutContainer::append(SceneObject* item) {
    item->setParent(&object(), false);
    layout();
}

void LayoutContainer::append(const std::vector<SceneObject*>& items) {
    for (SceneObject* item : items)
        if (item->parent() != &object()) item->setParent(&object(), false);
    // Items that were already children are not reparented above, so this is what puts the whole
    // list last.
    object().moveChildrenToEnd(items);
    layout();
}

size_t LayoutContainer::itemCount() const { return object().childCount(); }

float LayoutContainer::itemY(size_t index) const {
    // With itemLength 700 and spacing 20, item 0 is centred at -350 and item 1 at -(720 + 350) =
    // -1070.
    return -(static_cast<float>(index) * (itemLength + spacing) + itemLength * 0.5f);
}

void LayoutContainer::layout() {
    const auto& items = object().children();
    for (size_t i = 0; i < items.size(); ++i) {
        Vec3 p = items[i]->localPosition();
        Vec3 place{0, itemY(i), p.z};
        // x is reset to 0; a child already in place is not written again.
        if (!(p == place)) items[i]->setLocalPosition(place);
    }
}

void LayoutContainer::reflect(FieldVisitor& f) {
    f.field("itemLength", itemLength);
    f.field("spacing", spacing);
}

}  // namespace engine
