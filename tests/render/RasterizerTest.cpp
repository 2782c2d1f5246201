// The software rasteriser: coverage without seams or double blending, the cut, texture
// sampling and tints, and corners no frame could hold.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/render/Rasterizer.h"

using engine::PixelRect;
using engine::Rasterizer;
using engine::Vertex;

namespace {

constexpr uint32_t kBlack = 0xff000000u;

// A 32 x 32 frame over black, and a 2 x 2 texture: opaque red, green, blue and white texels
// (top left, top right, bottom left, bottom right).
class RasterizerTest : public testing::Test {
protected:
    std::vector<uint32_t> framePixels = std::vector<uint32_t>(32 * 32, kBlack);
    std::vector<uint32_t> texels{Rasterizer::premultiply(255, 0, 0, 255), Rasterizer::premultiply(0, 255, 0, 255),
                                 Rasterizer::premultiply(0, 0, 255, 255), Rasterizer::premultiply(255, 255, 255, 255)};
    engine::PixelBuffer frame{framePixels.data(), 32, 32, 32};
    engine::PixelBuffer texture{texels.data(), 2, 2, 2};
    PixelRect everything{0, 0, 32, 32};
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // A quad with corners top left, top right, bottom right, bottom left (u and v in texels).
    void quad(const std::array<std::array<float, 2>, 4>& at, float u0, float v0, float u1, float v1,
              std::array<uint8_t, 4> tint = {255, 255, 255, 255}) {
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        auto first = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({at[i][0], at[i][1], tint[0], tint[1], tint[2], tint[3], uv[i][0] / 2, uv[i][1] / 2});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // The part of the white texel, drawn over everything.
    void whiteQuad(const std::array<std::array<float, 2>, 4>& at, uint8_t alpha) {
        quad(at, 1.2f, 1.2f, 1.8f, 1.8f, {255, 255, 255, alpha});
    }
    void draw(const PixelRect& cut) { Rasterizer(frame, texture).draw(vertices, indices, cut); }
    uint32_t at(int x, int y) const { return framePixels[static_cast<size_t>(y) * 32 + x]; }
    // How many pixels hold each value.
    std::map<uint32_t, int> histogram() const {
        std::map<uint32_t, int> counts;
        for (uint32_t p : framePixels) ++counts[p];
        return counts;
    }
};

struct CoverCase {
    const char* name;
    std::array<std::array<float, 2>, 4> corners;
    int pixels;   // pixel centres inside
};

class CoverageTest : public RasterizerTest, public testing::WithParamInterface<CoverCase> {};

// A half-transparent quad blends each pixel it covers exactly once, the diagonal its two
// triangles share included, and covers the pixels whose centres it holds.
TEST_P(CoverageTest, ATranslucentQuadBlendsEachPixelOnce) {
    whiteQuad(GetParam().corners, 128);
    draw(everything);
    auto counts = histogram();
    ASSERT_EQ(counts.size(), 2u) << "a pixel was blended twice or partly";
    counts.erase(kBlack);
    EXPECT_EQ(counts.begin()->second, GetParam().pixels);
    EXPECT_EQ(counts.begin()->first, 0xff808080u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CoverageTest,
                         testing::Values(CoverCase{"Upright", {{{2, 2}, {12, 2}, {12, 7}, {2, 7}}}, 50},
                                         CoverCase{"UprightBetweenPixels", {{{2.3f, 2.6f}, {12.3f, 2.6f}, {12.3f, 7.6f}, {2.3f, 7.6f}}}, 50},
                                         CoverCase{"Mirrored", {{{12, 2}, {2, 2}, {2, 7}, {12, 7}}}, 50},
                                         // A diamond: centres strictly inside |x - 16| + |y - 16| < 8,
                                         // plus the edges the top-left rule gives it.
                                         CoverCase{"Turned", {{{16, 8}, {24, 16}, {16, 24}, {8, 16}}}, 128}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two translucent quads that meet on a line between pixel centres or through them leave no
// gap and blend nothing twice.
TEST_F(RasterizerTest, QuadsMeetingOnAnEdgeNeitherGapNorOverlap) {
    for (float split : {10.0f, 10.5f, 10.37f}) {
        vertices.clear();
        indices.clear();
        std::fill(framePixels.begin(), framePixels.end(), kBlack);
        whiteQuad({{{2, 3}, {split, 5}, {split + 1, 20}, {2, 20}}}, 128);
        whiteQuad({{{split, 5}, {25, 3}, {25, 20}, {split + 1, 20}}}, 128);
        draw(everything);
        for (int y = 6; y < 20; ++y)
            for (int x = 3; x < 25; ++x) ASSERT_EQ(at(x, y), 0xff808080u) << "split " << split << " at " << x << "," << y;
    }
}

TEST_F(RasterizerTest, NothingIsDrawnOutsideTheCut) {
    whiteQuad({{{0, 0}, {32, 0}, {32, 32}, {0, 32}}}, 255);
    draw({4.5f, 6, 20, 9.2f});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool inside = x >= 4 && x < 20 && y >= 6 && y < 10;
            ASSERT_EQ(at(x, y), inside ? 0xffffffffu : kBlack) << x << "," << y;
        }
}

// Each quarter of an 8 x 8 quad shows the nearest texel; mirrored and turned quads move the
// texels with them.
TEST_F(RasterizerTest, TheTextureIsSampledAtTheNearestTexel) {
    const uint32_t red = texels[0], green = texels[1], blue = texels[2], white = texels[3];
    struct Case {
        const char* name;
        std::array<std::array<float, 2>, 4> corners;
        float u0, u1;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"upright", {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}}, 0, 2, red, green, blue, white},
        {"mirrored", {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}}, 2, 0, green, red, white, blue},
        // The texture's top edge along the quad's right side.
        {"turned", {{{8, 0}, {8, 8}, {0, 8}, {0, 0}}}, 0, 2, blue, red, white, green},
    };
    for (const Case& c : cases) {
        vertices.clear();
        indices.clear();
        quad(c.corners, c.u0, 0, c.u1, 2);
        draw(everything);
        EXPECT_EQ(at(1, 1), c.topLeft) << c.name;
        EXPECT_EQ(at(6, 1), c.topRight) << c.name;
        EXPECT_EQ(at(1, 6), c.bottomLeft) << c.name;
        EXPECT_EQ(at(6, 6), c.bottomRight) << c.name;
    }
}

TEST_F(RasterizerTest, ATintScalesTheTexelAndItsAlphaBlendsIt) {
    struct Case {
        std::array<uint8_t, 4> tint;
        uint32_t expected;   // over black
    } cases[] = {
        {{255, 255, 255, 255}, 0xffffffffu},
        {{255, 128, 0, 255}, 0xffff8000u},
        {{255, 255, 255, 64}, 0xff404040u},
        {{255, 0, 0, 128}, 0xff800000u},
        {{10, 20, 30, 0}, kBlack},
    };
    for (const Case& c : cases) {
        vertices.clear();
        indices.clear();
        std::fill(framePixels.begin(), framePixels.end(), kBlack);
        quad({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}, 1.2f, 1.2f, 1.8f, 1.8f, c.tint);
        draw(everything);
        EXPECT_EQ(at(2, 2), c.expected) << int(c.tint[0]) << " " << int(c.tint[1]) << " " << int(c.tint[2]) << " "
                                        << int(c.tint[3]);
    }
}

// A trail's corners fade from nothing to full: the pixels between shade evenly.
TEST_F(RasterizerTest, CornerTintsShadeAcrossTheTriangle) {
    vertices = {{0, 0, 255, 255, 255, 0, 0.8f, 0.8f}, {32, 0, 255, 255, 255, 255, 0.8f, 0.8f},
                {32, 4, 255, 255, 255, 255, 0.8f, 0.8f}, {0, 4, 255, 255, 255, 0, 0.8f, 0.8f}};
    indices = {0, 1, 2, 0, 2, 3};
    draw(everything);
    uint32_t previous = 0;
    for (int x = 0; x < 32; ++x) {
        uint32_t grey = at(x, 2) & 0xffu;
        EXPECT_GE(grey, previous) << x;
        EXPECT_EQ(at(x, 2), 0xff000000u | grey << 16 | grey << 8 | grey) << x;
        previous = grey;
    }
    EXPECT_LT(at(0, 2) & 0xffu, 8u);
    EXPECT_GT(at(31, 2) & 0xffu, 247u);
}

// Corners a long way off screen, at infinity or not numbers at all draw what falls on the
// frame (or nothing) and never outside it.
TEST_F(RasterizerTest, CornersFarOffTheFrameAreSafe) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    whiteQuad({{{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}}}, 255);
    quad({{{-3e4f, 5}, {3e4f, 5}, {3e4f, 6}, {-3e4f, 6}}}, -5e8f, 0, 5e8f, 2);
    whiteQuad({{{inf, 0}, {nan, 0}, {4, 4}, {0, 4}}}, 255);
    indices.insert(indices.end(), {0, 1, 99});   // an index past the vertices
    draw({-1e30f, -1e30f, 1e30f, 1e30f});
    EXPECT_EQ(at(0, 0), 0xffffffffu);
    EXPECT_EQ(at(31, 31), 0xffffffffu);
}

}  // namespace
