// PNG files through SDL_image.
#include "engine/render/Image.h"
#include "engine/render/SurfaceImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

// Moves pixels between Image and SDL surfaces: saving wraps the image's own bytes in a temporary
// surface without copying them, while loading converts whatever SDL_image decoded to RGBA and
// copies it out.
std::optional<std::string> savePng(const Image& image, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::string("cannot make an image: ") + SDL_GetError();
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) return "cannot write " + path + ": " + IMG_GetError();
    return std::nullopt;
}

// Takes ownership: the surface is freed even when conversion fails. Null, as a failed IMG_Load
// returns, gives nothing.
std::optional<Image> takeSurfaceAsImage(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width * 4, while Image rows are
    // packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<Image> loadImage(const std::string& path) { return takeSurfaceAsImage(IMG_Load(path.c_str())); }

}  // namespace engine
