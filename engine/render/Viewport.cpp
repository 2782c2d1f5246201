// Letterboxing.
#include "engine/render/Viewport.h"

#include <algorithm>

namespace engine {

// Takes the smaller of the two axis ratios so that nothing is cut off: an output of 1080 x 1280
// gives scale min(1.5, 1) = 1 and offset (180, 0).
Viewport Viewport::fit(int outputWidth, int outputHeight) {
    Viewport v;
    // At least one pixel, so that scale stays above zero and toDesign() can divide by it.
    v.outputWidth = std::max(outputWidth, 1);
    v.outputHeight = std::max(outputHeight, 1);
    v.scale = std::min(static_cast<float>(v.outputWidth) / kDesign.x, static_cast<float>(v.outputHeight) / kDesign.y);
    v.offset = {(static_cast<float>(v.outputWidth) - kDesign.x * v.scale) * 0.5f,
                (static_cast<float>(v.outputHeight) - kDesign.y * v.scale) * 0.5f};
    return v;
}

bool Viewport::contains(Vec2 output) const {
    Vec2 d = toDesign(output);
    return d.x >= 0 && d.y >= 0 && d.x < kDesign.x && d.y < kDesign.y;
}

}  // namespace engine
