// Filling textured, tinted triangles into a frame of pixels, blended over what is there: the
// drawing of the software backend. Pixels are premultiplied 0xAARRGGBB, the texture's and the
// frame's alike. Triangles follow the top-left rule, so the two halves of a translucent quad
// never blend their shared edge twice; the texture is sampled at the nearest texel; anything
// outside the cut or the frame is left alone, however far off screen a corner lies.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;   ///< pixels from one row to the next
};

class Rasterizer {
public:
    Rasterizer(const PixelBuffer& frame, const PixelBuffer& texture) : frame_(frame), texture_(texture) {}

    void draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, const PixelRect& cut);

    /// A straight RGBA pixel as the rasteriser's premultiplied 0xAARRGGBB.
    static uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

private:
    struct Bounds {
        int x0, y0, x1, y1;   // pixels [x0, x1) x [y0, y1)
    };
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Bounds& bounds);

    PixelBuffer frame_;
    PixelBuffer texture_;
};

}  // namespace engine
