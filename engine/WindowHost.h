// The windowed host: an SDL window showing the 720 x 1280 portrait design screen scaled to fit,
// letterboxed, resizable, high-DPI aware; F11 toggles fullscreen. Frames are timed by the clock
// and presented at 60 a second (vsync where the display runs at 60 Hz, a limiter otherwise).
// When the window loses focus or is minimised, no frames run and audio is paused, as a phone
// pauses an app; both resume where they were, and the paused time never reaches a frame. The
// first frame back carries InputFrame::focusLost.
//
// Input: the left mouse button and the first finger of a touch screen are the primary pointer
// (mapped from window pixels to design pixels; presses on the letterbox bars are ignored), and
// keys go to the game by name (Space, Escape, letters...).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Host.h"
#include "engine/render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;
class Renderer;

class WindowHost : public Host {
public:
    /// Opens the window and its renderer and installs itself as the engine's renderer and
    /// platform (URL opener). Nothing, with the fault in `error`, when no window can open.
    static std::unique_ptr<WindowHost> open(Engine& engine, std::string& error);
    ~WindowHost() override;

    bool nextFrame(InputFrame& input, float& frameTime) override;
    void present() override;

    /// The last frame's CPU time (update and drawing, without the wait), in seconds.
    double lastFrameCpuSeconds() const { return lastCpu_; }
    int lastDrawCalls() const;
    bool paused() const { return paused_; }

private:
    WindowHost(Engine& engine, SDL_Window* window, SDL_Renderer* sdl, bool vsync);
    Viewport viewport() const;
    /// Window points to design pixels; nothing on a bar.
    std::optional<Vec2> toDesign(float windowX, float windowY) const;
    void setPaused(bool paused);
    /// Blocks until the window is back in front; false when it closed meanwhile.
    bool waitWhilePaused();

    Engine* engine_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
    bool vsync_;
    bool paused_ = false;
    bool minimised_ = false;
    bool focusLost_ = false;
    bool quit_ = false;
    bool pointerDown_ = false;
    int64_t touchFinger_ = -1;   // the finger that is the pointer, -1 for none
    Vec2 pointer_;
    uint64_t frameStart_ = 0, lastFrame_ = 0;
    double lastCpu_ = 0;
};

}  // namespace engine
