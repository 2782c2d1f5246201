// Where the renderer's triangles go. Accelerated SDL renderers draw them with
// SDL_RenderGeometryRaw from a texture; SDL's software renderer gets a frame we rasterise
// ourselves (SoftwareBackend), because its own triangle filling is too slow for a turned play
// field. Both sample one texture, the sprite atlas with its label band, in the same coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

/// An axis-aligned rectangle of output pixels.
struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    PixelRect intersect(const PixelRect& o) const;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// A corner of a triangle: output pixels, a tint (straight alpha) and a texture position
/// (0 to 1 across the texture). The layout is SDL_RenderGeometryRaw's.
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

class RenderBackend {
public:
    /// The backend for this SDL renderer.
    static std::unique_ptr<RenderBackend> make(SDL_Renderer* sdl);
    virtual ~RenderBackend() = default;

    /// Makes the texture, width x height transparent pixels; the fault, if any.
    virtual std::optional<std::string> createTexture(int width, int height) = 0;
    /// Replaces a rectangle of the texture with rows of straight RGBA pixels, `pitch` bytes apart.
    virtual void updateTexture(int x, int y, int width, int height, const uint8_t* rgba, int pitch) = 0;

    /// Starts a frame: the whole output filled with one colour.
    virtual void begin(uint8_t r, uint8_t g, uint8_t b) = 0;
    /// Draws the indexed triangles, cut to `cut`, blended over what is there.
    virtual void draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                      const PixelRect& cut) = 0;
    /// Ends the frame: it is ready to present.
    virtual void end() = 0;
};

}  // namespace engine
