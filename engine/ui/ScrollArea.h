// A vertical scroll area: a viewport of `size` showing its content object, which is scrolled by
// dragging (the content's local y is the scroll offset, 0 at the top, up to contentLength minus
// the viewport height). A LayoutContainer on the content places fixed-size items one below the
// other.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class SceneObject;

class ScrollArea : public Behaviour {
public:
    ENGINE_TYPE(ScrollArea)
    Vec2 size{720, 1000};       ///< viewport, centred on the object
    float contentLength = 0;    ///< length of the scrolled content
    SceneObject* content = nullptr;
    float scroll = 0;           ///< current offset from the top, clamped to [0, max]

    void setScroll(float offset);
    float maxScroll() const;
    /// Scrolls so that the point at local y of the content lies inside the viewport.
    void scrollToShow(float contentY);
    void reflect(FieldVisitor& f) override;
    void onUpdate() override;   ///< applies the offset to the content's local y
};

/// Places fixed-size items (children of its object, in order of insertion) one below another.
class LayoutContainer : public Behaviour {
public:
    ENGINE_TYPE(LayoutContainer)
    float itemLength = 700;     ///< each item's extent along the layout
    float spacing = 0;
    std::vector<SceneObject*> items;

    /// Appends an item at index `items.size()` and lays it out.
    void append(SceneObject* item);
    void insert(size_t index, SceneObject* item);
    void clear();
    /// Local y of item i's centre (0 at the top, downwards negative).
    float itemY(size_t index) const;
    void layout();
    void reflect(FieldVisitor& f) override;
};

}  // namespace engine
