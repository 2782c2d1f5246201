// A text label drawn centred on its object, optionally outlined.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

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

    void reflect(FieldVisitor& f) override;
};

}  // namespace engine
