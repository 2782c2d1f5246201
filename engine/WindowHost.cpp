// The SDL window: events to input, letterboxing, pacing and pausing.
#include "engine/WindowHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/SdlPlatform.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame after a stall (a dragged window, a slow disk) counts at most this long, so that the
// line never leaps across the track.
constexpr float kLongestFrame = 0.1f;

double seconds(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The largest 9:16 window that fits the desktop's usable area with room for its decorations;
// 540 x 960 where the desktop says nothing.
void defaultSize(int& w, int& h) {
    SDL_Rect usable;
    h = 960;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        h = std::min(1280, std::max(320, static_cast<int>(usable.h * 0.92)));
    w = h * 9 / 16;
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::open(Engine& engine, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches are handled as touches, once
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // NOTE: with SDL's software renderer, SDL would otherwise show the window's pixels through
    // an OpenGL texture; where OpenGL is itself software (Mesa's llvmpipe) that loads LLVM and
    // its threads: some 90 MB more resident, 80 ms longer to the first frame, and a copy of
    // every frame. The plain window surface shows the same pixels. GPU renderers ignore this.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    int w, h;
    defaultSize(w, h);
    SDL_Window* window = SDL_CreateWindow("Tapline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    // Vsync paces the frames only where the display runs at 60 Hz; elsewhere a limiter does.
    SDL_DisplayMode mode;
    bool sixty = SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0 &&
                 mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (sixty ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info;
    bool vsync = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return std::unique_ptr<WindowHost>(new WindowHost(engine, window, sdl, vsync));
}

WindowHost::WindowHost(Engine& engine, SDL_Window* window, SDL_Renderer* sdl, bool vsync)
    : engine_(&engine), window_(window), sdl_(sdl), vsync_(vsync) {
    renderer_ = std::make_unique<Renderer>(sdl_, engine);
    engine.setPlatform(std::make_unique<SdlPlatform>(engine.log()));
    engine.onRender = [this] { renderer_->draw(viewport()); };
}

WindowHost::~WindowHost() {
    engine_->onRender = nullptr;
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int WindowHost::lastDrawCalls() const { return renderer_->drawCalls(); }

Viewport WindowHost::viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return Viewport::fit(w, h);
}

std::optional<Vec2> WindowHost::toDesign(float windowX, float windowY) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    // High-DPI: the drawable has more pixels than the window has points.
    Vec2 output{windowX * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
                windowY * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))};
    Viewport v = viewport();
    if (!v.contains(output)) return std::nullopt;
    return v.toDesign(output);
}

void WindowHost::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine_->audio().setPaused(paused);
    // A press held when the window went away is over.
    pointerDown_ = false;
    touchFinger_ = -1;
}

bool WindowHost::waitWhilePaused() {
    while (paused_) {
        SDL_Event e;
        if (!SDL_WaitEvent(&e)) continue;
        if (e.type == SDL_QUIT) return false;
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED: minimised_ = false; break;
            default: break;
        }
        setPaused(minimised_ || focusLost_);
    }
    // The time spent away belongs to no frame.
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

bool WindowHost::nextFrame(InputFrame& input, float& frameTime) {
    input = {};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusLost_ = false;
                else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) minimised_ = false;
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                if (const char* name = SDL_GetKeyName(e.key.keysym.sym); name && *name) input.keysDown.insert(name);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                if (auto p = toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) {
                    input.pointerDown = true;
                    pointerDown_ = true;
                    pointer_ = *p;
                    input.pointer = *p;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !pointerDown_) break;
                if (auto p = toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) pointer_ = *p;
                input.pointerUp = true;
                pointerDown_ = false;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (auto p = toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))) pointer_ = *p;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                auto p = toDesign(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                if (e.type == SDL_FINGERDOWN && touchFinger_ < 0 && !pointerDown_ && p) {
                    touchFinger_ = e.tfinger.fingerId;
                    input.pointerDown = true;
                    pointerDown_ = true;
                    pointer_ = *p;
                    input.pointer = *p;
                } else if (e.tfinger.fingerId == touchFinger_) {
                    if (p) pointer_ = *p;
                    if (e.type == SDL_FINGERUP) {
                        input.pointerUp = true;
                        pointerDown_ = false;
                        touchFinger_ = -1;
                    }
                }
                break;
            }
            default: break;
        }
    }
    if (quit_ || engine_->platform().quitRequested()) return false;
    setPaused(minimised_ || focusLost_);
    if (paused_) {
        if (!waitWhilePaused()) return false;
        input = {};
        // The first frame back says the window was away, so that a run can hold itself.
        input.focusLost = true;
    }
    // A press keeps where it went down for this frame; otherwise the pointer is where it is now.
    if (!input.pointerDown) input.pointer = pointer_;
    input.pointerHeld = pointerDown_;
    uint64_t now = SDL_GetPerformanceCounter();
    frameTime = lastFrame_ ? std::min(static_cast<float>(seconds(lastFrame_, now)), kLongestFrame)
                           : static_cast<float>(kFrameSeconds);
    lastFrame_ = now;
    frameStart_ = now;
    return true;
}

void WindowHost::present() {
    // Drawing is queued until a flush: the frame's CPU time includes carrying it out.
    SDL_RenderFlush(sdl_);
    lastCpu_ = seconds(frameStart_, SDL_GetPerformanceCounter());
    SDL_RenderPresent(sdl_);
    // The limiter: without vsync it keeps 60 frames a second; with it, it only stops a display
    // that ignores vsync from running away (vsync does the fine timing).
    double target = kFrameSeconds - (vsync_ ? 0.002 : 0.0);
    for (;;) {
        double left = target - seconds(frameStart_, SDL_GetPerformanceCounter());
        if (left <= 0) break;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    }
}

}  // namespace engine
