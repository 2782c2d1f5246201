// Places fixed-size items one below another: the items are the children of its object, in child
// order, item i centred at local (0, itemY(i)).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class SceneObject;

class LayoutContainer : public Behaviour {
public:
    ENGINE_TYPE(LayoutContainer)
    float itemLength = 700;     ///< each item's extent along the layout
    float spacing = 0;

    /// Makes item the last child of this object (keeping its local values) and lays out.
    void append(SceneObject* item);
    /// append of each item in turn, laid out once: a long list is placed in one pass.
    void append(const std::vector<SceneObject*>& items);
    size_t itemCount() const;
    /// Local y of item i's centre (0 at the top, downwards negative).
    float itemY(size_t index) const;
    /// Puts every child at its place (z kept).
    void layout();
    void reflect(FieldVisitor& f) override;
};

}  // namespace engine
