// A text label drawn centred on its object, optionally outlined, broken into lines that fit its
// box's width. A label may limit its lines (maxLines): its font then shrinks to fit them, down to
// minFontSize, and at that size the last line is cut with an ellipsis.
#pragma once

#include <string>
#include <tuple>

#include "engine/scene/Behaviour.h"
#include "engine/base/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Behaviour {
public:
    ENGINE_TYPE(Text)
    std::string text;
    float fontSize = 40;
    Color color;
    Vec2 size{600, 60};   ///< the box the text is laid out in
    int align = 0;        ///< -1 left, 0 centre, 1 right
    /// Drawn around the glyphs, `outlineWidth` units out, to keep the label legible on any
    /// backdrop; none while its alpha is 0. It takes the label's alpha too.
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
    float minFontSize = 0;  ///< the smallest the font shrinks to; 0: it never shrinks
    int maxLines = 0;       ///< 0: as many lines as wrapping gives

    /// The lines as drawn, measured in the engine's font (kept until a field they depend on
    /// changes).
    const TextLayout& layout() const;

    void reflect(FieldVisitor& f) override;

private:
    using LayoutKey = std::tuple<std::string, float, float, float, int>;
    mutable LayoutKey laidOut_;
    mutable bool hasLayout_ = false;
    mutable TextLayout layout_;
};

}  // namespace engine
