// Software-rendered frames written as PNG files.
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Renderer.h"
#include "engine/render/SurfaceImage.h"
#include "engine/render/Viewport.h"

#include <string>

namespace engine {

// Makes nothing in SDL: the first draw() does that through open(). The engine is kept as a
// pointer, so it must outlive every draw.
Screenshot::Screenshot(Engine& engine, Options options) : engine_(&engine), options_(options) {}

// Tears down in the reverse order of use, and each test allows for an open() that stopped halfway.
// The Renderer goes first because it draws through sdl_. The texture goes before sdl_, since
// SDL_DestroyRenderer also frees the textures of its renderer and target_ would then dangle. The
// surface goes last because the software renderer draws into it.
Screenshot::~Screenshot() {
    renderer_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // SDL counts the starts of a subsystem, so this gives back the one start made in open(); a
        // window_ exists only after that start succeeded.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

std::optional<std::string> Screenshot::open() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return std::string("cannot make a picture: ") + SDL_GetError();
    if (!options_.opengl) {
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) return std::string("cannot make a software renderer: ") + SDL_GetError();
        return std::nullopt;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("cannot start SDL video: ") + SDL_GetError();
    window_ = SDL_CreateWindow("Tapline shot", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return std::string("cannot open a window for OpenGL: ") + SDL_GetError();
    // The driver is looked up by name because its index depends on how SDL was built and on the
    // platform.
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n && !sdl_; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl")
            sdl_ = SDL_CreateRenderer(window_, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!sdl_) return std::string("no OpenGL renderer: ") + SDL_GetError();
    // The window is only 64 x 64, so the picture needs a target of its own size. It stays the
    // render target for later shots too.
    target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, options_.width, options_.height);
    if (!target_ || SDL_SetRenderTarget(sdl_, target_) != 0)
        return std::string("cannot draw OpenGL into a texture: ") + SDL_GetError();
    return std::nullopt;
}

std::optional<std::string> Screenshot::draw() {
    if (!renderer_) {
        // renderer_ is set only once open() has succeeded, so a renderer_ that exists means
        // surface_ and sdl_ do too.
        if (auto fault = open()) return fault;
        renderer_ = std::make_unique<Renderer>(sdl_, *engine_);
    }
    // A surface of 1440 x 1280, for example, gets scale 1 and bars 360 pixels wide at left and
    // right.
    renderer_->draw(Viewport::fit(surface_->w, surface_->h));
    if (target_) {
        SDL_RenderFlush(sdl_);
        if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch) != 0)
            return std::string("cannot read the OpenGL picture: ") + SDL_GetError();
    } else {
        // The software renderer queues its commands as well; presenting runs them, so that
        // surface_ holds the finished frame.
        SDL_RenderPresent(sdl_);
    }
    return std::nullopt;
}

std::optional<std::string> Screenshot::save(const std::string& file) {
    if (auto fault = draw()) return fault;
    if (IMG_SavePNG(surface_, file.c_str()) != 0) return "cannot write " + file + ": " + IMG_GetError();
    return std::nullopt;
}

std::optional<Image> Screenshot::image() const {
    if (!surface_) return std::nullopt;
    // takeSurfaceAsImage frees what it is given, so it gets a duplicate and surface_ stays for the
    // next shot.
    return takeSurfaceAsImage(SDL_DuplicateSurface(surface_));
}

int Screenshot::drawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }

}  // namespace engine
