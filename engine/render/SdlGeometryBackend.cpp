// Drawing through SDL_RenderGeometryRaw.
#include "engine/render/SdlGeometryBackend.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace engine {

// sdl_ is borrowed, not owned, and must still exist here.
SdlGeometryBackend::~SdlGeometryBackend() {
    if (texture_) SDL_DestroyTexture(texture_);
}

// Also settles premultiplied_, which updateTexture and draw both follow: texels, tints and blend
// mode must agree, or colours come out too dark or too bright.
std::optional<std::string> SdlGeometryBackend::createTexture(int width, int height) {
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture_) return std::string("cannot make the sprite texture: ") + SDL_GetError();
    // Premultiplied texels, blended as such: filtering between a shape's opaque edge and the
    // transparent texels around it then fades the edge out instead of darkening it.
    SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // A renderer without this custom mode refuses it. Texels and tints then stay straight and
    // ordinary alpha blending is used.
    premultiplied_ = SDL_SetTextureBlendMode(texture_, premultiplied) == 0;
    if (!premultiplied_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    // A new texture holds whatever the driver left there: transparent from the start.
    std::vector<uint8_t> clear(static_cast<size_t>(width) * height * 4, 0);
    SDL_UpdateTexture(texture_, nullptr, clear.data(), width * 4);
    return std::nullopt;
}

// `pitch` is the bytes from one source row to the next, so `rgba` may point into a wider image.
void SdlGeometryBackend::updateTexture(int x, int y, int width, int height, const uint8_t* rgba, int pitch) {
    if (!texture_) return;
    SDL_Rect rect{x, y, width, height};
    if (!premultiplied_) {
        SDL_UpdateTexture(texture_, &rect, rgba, pitch);
        return;
    }
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const uint8_t* in = rgba + static_cast<size_t>(row) * pitch + column * 4;
            uint8_t* out = &texels[(static_cast<size_t>(row) * width + column) * 4];
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101,
            // where plain division would give 100. Full alpha leaves a colour unchanged.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((in[c] * in[3] + 127) / 255);
            out[3] = in[3];
        }
    SDL_UpdateTexture(texture_, &rect, texels.data(), width * 4);
}

void SdlGeometryBackend::begin(uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawColor(sdl_, r, g, b, 255);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
}

void SdlGeometryBackend::draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                              const PixelRect& cut) {
    if (!texture_ || indices.empty()) return;
    // Rounds outwards to whole pixels. A cut from x 10.4 to 20.2 starts at 10 and is ceil(20.2 -
    // 10) = 11 wide, so it covers pixels 10 to 20. A cut that is inside out gets size 0, not a
    // negative one.
    SDL_Rect clip{static_cast<int>(std::floor(cut.x0)), static_cast<int>(std::floor(cut.y0)),
                  std::max(0, static_cast<int>(std::ceil(cut.x1 - std::floor(cut.x0)))),
                  std::max(0, static_cast<int>(std::ceil(cut.y1 - std::floor(cut.y0))))};
    SDL_RenderSetClipRect(sdl_, &clip);
    // A tint is straight alpha; a premultiplied texel takes it premultiplied.
    const Vertex* v = vertices.data();
    if (premultiplied_) {
        // Works on a copy, as the caller's vertices are const; the member keeps its memory from
        // batch to batch.
        tinted_.assign(vertices.begin(), vertices.end());
        for (Vertex& t : tinted_) {
            // The blend adds colour without multiplying it by alpha, so a tint must carry its own
            // fading: 255 at alpha 128 becomes 128. Alpha itself stays as it is, since it still
            // decides how much of the background remains.
            t.r = static_cast<uint8_t>((t.r * t.a + 127) / 255);
            t.g = static_cast<uint8_t>((t.g * t.a + 127) / 255);
            t.b = static_cast<uint8_t>((t.b * t.a + 127) / 255);
        }
        v = tinted_.data();
    }
    // Position, colour and texture coordinates are interleaved in Vertex, hence the same stride
    // three times. SDL reads x and y, r to a, and u and v as neighbours, so reordering those
    // fields of Vertex breaks this call.
    SDL_RenderGeometryRaw(sdl_, texture_, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->r),
                          sizeof(Vertex), &v->u, sizeof(Vertex), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(uint32_t));
}

void SdlGeometryBackend::end() { SDL_RenderSetClipRect(sdl_, nullptr); }

}  // namespace engine
