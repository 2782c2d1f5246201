// Text to an image with SDL2_ttf.
#include "engine/render/TextImage.h"
#include "engine/render/SurfaceImage.h"

#include <SDL.h>
#include <SDL_ttf.h>


namespace engine {

// Opens the font for this one call, starting SDL_ttf first if needed, and hands the rendered
// surface on to be converted and freed; a failed rendering goes the same way as null.
std::optional<Image> renderTextImage(const std::string& text, int pixelSize, const std::string& fontFile) {
    if (text.empty() || (TTF_WasInit() == 0 && TTF_Init() != 0)) return std::nullopt;
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (!font) return std::nullopt;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    return takeSurfaceAsImage(rendered);
}

}  // namespace engine
