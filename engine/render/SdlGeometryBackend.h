// Triangles drawn by the SDL renderer itself (the accelerated ones): one texture, one
// SDL_RenderGeometryRaw call per batch, the cut as the renderer's clip rectangle. The texture
// holds premultiplied texels, as the software path does, so that both blend alike.
#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Texture;

namespace engine {

class SdlGeometryBackend : public RenderBackend {
public:
    explicit SdlGeometryBackend(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~SdlGeometryBackend() override;

    std::optional<std::string> createTexture(int width, int height) override;
    void updateTexture(int x, int y, int width, int height, const uint8_t* rgba, int pitch) override;
    void begin(uint8_t r, uint8_t g, uint8_t b) override;
    void draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, const PixelRect& cut) override;
    void end() override;

private:
    SDL_Renderer* sdl_;
    SDL_Texture* texture_ = nullptr;
    bool premultiplied_ = false;   // the texture's texels and blending (where SDL has the blend mode)
    std::vector<Vertex> tinted_;   // a batch's vertices with premultiplied tints
};

}  // namespace engine
