// A vertical scroll area: a viewport of `size` centred on its object, showing its content object
// (a child of the area's object), scrolled by dragging a press that began inside the viewport
// (UiSystem). The content's origin is its top edge; it sits at the viewport's top edge raised by
// the scroll offset: content local y = size.y / 2 + scroll, with the offset in [0, maxScroll()].
// Presses inside the viewport are the area's (it takes input like a blocking panel), and the
// content's buttons take presses only inside the viewport.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"
#include "engine/ui/LayoutContainer.h"  // the usual content of a scroll area

namespace engine {

class SceneObject;

class ScrollArea : public Behaviour {
public:
    ENGINE_TYPE(ScrollArea)
    Vec2 size{720, 1000};       ///< viewport, centred on the object
    float contentLength = 0;    ///< length of the scrolled content
    SceneObject* content = nullptr;
    float scroll = 0;           ///< current offset from the top, clamped to [0, maxScroll()]

    /// Clamps and applies the offset to the content at once.
    void setScroll(float offset);
    /// contentLength minus the viewport's height, or 0 when the content fits.
    float maxScroll() const;
    /// When the point at local y of the content (0 at its top, downwards negative) is outside
    /// the viewport, scrolls it to the viewport's middle (as far as the scroll range allows).
    void scrollToShow(float contentY);

    void reflect(FieldVisitor& f) override;
    void onCreate() override;   ///< registers the viewport with the UI system
    void onDestroy() override;
    /// Keeps the offset clamped when contentLength changes and the content where the offset says.
    void onUpdate() override;
};

}  // namespace engine
