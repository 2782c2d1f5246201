// Filling triangles row by row: coverage decided exactly in fixed point, texture position and
// tint taken from planes through the three corners.
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Corners are placed to 1/256 of a pixel.
constexpr int64_t kSub = 256;
// Corners farther out than this are pulled in: nothing on screen changes, and the edge
// products stay well inside 64 bits.
constexpr float kFar = 1 << 20;

int64_t floorDiv(int64_t n, int64_t d) {   // d > 0
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }

// One edge, E(X, Y) = a X + b Y + c over 1/256-pixel positions, at least 0 inside.
struct Edge {
    int64_t a, b, c;
    Edge(int64_t xa, int64_t ya, int64_t xb, int64_t yb) : a(ya - yb), b(xb - xa), c(-(a * xa + b * ya)) {
        // The top-left rule: of two triangles sharing an edge, the one where it runs this way
        // owns the pixels centred exactly on it.
        if (!(a > 0 || (a == 0 && b > 0))) c -= 1;
    }
    // Narrows [lo, hi] to the columns whose pixel centres on row centre Y are inside.
    void narrow(int64_t rowY, int64_t& lo, int64_t& hi) const {
        int64_t k = b * rowY + c;
        if (a > 0) lo = std::max(lo, ceilDiv(-k - a * kSub / 2, a * kSub));
        else if (a < 0) hi = std::min(hi, floorDiv(k + a * kSub / 2, -a * kSub));
        else if (k < 0) hi = lo - 1;
    }
};

// A value across the triangle: at (x, y) pixels from its first corner, at + dx x + dy y.
struct Plane {
    float at = 0, dx = 0, dy = 0;
};

// k / 255 of every channel, rounded.
inline uint32_t scaleAll(uint32_t p, uint32_t k) {
    uint32_t rb = (p & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((p >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

inline uint32_t mul255(uint32_t x, uint32_t k) {
    uint32_t t = x * k + 128;
    return (t + (t >> 8)) >> 8;
}

// A tint, premultiplied: what each channel of a texel is scaled by (out of 255).
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    Tint() = default;
    Tint(uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa)
        : r(mul255(sr, sa)), g(mul255(sg, sa)), b(mul255(sb, sa)), a(sa) {}
    bool white() const { return (r & g & b & a) == 255; }
    bool grey() const { return r == a && g == a && b == a; }
    uint32_t apply(uint32_t p) const {
        return mul255(p >> 24, a) << 24 | mul255((p >> 16) & 255, r) << 16 | mul255((p >> 8) & 255, g) << 8 |
               mul255(p & 255, b);
    }
};

// Source over destination, both premultiplied.
inline void over(uint32_t& d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255) d = s;
    else if (a != 0) d = s + scaleAll(d, 255 - a);
}

// The texels under one row's run of pixels, stepped in 16.16 fixed point. Positions are
// clamped to the texture only where the run's ends reach outside it; an upright run reads one
// texture row.
class TexelWalk {
public:
    TexelWalk(const PixelBuffer& texture, float u, float v, float du, float dv, int n)
        : texture_(texture), u_(fixed(u)), v_(fixed(v)), du_(fixed(du)), dv_(fixed(dv)) {
        auto inside = [n](int32_t start, int32_t step, int size) {
            int64_t end = start + static_cast<int64_t>(step) * (n - 1);
            return start >= 0 && end >= 0 && (start >> 16) < size && (end >> 16) < size;
        };
        inside_ = inside(u_, du_, texture.width) && inside(v_, dv_, texture.height);
    }

    template <class Shade>
    void blend(uint32_t* out, int n, Shade shade) const {
        int32_t u = u_, v = v_;
        if (inside_ && dv_ == 0) {
            const uint32_t* row = texture_.pixels + static_cast<size_t>(v >> 16) * texture_.stride;
            for (int i = 0; i < n; ++i, u += du_) over(out[i], shade(row[u >> 16], i));
        } else if (inside_) {
            for (int i = 0; i < n; ++i, u += du_, v += dv_)
                over(out[i], shade(texture_.pixels[static_cast<size_t>(v >> 16) * texture_.stride + (u >> 16)], i));
        } else {
            const int64_t maxU = texture_.width - 1, maxV = texture_.height - 1;
            int64_t wu = u_, wv = v_;   // wide: a run far outside may step past 32 bits
            for (int i = 0; i < n; ++i, wu += du_, wv += dv_) {
                int64_t tx = std::clamp<int64_t>(wu >> 16, 0, maxU), ty = std::clamp<int64_t>(wv >> 16, 0, maxV);
                over(out[i], shade(texture_.pixels[static_cast<size_t>(ty) * texture_.stride + tx], i));
            }
        }
    }

    // The same with one tint for the whole run. A run magnified upright (the backdrops) shows
    // each texel over several pixels: it is shaded once for them, and an opaque one just filled.
    template <class Shade>
    void blendUniform(uint32_t* out, int n, Shade shade) const {
        if (!inside_ || dv_ != 0 || du_ < 0 || du_ > kMagnified) {
            blend(out, n, [&shade](uint32_t p, int) { return shade(p); });
            return;
        }
        const uint32_t* row = texture_.pixels + static_cast<size_t>(v_ >> 16) * texture_.stride;
        int32_t u = u_;
        for (int i = 0; i < n;) {
            int32_t tx = u >> 16;
            int k = du_ == 0 ? n - i : std::min(n - i, static_cast<int>((((tx + 1) << 16) - u + du_ - 1) / du_));
            uint32_t texel = shade(row[tx]);
            if ((texel >> 24) == 255) std::fill_n(out + i, k, texel);
            else
                for (int j = 0; j < k; ++j) over(out[i + j], texel);
            i += k;
            u += k * du_;
        }
    }

private:
    // Steps of under half a texel a pixel.
    static constexpr int32_t kMagnified = 1 << 15;
    // Texture positions stay within a few thousand texels (or are clamped to them).
    static int32_t fixed(float f) { return static_cast<int32_t>(std::clamp(f, -32000.0f, 32000.0f) * 65536.0f); }
    const PixelBuffer& texture_;
    int32_t u_, v_, du_, dv_;
    bool inside_ = false;
};

}  // namespace

uint32_t Rasterizer::premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return static_cast<uint32_t>(a) << 24 | mul255(r, a) << 16 | mul255(g, a) << 8 | mul255(b, a);
}

void Rasterizer::draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, const PixelRect& cut) {
    if (!frame_.pixels || !texture_.pixels) return;
    auto column = [&](float x) { return static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(frame_.width))); };
    auto row = [&](float y) { return static_cast<int>(std::clamp(y, 0.0f, static_cast<float>(frame_.height))); };
    Bounds bounds{column(std::floor(cut.x0)), row(std::floor(cut.y0)), column(std::ceil(cut.x1)), row(std::ceil(cut.y1))};
    if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) return;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < vertices.size() && b < vertices.size() && c < vertices.size())
            triangle(vertices[a], vertices[b], vertices[c], bounds);
    }
}

void Rasterizer::triangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Bounds& bounds) {
    const Vertex* corner[3] = {&v0, &v1, &v2};
    int64_t fx[3], fy[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(corner[i]->x) || !std::isfinite(corner[i]->y)) return;
        fx[i] = std::lround(std::clamp(corner[i]->x, -kFar, kFar) * kSub);
        fy[i] = std::lround(std::clamp(corner[i]->y, -kFar, kFar) * kSub);
    }
    int64_t area = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fy[1] - fy[0]) * (fx[2] - fx[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(corner[1], corner[2]);
        std::swap(fx[1], fx[2]);
        std::swap(fy[1], fy[2]);
    }
    const Edge edges[3] = {{fx[0], fy[0], fx[1], fy[1]}, {fx[1], fy[1], fx[2], fy[2]}, {fx[2], fy[2], fx[0], fy[0]}};
    auto [minX, maxX] = std::minmax({fx[0], fx[1], fx[2]});
    auto [minY, maxY] = std::minmax({fy[0], fy[1], fy[2]});
    int64_t firstRow = std::max<int64_t>(bounds.y0, floorDiv(minY, kSub));
    int64_t lastRow = std::min<int64_t>(bounds.y1 - 1, floorDiv(maxY, kSub));
    int64_t firstColumn = std::max<int64_t>(bounds.x0, floorDiv(minX, kSub));
    int64_t lastColumn = std::min<int64_t>(bounds.x1 - 1, floorDiv(maxX, kSub));
    if (firstRow > lastRow || firstColumn > lastColumn) return;

    // Planes through the corners as placed, so that what is covered and what is sampled agree.
    const float x0 = static_cast<float>(fx[0]) / kSub, y0 = static_cast<float>(fy[0]) / kSub;
    const float d1x = static_cast<float>(fx[1] - fx[0]) / kSub, d1y = static_cast<float>(fy[1] - fy[0]) / kSub;
    const float d2x = static_cast<float>(fx[2] - fx[0]) / kSub, d2y = static_cast<float>(fy[2] - fy[0]) / kSub;
    const float det = d1x * d2y - d1y * d2x;
    auto plane = [&](float f0, float f1, float f2) {
        return Plane{f0, ((f1 - f0) * d2y - (f2 - f0) * d1y) / det, ((f2 - f0) * d1x - (f1 - f0) * d2x) / det};
    };
    const float tw = static_cast<float>(texture_.width), th = static_cast<float>(texture_.height);
    const Plane u = plane(corner[0]->u * tw, corner[1]->u * tw, corner[2]->u * tw);
    const Plane v = plane(corner[0]->v * th, corner[1]->v * th, corner[2]->v * th);
    auto same = [](const Vertex& a, const Vertex& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    const bool uniform = same(*corner[0], *corner[1]) && same(*corner[0], *corner[2]);
    const Tint tint(corner[0]->r, corner[0]->g, corner[0]->b, corner[0]->a);
    Plane shade[4];
    if (!uniform)
        for (int c = 0; c < 4; ++c) {
            auto channel = [c](const Vertex* p) {
                return static_cast<float>(c == 0 ? p->r : c == 1 ? p->g : c == 2 ? p->b : p->a);
            };
            shade[c] = plane(channel(corner[0]), channel(corner[1]), channel(corner[2]));
        }
    if (uniform && tint.a == 0) return;

    for (int64_t y = firstRow; y <= lastRow; ++y) {
        int64_t lo = firstColumn, hi = lastColumn;
        for (const Edge& e : edges) e.narrow(y * kSub + kSub / 2, lo, hi);
        if (lo > hi) continue;
        const float sx = static_cast<float>(lo) + 0.5f - x0, sy = static_cast<float>(y) + 0.5f - y0;
        uint32_t* out = frame_.pixels + y * frame_.stride + lo;
        const int n = static_cast<int>(hi - lo + 1);
        TexelWalk walk(texture_, u.at + u.dx * sx + u.dy * sy, v.at + v.dx * sx + v.dy * sy, u.dx, v.dx, n);
        if (!uniform) {
            float at[4];
            for (int c = 0; c < 4; ++c) at[c] = shade[c].at + shade[c].dx * sx + shade[c].dy * sy;
            auto value = [&](int c, int i) {
                return static_cast<uint32_t>(std::clamp(at[c] + shade[c].dx * static_cast<float>(i), 0.0f, 255.0f) + 0.5f);
            };
            walk.blend(out, n, [&](uint32_t p, int i) { return Tint(value(0, i), value(1, i), value(2, i), value(3, i)).apply(p); });
        } else if (tint.white()) {
            walk.blendUniform(out, n, [](uint32_t p) { return p; });
        } else if (tint.grey()) {
            walk.blendUniform(out, n, [a = tint.a](uint32_t p) { return scaleAll(p, a); });
        } else {
            walk.blendUniform(out, n, [&tint](uint32_t p) { return tint.apply(p); });
        }
    }
}

}  // namespace engine
