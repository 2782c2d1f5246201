// Submitting triangles in batches.
#include "engine/render/Batch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Gathers textured, tinted triangles in a vertex and an index list and hands both to the backend
// in one draw call per flush. A frame starts with begin(), which discards anything still waiting,
// and needs a last flush() to submit its tail. All waiting triangles share one cut rectangle, so
// changing it submits them first.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Whether the convex quad (corners in order round it) covers the centre of every pixel of `rect`.
bool covers(const Vec2 c[4], const PixelRect& rect) {
    const float h = 0.5f;
    // The corner pixels' centres are enough, since a convex quad holding these four holds every
    // centre between them: a cut from 0 to 100 is tested at 0.5 and 99.5.
    const Vec2 points[4] = {{rect.x0 + h, rect.y0 + h}, {rect.x1 - h, rect.y0 + h}, {rect.x1 - h, rect.y1 - h},
                            {rect.x0 + h, rect.y1 - h}};
    for (const Vec2& p : points) {
        bool left = false, right = false;
        for (int i = 0; i < 4; ++i) {
            const Vec2& a = c[i];
            const Vec2& b = c[(i + 1) % 4];
            float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            left = left || cross < 0;
            right = right || cross > 0;
        }
        // Outside means left of one edge and right of another, so either winding works; a centre
        // exactly on an edge (cross 0) still counts as covered.
        if (left && right) return false;
    }
    return true;
}

}  // namespace

Batch::Batch(RenderBackend& backend, int texWidth, int texHeight)
    : backend_(&backend), invWidth_(1.0f / static_cast<float>(texWidth)),
      invHeight_(1.0f / static_cast<float>(texHeight)) {}

void Batch::begin(const PixelRect& screen) {
    vertices_.clear();
    indices_.clear();
    drawCalls_ = 0;
    screen_ = cut_ = screen;
}

void Batch::setCut(const PixelRect& rect) {
    // Clipped before comparing, so rectangles differing only off screen cause no flush.
    PixelRect next = rect.intersect(screen_);
    if (next == cut_) return;
    flush();
    cut_ = next;
}

uint32_t Batch::vertex(Vec2 p, Vec2 texel, Color c) {
    vertices_.push_back({p.x, p.y, channel(c.r), channel(c.g), channel(c.b), channel(c.a), texel.x * invWidth_,
                         texel.y * invHeight_});
    // The index holds only until the lists are next cleared, by a flush or by a covering opaque
    // quad.
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void Batch::triangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }

void Batch::quad(const Vec2 corners[4], float u0, float v0, float u1, float v1, Color color, bool opaque) {
    if (color.a <= 0) return;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    if (cut_.empty() || maxX < cut_.x0 || minX > cut_.x1 || maxY < cut_.y0 || minY > cut_.y1) return;
    // NOTE: software rendering pays for every pixel of every layer; a full-screen background
    // drawn over another (the backgrounds' cross-fade) would otherwise cost a whole layer.
    if (opaque && color.a >= 1.0f && covers(corners, cut_)) {
        // Dropping everything is right only because all that waits is limited to this same cut.
        vertices_.clear();
        indices_.clear();
    }
    uint32_t a = vertex(corners[0], {u0, v0}, color);
    vertex(corners[1], {u1, v0}, color);
    vertex(corners[2], {u1, v1}, color);
    vertex(corners[3], {u0, v1}, color);
    triangle(a, a + 1, a + 2);
    triangle(a, a + 2, a + 3);
}

void Batch::flush() {
    // Vertices without triangles are discarded and count as no draw call.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    backend_->draw(vertices_, indices_, cut_);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
