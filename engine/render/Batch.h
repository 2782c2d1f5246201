// Triangles waiting to be drawn from the renderer's one texture, handed to the backend in one
// draw call per flush. A flush happens when the cut rectangle changes, when the
// label band is about to be rewritten, and at the end of the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Batch {
public:
    /// texWidth, texHeight: the texture's size in pixels (texture coordinates are given in pixels).
    Batch(RenderBackend& backend, int texWidth, int texHeight);

    /// Starts a frame: no triangles, no draw calls yet, everything cut to `screen`.
    void begin(const PixelRect& screen);
    /// Everything added from now is cut to `rect` (within the screen); flushes when it changes.
    void setCut(const PixelRect& rect);
    const PixelRect& cut() const { return cut_; }

    /// A quad with corners in output pixels (top left, top right, bottom right, bottom left)
    /// showing the texture's pixel rectangle [u0, u1] x [v0, v1]. Quads wholly outside the cut
    /// are dropped. An `opaque` quad (its texels have no transparency) at full alpha that covers
    /// the whole cut hides what is waiting beneath it, which is then dropped undrawn.
    void quad(const Vec2 corners[4], float u0, float v0, float u1, float v1, Color color, bool opaque = false);
    /// Vertices for a triangle list; returns the index of the first.
    uint32_t vertex(Vec2 position, Vec2 texel, Color color);
    void triangle(uint32_t a, uint32_t b, uint32_t c);

    /// Submits what is waiting.
    void flush();
    int drawCalls() const { return drawCalls_; }

private:
    RenderBackend* backend_;
    float invWidth_, invHeight_;
    PixelRect screen_, cut_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    int drawCalls_ = 0;
};

}  // namespace engine
