// Drawing through SDL_RenderGeometryRaw.
#include "engine/render/SdlGeometryBackend.h"

#include <SDL.h>

#include <cmath>

namespace engine {

// Passes batches of triangles straight to SDL's renderer. createTexture() has to succeed before
// updateTexture() or draw() do anything; a frame then runs begin(), a draw() for each batch, and
// end(). The texture is owned here and destroyed with the backend, while the renderer is only
// borrowed and must still exist at that point.
SdlGeometryBackend::~SdlGeometryBackend() {
    if (texture_) SDL_DestroyTexture(texture_);
}

std::optional<std::string> SdlGeometryBackend::createTexture(int width, int height) {
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture_) return std::string("cannot make the sprite texture: ") + SDL_GetError();
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    return std::nullopt;
}

void SdlGeometryBackend::updateTexture(int x, int y, int width, int height, const uint8_t* rgba, int pitch) {
    if (!texture_) return;
    SDL_Rect rect{x, y, width, height};
    SDL_UpdateTexture(texture_, &rect, rgba, pitch);
}

void SdlGeometryBackend::begin(uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawColor(sdl_, r, g, b, 255);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
}

void SdlGeometryBackend::draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                              const PixelRect& cut) {
    if (!texture_ || indices.empty()) return;
    // Rounded outwards so that partly covered edge pixels are kept: x0 = 10.4 and x1 = 20.2 give x
    // = 10 and width ceil(20.2 - 10) = 11.
    SDL_Rect clip{static_cast<int>(std::floor(cut.x0)), static_cast<int>(std::floor(cut.y0)),
                  std::max(0, static_cast<int>(std::ceil(cut.x1 - std::floor(cut.x0)))),
                  std::max(0, static_cast<int>(std::ceil(cut.y1 - std::floor(cut.y0))))};
    SDL_RenderSetClipRect(sdl_, &clip);
    const Vertex* v = vertices.data();
    // SDL steps through one array by sizeof(Vertex) for position, colour and texture coordinates,
    // so x and y, u and v, and the four colour bytes must each stay adjacent in Vertex.
    SDL_RenderGeometryRaw(sdl_, texture_, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->r),
                          sizeof(Vertex), &v->u, sizeof(Vertex), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(uint32_t));
}

void SdlGeometryBackend::end() { SDL_RenderSetClipRect(sdl_, nullptr); }

}  // namespace engine
