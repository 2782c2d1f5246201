// The windowed host: an SDL window showing the 720 x 1280 portrait design screen scaled to fit,
// letterboxed, resizable, high-DPI aware; F11 toggles fullscreen. When the window loses focus
// or is minimised, no frames run and audio is paused, as a phone pauses an app; both resume
// where they were, and the paused time never reaches a frame. The first frame back carries
// InputFrame::focusLost.
//
// Pacing: frames start exactly 1/60 s apart on the clock (each deadline is the last one plus a
// sixtieth, so a late wake-up never shifts the ones after it), whatever the renderer claims
// about vsync. Between frames the host sleeps until the deadline, waking to poll input as soon
// as the X server sends any (elsewhere it polls every millisecond): it never spins on the clock. A vsync present that really waits for the display
// paces the frames itself.
//
// Input: the left mouse button and the first finger of a touch screen are the primary pointer
// (mapped from window pixels to design pixels; presses on the letterbox bars are ignored), and
// keys go to the game by name (Space, Escape, letters...). Each press is stamped with when it
// arrived (the X server's own stamp where there is one, else the poll that found it), and the
// frame's input says where that lies in the frame's span of time (InputFrame::pressTime).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/Host.h"
#include "engine/host/PressClock.h"
#include "engine/host/RendererChoice.h"
#include "engine/render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;
class Renderer;

class WindowHost : public Host {
public:
    /// Opens the window and its renderer and installs itself as the engine's renderer and
    /// platform (URL opener). Nothing, with the fault in `error`, when no window can open.
    static std::unique_ptr<WindowHost> open(Engine& engine, std::string& error,
                                            RendererChoice renderer = RendererChoice::Auto);
    ~WindowHost() override;

    bool nextFrame(InputFrame& input, float& frameTime) override;
    void present() override;

    /// What the last frame cost, from its start to the end of its wait for the next one, in seconds.
    struct FrameCost {
        double work = 0;         ///< wall time of update and drawing, without the wait
        double mainCpu = 0;      ///< CPU time of the main thread
        double processCpu = 0;   ///< CPU time of the whole process, every thread
        double waitCpu = 0;      ///< CPU time of the main thread while it waited for the frame's slot
        double period = 0;       ///< from the frame's start to the end of its wait
    };
    const FrameCost& lastFrameCost() const { return cost_; }
    int lastDrawCalls() const;
    bool paused() const { return paused_; }
    /// The renderer in use, as SDL names it (and GL_RENDERER for OpenGL ones).
    const std::string& rendererName() const { return rendererName_; }
    /// When the current frame's span of time began, in seconds of the steady clock
    /// (std::chrono::steady_clock); a press at pressTime into the frame came at this plus it.
    double frameSpanStart() const { return spanStart_; }
    /// Seconds of the wait before the current frame that its frame time left out: a stall
    /// longer than the longest frame counts as that long, so the run's clock falls behind the
    /// steady clock by this much. 0 for every frame that came within it.
    double droppedTime() const { return dropped_; }

private:
    WindowHost(Engine& engine, SDL_Window* window, SDL_Renderer* sdl, std::string rendererName);
    Viewport viewport() const;
    /// Window points to design pixels; nothing on a bar.
    std::optional<Vec2> toDesign(float windowX, float windowY) const;
    void setPaused(bool paused);
    /// Blocks until the window is back in front; false when it closed meanwhile.
    bool waitWhilePaused();
    /// Takes every event that is waiting into the coming frame's input.
    void poll();
    void handle(const SDL_Event& e, double polledAt);
    void press(double at);
    /// The picture follows the window's new size (after F11 or a resize).
    void fitOutput();
    /// Sleeps (polling input) until the next frame's deadline.
    void waitForSlot();

    Engine* engine_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
    std::string rendererName_;
    bool vsync_ = false;
    int eventSocket_ = -1;   // the X connection, where there is one
    bool paused_ = false;
    bool minimised_ = false;
    bool focusLost_ = false;
    bool quit_ = false;
    bool pointerDown_ = false;
    int64_t touchFinger_ = -1;   // the finger that is the pointer, -1 for none
    Vec2 pointer_;
    InputFrame coming_;                     // the input gathered for the next frame
    std::optional<double> comingPress_;     // when its first press came
    std::optional<uint32_t> serverStamp_;   // the X server's stamp of the press SDL is about to report
    PressClock pressClock_;
    double frameStart_ = 0, lastFrame_ = 0, spanStart_ = 0, deadline_ = 0, dropped_ = 0;
    double mainCpuAt_ = 0, processCpuAt_ = 0;
    FrameCost cost_;
};

}  // namespace engine
