// Drawing for SDL's software renderer: the texture is kept as premultiplied pixels in memory,
// each frame is rasterised into a streaming texture of the output's size, and the renderer
// copies that one picture to its output.
//
// NOTE: SDL's own software triangle filling goes through a temporary surface per translucent
// triangle and a generic per-pixel path: a turned play field cost some 15 ms a frame.
#pragma once

#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/RenderBackend.h"

struct SDL_Texture;

namespace engine {

class SoftwareBackend : public RenderBackend {
public:
    explicit SoftwareBackend(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~SoftwareBackend() override;

    std::optional<std::string> createTexture(int width, int height) override;
    void updateTexture(int x, int y, int width, int height, const uint8_t* rgba, int pitch) override;
    void begin(uint8_t r, uint8_t g, uint8_t b) override;
    void draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices, const PixelRect& cut) override;
    void end() override;

private:
    SDL_Renderer* sdl_;
    std::vector<uint32_t> texels_;
    PixelBuffer texture_;
    SDL_Texture* output_ = nullptr;
    int outputWidth_ = 0, outputHeight_ = 0;
    PixelBuffer frame_;   // the locked output while a frame is drawn
};

}  // namespace engine
