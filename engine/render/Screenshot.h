// Headless frames as pictures: the scene drawn by SDL's software renderer into a 720 x 1280
// surface (no window, no display needed) and written as a PNG. The renderer and its texture
// are made on the first shot and kept for the next. Shots may be of another size (the picture
// letterboxed in it as in a window of that size), and drawn by SDL's OpenGL renderer instead,
// into a texture of a hidden window (a display is needed then): the same screens through both.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Engine;
class Renderer;

class Screenshot {
public:
    struct Options {
        int width = 720, height = 1280;
        bool opengl = false;   ///< SDL's "opengl" renderer rather than the software path
    };
    explicit Screenshot(Engine& engine) : Screenshot(engine, Options{}) {}
    Screenshot(Engine& engine, Options options);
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
    std::optional<std::string> open();

    Engine* engine_;
    Options options_;
    SDL_Window* window_ = nullptr;      // OpenGL shots: the hidden window
    SDL_Texture* target_ = nullptr;     // and the texture they are drawn into
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
