// Text to an image with SDL2_ttf.
#include "engine/render/TextImage.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace engine {

std::optional<Image> renderTextImage(const std::string& text, int pixelSize, const std::string& fontFile) {
    if (text.empty() || (TTF_WasInit() == 0 && TTF_Init() != 0)) return std::nullopt;
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (!font) return std::nullopt;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!rendered) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
