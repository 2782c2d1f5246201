// Frames rasterised into a streaming texture.
#include "engine/render/SoftwareBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Draws each frame in memory and gives SDL one finished picture. begin() locks the output texture
// and clears it, draw() rasterises into the locked pixels, and end() unlocks them and copies the
// texture to the renderer. frame_ carries the state between them: its pixels stay null when the
// lock did not succeed, and end() then does nothing. texture_ points into texels_, so the two must
// change together.
SoftwareBackend::~SoftwareBackend() {
    if (output_) SDL_DestroyTexture(output_);
}

std::optional<std::string> SoftwareBackend::createTexture(int width, int height) {
    texels_.assign(static_cast<size_t>(width) * height, 0);
    texture_ = {texels_.data(), width, height, width};
    return std::nullopt;
}

void SoftwareBackend::updateTexture(int x, int y, int width, int height, const uint8_t* rgba, int pitch) {
    // Clipped to the texture on all sides while the source stays aligned: x = -2 and width = 5
    // write columns 0 to 2 from source pixels 2 to 4.
    int x1 = std::min(x + width, texture_.width), y1 = std::min(y + height, texture_.height);
    for (int row = std::max(y, 0); row < y1; ++row) {
        const uint8_t* in = rgba + static_cast<size_t>(row - y) * pitch;
        uint32_t* out = texture_.pixels + static_cast<size_t>(row) * texture_.stride;
        for (int column = std::max(x, 0); column < x1; ++column) {
            const uint8_t* p = in + (column - x) * 4;
            out[column] = Rasterizer::premultiply(p[0], p[1], p[2], p[3]);
        }
    }
}

void SoftwareBackend::begin(uint8_t r, uint8_t g, uint8_t b) {
    frame_ = {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    if (w <= 0 || h <= 0) return;
    if (!output_ || w != outputWidth_ || h != outputHeight_) {
        if (output_) SDL_DestroyTexture(output_);
        // The frame's pixels are 0xAARRGGBB, which a window without alpha reads just as well:
        // in the output's own format, presenting the frame is a plain copy.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_Window* window = SDL_RenderGetWindow(sdl_); window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
            format = SDL_PIXELFORMAT_RGB888;
        output_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        // output_ is null here, so the next begin() tries again.
        if (!output_) return;
        SDL_SetTextureBlendMode(output_, SDL_BLENDMODE_NONE);
        outputWidth_ = w;
        outputHeight_ = h;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(output_, nullptr, &pixels, &pitch) != 0) return;
    // SDL's pitch is in bytes and may exceed w * 4, while stride counts pixels.
    frame_ = {static_cast<uint32_t*>(pixels), w, h, pitch / 4};
    // r = 16, g = 32, b = 48 give 0xff102030. The whole frame has to be written, since a locked
    // streaming texture need not hold its former contents.
    uint32_t clear = 0xff000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    // One row filled, then copied: libc's copy is far quicker than a loop of stores.
    std::fill_n(frame_.pixels, w, clear);
    for (int row = 1; row < h; ++row)
        std::memcpy(frame_.pixels + static_cast<size_t>(row) * frame_.stride, frame_.pixels, static_cast<size_t>(w) * 4);
}

void SoftwareBackend::draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                           const PixelRect& cut) {
    Rasterizer(frame_, texture_).draw(vertices, indices, cut);
}

void SoftwareBackend::end() {
    if (!frame_.pixels) return;
    // SDL must have the pixels back before it can copy the texture, and frame_ must not keep a
    // pointer to them after that.
    SDL_UnlockTexture(output_);
    frame_ = {};
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderCopy(sdl_, output_, nullptr, nullptr);
}

}  // namespace engine
