// Headless frames as pictures: the scene drawn by SDL's software renderer into a 720 x 1280
// surface (no window, no display needed) and written as a PNG. The renderer and its texture
// are made on the first shot and kept for the next.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Engine;
class Renderer;

class Screenshot {
public:
    explicit Screenshot(Engine& engine);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    /// Draws the scene as it stands now and writes it to `file`; the fault, if any.
    std::optional<std::string> save(const std::string& file);
    /// Draws the scene as it stands now (what save writes); the fault, if any.
    std::optional<std::string> draw();
    /// Draw calls of the last draw.
    int drawCalls() const;
    /// The picture of the last draw, as RGBA (nothing before the first).
    std::optional<Image> image() const;

private:
    Engine* engine_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
