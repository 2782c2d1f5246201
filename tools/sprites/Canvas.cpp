// Signed-distance drawing.
#include "tools/sprites/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {
// Rasterises shapes given as distance functions into a float buffer of premultiplied colour. The
// fills, the glow and the stamp work out a coverage per pixel and pass it to blend(), which does
// the compositing, so what is drawn later lies on top. The shape factories return closures that
// hold copies of their inputs, so shapes can be combined and kept after the call. image() reads
// the buffer without changing it and converts it to straight 8-bit colour.
constexpr float kPi = 3.14159265358979323846f;

// Projects p onto the line and clamps t to the segment, so past an end the distance is to that end
// point. Equal end points give t = 0, which avoids a division by zero.
float segmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
}  // namespace

Rgba Rgba::hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
}

Rgba Rgba::mix(const Rgba& x, const Rgba& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Source-over on premultiplied values: half-transparent white over opaque black gives 0.5 + 0 *
// 0.5 = 0.5 per colour and alpha 0.5 + 1 * 0.5 = 1. There is no bounds check, so the caller must
// keep x and y on the canvas.
void Canvas::blend(int x, int y, Rgba c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    float* p = &premultiplied_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // An edge through the pixel centre gives half coverage, and 0.5 inside gives full, so
            // a straight edge on a whole pixel coordinate stays crisp.
            float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
            if (coverage > 0) blend(x, y, paint(px, py), coverage);
        }
}

void Canvas::fill(const Shape& shape, Rgba color) {
    fill(shape, [color](float, float) { return color; });
}

void Canvas::glow(const Shape& shape, Rgba color, float radius) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Falls from 1 at the edge to 0 at `radius` and is squared when blended: halfway out
            // the strength is 0.25. `radius` must be above zero.
            float t = std::clamp(1.0f - d / radius, 0.0f, 1.0f);
            if (d < 0) t = 1;
            blend(x, y, color, t * t);
        }
}

void Canvas::stamp(const engine::Image& image, int x0, int y0, Rgba tint) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            int tx = x0 + x, ty = y0 + y;
            // blend() does not check bounds, so pixels that hang over the canvas are dropped here.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const uint8_t* p = image.pixel(x, y);
            Rgba c{tint.r * p[0] / 255.0f, tint.g * p[1] / 255.0f, tint.b * p[2] / 255.0f, tint.a};
            blend(tx, ty, c, p[3] / 255.0f);
        }
}

engine::Image Canvas::image() const {
    engine::Image out(width_, height_);
    for (size_t i = 0; i < premultiplied_.size(); i += 4) {
        float a = premultiplied_[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Undoes the premultiplication; untouched pixels have alpha 0 and become transparent
            // black without a division by zero.
            float straight = a > 0 ? premultiplied_[i + k] / a : 0;
            out.rgba[i + k] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
        }
        out.rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return out;
}

Canvas::Shape Canvas::circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Canvas::Shape Canvas::roundRect(float cx, float cy, float hw, float hh, float radius) {
    return [=](float x, float y) {
        float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Canvas::Shape Canvas::polygon(std::vector<engine::Vec2> pts) {
    return [pts = std::move(pts)](float x, float y) {
        engine::Vec2 p{x, y};
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, segmentDistance(p, pts[j], pts[i]));
            // Even-odd crossing test. Comparing with > on both ends counts a shared corner once
            // and rules out horizontal edges, so the division below never has a zero divisor.
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Canvas::Shape Canvas::star(float cx, float cy, float outer, float inner, int points) {
    std::vector<engine::Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 ? inner : outer;
        float a = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Canvas::Shape Canvas::capsule(engine::Vec2 a, engine::Vec2 b, float halfWidth) {
    return [=](float x, float y) { return segmentDistance({x, y}, a, b) - halfWidth; };
}

Canvas::Shape Canvas::ring(float cx, float cy, float r, float halfWidth) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

Canvas::Shape Canvas::unite(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Canvas::Shape Canvas::subtract(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Canvas::Shape Canvas::intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Canvas::Paint Canvas::vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return Rgba::mix(top, bottom, (y - y0) / (y1 - y0)); };
}
