// Small value types shared by the engine and the game: positions, sizes, colours, and the
// interpolations the platform offers.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;

    /// Straight-line distance over all three coordinates.
    static float distance(const Vec3& a, const Vec3& b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    /// a + (b - a) * t, with t clamped to [0, 1].
    static Vec3 lerp(const Vec3& a, const Vec3& b, float t);
};

/// A tint: white with an alpha is the usual fade.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color white(float alpha = 1) { return {1, 1, 1, alpha}; }
    static Color lerp(const Color& a, const Color& b, float t);
};

/// Linear interpolation of floats, t clamped to [0, 1].
float lerp(float a, float b, float t);

/// Interpolates rotations about the out-of-screen axis along the shorter way round, t clamped to
/// [0, 1]; the result is in (-180, 180]. This is the normalised interpolation of the two
/// rotations that a camera uses to turn itself upright.
float lerpAngle(float fromDegrees, float toDegrees, float t);

/// Rotates (x, y) counter-clockwise by the angle in degrees.
Vec2 rotate(Vec2 v, float degrees);

/// The unit direction of a heading: 0 is the world's up, counter-clockwise positive.
inline Vec2 headingDirection(float degrees) {
    float r = degrees * 3.14159265358979323846f / 180.0f;
    return {-std::sin(r), std::cos(r)};
}

/// `from` moved `distance` along the heading `degrees`: the one move of the line's head, the line
/// builder and the built-in player's look-ahead, which must agree to the bit for a run tapping at
/// the builder's moments to pass exactly over its tap nodes.
inline Vec3 alongHeading(Vec3 from, float degrees, float distance) {
    Vec2 dir = headingDirection(degrees);
    return from + Vec3{dir.x * distance, dir.y * distance, 0};
}

}  // namespace engine
