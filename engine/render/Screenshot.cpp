// Software-rendered frames written as PNG files.
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Renderer.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/Viewport.h"

namespace engine {

Screenshot::Screenshot(Engine& engine) : engine_(&engine) {}

Screenshot::~Screenshot() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::optional<std::string> Screenshot::draw() {
    if (!sdl_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Viewport::kDesign.x),
                                                  static_cast<int>(Viewport::kDesign.y), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) return std::string("cannot make a picture: ") + SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) return std::string("cannot make a software renderer: ") + SDL_GetError();
        renderer_ = std::make_unique<Renderer>(sdl_, *engine_);
    }
    renderer_->draw(Viewport::fit(surface_->w, surface_->h));
    SDL_RenderPresent(sdl_);
    return std::nullopt;
}

std::optional<std::string> Screenshot::save(const std::string& file) {
    if (auto fault = draw()) return fault;
    if (IMG_SavePNG(surface_, file.c_str()) != 0) return "cannot write " + file + ": " + IMG_GetError();
    return std::nullopt;
}

std::optional<Image> Screenshot::image() const {
    if (!surface_) return std::nullopt;
    return takeSurfaceAsImage(SDL_DuplicateSurface(surface_));
}

int Screenshot::drawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }

}  // namespace engine
