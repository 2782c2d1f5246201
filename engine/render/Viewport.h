// How the 720 x 1280 design screen sits in a window's drawable area: scaled to fit, centred,
// with letterbox bars on the two other sides.
#pragma once

#include "engine/base/Math.h"

namespace engine {

struct Viewport {
    static constexpr Vec2 kDesign{720, 1280};

    float scale = 1;      ///< output pixels per design pixel
    Vec2 offset;          ///< output position of the design screen's top left corner
    int outputWidth = static_cast<int>(kDesign.x);
    int outputHeight = static_cast<int>(kDesign.y);

    /// The largest uniform scale at which the design screen fits the output, centred.
    static Viewport fit(int outputWidth, int outputHeight);

    Vec2 toOutput(Vec2 design) const { return {offset.x + design.x * scale, offset.y + design.y * scale}; }
    Vec2 toDesign(Vec2 output) const { return {(output.x - offset.x) / scale, (output.y - offset.y) / scale}; }
    /// Whether an output point falls on the design screen (not on a bar).
    bool contains(Vec2 output) const;
};

}  // namespace engine
