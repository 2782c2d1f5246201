// Interpolations and rotations of the engine's value types.
#include "engine/base/Math.h"

#include <algorithm>

namespace engine {

namespace {
// Blends values by a fraction that clamp01() first limits to [0, 1], so no blend overshoots its
// ends; angles are also wrapped to take the shorter way, and rotate() turns a vector by sine and
// cosine.
float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

Vec3 Vec3::lerp(const Vec3& a, const Vec3& b, float t) {
    t = clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Color Color::lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float lerpAngle(float fromDegrees, float toDegrees, float t) {
    // From 350 to 10 the difference of -340 becomes 20, so halfway is 360, wrapped to 0. An exact
    // half turn always goes counter-clockwise, as -180 becomes 180.
    float delta = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    float r = std::fmod(fromDegrees + delta * clamp01(t), 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r <= -180.0f) r += 360.0f;
    return r;
}

Vec2 rotate(Vec2 v, float degrees) {
    // An unturned vector comes back bit for bit.
    if (degrees == 0.0f) return v;
    double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace engine
