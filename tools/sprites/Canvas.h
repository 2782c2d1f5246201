// A picture drawn by code: shapes given as signed distance functions (negative inside, in
// pixels) filled with a colour or a paint, anti-aliased over about one pixel, composited over
// what is there. The sprite art is made of these.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Image.h"

/// A colour with straight alpha, 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    /// From 0xRRGGBB.
    static Rgba hex(unsigned rgb, float alpha = 1);
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Rgba mix(const Rgba& x, const Rgba& y, float t);
};

class Canvas {
public:
    using Shape = std::function<float(float x, float y)>;
    using Paint = std::function<Rgba(float x, float y)>;

    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba color);
    /// A soft shadow or glow: the shape's coverage blurred over `radius` pixels.
    void glow(const Shape& shape, Rgba color, float radius);
    /// Another picture's pixels, tinted, with its top left corner at (x, y).
    void stamp(const engine::Image& image, int x, int y, Rgba tint);
    engine::Image image() const;

    // --- shapes (pixel coordinates, y down) ---
    static Shape circle(float cx, float cy, float r);
    static Shape roundRect(float cx, float cy, float halfW, float halfH, float radius);
    /// A closed polygon, points in order.
    static Shape polygon(std::vector<engine::Vec2> points);
    /// A star with `points` tips, the first pointing up.
    static Shape star(float cx, float cy, float outer, float inner, int points = 5);
    /// A thick segment with round ends.
    static Shape capsule(engine::Vec2 a, engine::Vec2 b, float halfWidth);
    static Shape ring(float cx, float cy, float r, float halfWidth);
    static Shape unite(Shape a, Shape b);
    static Shape subtract(Shape a, Shape b);
    static Shape intersect(Shape a, Shape b);
    /// A vertical gradient from `top` at y0 to `bottom` at y1.
    static Paint vertical(Rgba top, Rgba bottom, float y0, float y1);

private:
    void blend(int x, int y, Rgba c, float coverage);
    int width_, height_;
    std::vector<float> premultiplied_;   // r, g, b, a per pixel
};
