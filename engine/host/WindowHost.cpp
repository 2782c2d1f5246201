// The SDL window: events to input, letterboxing, pacing and pausing.
#include "engine/host/WindowHost.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "engine/scene/Engine.h"
#include "engine/scene/Platform.h"
#include "engine/host/SdlPlatform.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame after a stall (a dragged window, a slow disk) counts at most this long, so that the
// line never leaps across the track.
constexpr float kLongestFrame = 0.1f;
// How long the host sleeps between two polls of input while it waits for the next frame.
constexpr double kPollSeconds = 0.001;
// A present that took this long waited for the display's vsync.
constexpr double kVsyncWait = 0.001;

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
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

// The X server's stamp of a key or button press, in milliseconds of its clock.
std::optional<uint32_t> serverPressStamp(const SDL_Event& e) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const SDL_SysWMmsg* msg = e.syswm.msg;
    if (!msg || msg->subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& x = msg->msg.x11.event;
    if (x.type == KeyPress) return static_cast<uint32_t>(x.xkey.time);
    if (x.type == ButtonPress) return static_cast<uint32_t>(x.xbutton.time);
#else
    (void)e;
#endif
    return std::nullopt;
}

// The X connection's socket, -1 where the window is not on X: the wait between frames sleeps
// on it, waking at once when input arrives.
int eventSocket(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::open(Engine& engine, std::string& error, RendererChoice choice) {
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
    // The X server's own stamps of presses come with its raw events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    int w, h;
    defaultSize(w, h);
    SDL_Window* window = SDL_CreateWindow("Tapline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    std::string name;
    SDL_Renderer* sdl = createRenderer(window, choice, name);
    if (!sdl) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<WindowHost>(new WindowHost(engine, window, sdl, std::move(name)));
}

WindowHost::WindowHost(Engine& engine, SDL_Window* window, SDL_Renderer* sdl, std::string rendererName)
    : engine_(&engine), window_(window), sdl_(sdl), rendererName_(std::move(rendererName)) {
    // Vsync, where a GPU renders for a display at 60 Hz; the pacing holds without it.
    SDL_RendererInfo info;
    SDL_DisplayMode mode;
    bool gpu = SDL_GetRendererInfo(sdl_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE) &&
               !isSoftwareRasteriser(rendererName_);
    bool sixty = SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
                 mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
    vsync_ = gpu && sixty && SDL_RenderSetVSync(sdl_, 1) == 0;
    eventSocket_ = eventSocket(window_);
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
    lastFrame_ = deadline_ = 0;
    return true;
}

void WindowHost::press(double at) {
    if (!comingPress_ || at < *comingPress_) comingPress_ = at;
}

void WindowHost::handle(const SDL_Event& e, double polledAt) {
    if (e.type == SDL_SYSWMEVENT) {
        if (auto stamp = serverPressStamp(e)) serverStamp_ = stamp;
        return;
    }
    // SDL reports a press right after the raw event it came from.
    double arrived = serverStamp_ ? pressClock_.arrival(*serverStamp_, polledAt) : polledAt;
    serverStamp_.reset();
    InputFrame& input = coming_;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusLost_ = true;
                // Even when the focus is back by the end of this poll, the next frame says it was
                // away, so that a run holds itself however short the absence.
                input.focusLost = true;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusLost_ = false;
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED) minimised_ = false;
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitOutput();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
                bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                fitOutput();
            }
            if (const char* name = SDL_GetKeyName(e.key.keysym.sym); name && *name) {
                SDL_Keymod mods = SDL_GetModState();
                input.keysDown.merge(engine::keysOfPress(name, mods & KMOD_CTRL, mods & KMOD_SHIFT));
                press(arrived);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            if (auto p = toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) {
                // The frame keeps its first press's place.
                if (!input.pointerDown) input.pointer = *p;
                input.pointerDown = true;
                pointerDown_ = true;
                pointer_ = *p;
                press(arrived);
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
                if (!input.pointerDown) input.pointer = *p;
                input.pointerDown = true;
                pointerDown_ = true;
                pointer_ = *p;
                press(arrived);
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

void WindowHost::poll() {
    SDL_Event e;
    double polledAt = now();
    while (SDL_PollEvent(&e)) handle(e, polledAt);
}

void WindowHost::fitOutput() {
    // The renderer's viewport and the drawable follow the window: a fullscreen toggle may have
    // sent no size event yet, and the next frame is drawn at the size the window has now.
    SDL_RenderSetViewport(sdl_, nullptr);
}

bool WindowHost::nextFrame(InputFrame& input, float& frameTime) {
    poll();
    if (quit_ || engine_->platform().quitRequested()) return false;
    setPaused(minimised_ || focusLost_);
    if (paused_) {
        if (!waitWhilePaused()) return false;
        coming_ = {};
        // The first frame back says the window was away, so that a run can hold itself.
        coming_.focusLost = true;
        comingPress_.reset();
    }
    input = std::move(coming_);
    coming_ = {};
    // A press keeps where it went down for this frame; otherwise the pointer is where it is now.
    if (!input.pointerDown) input.pointer = pointer_;
    input.pointerHeld = pointerDown_;
    double start = now();
    frameTime = lastFrame_ > 0 ? std::min(static_cast<float>(start - lastFrame_), kLongestFrame)
                               : static_cast<float>(kFrameSeconds);
    dropped_ = lastFrame_ > 0 && start - lastFrame_ > kLongestFrame ? start - lastFrame_ - kLongestFrame : 0;
    // The frame stands for the span of time up to its start; a press lies somewhere in it.
    spanStart_ = start - frameTime;
    if (comingPress_)
        input.pressTime = static_cast<float>(std::clamp(*comingPress_ - spanStart_, 0.0, static_cast<double>(frameTime)));
    comingPress_.reset();
    lastFrame_ = frameStart_ = start;
    mainCpuAt_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    processCpuAt_ = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    return true;
}

void WindowHost::present() {
    // Drawing is queued until a flush: the frame's work includes carrying it out.
    SDL_RenderFlush(sdl_);
    double work = now() - frameStart_;
    SDL_RenderPresent(sdl_);
    double presented = now();
    bool vsyncWaited = vsync_ && presented - frameStart_ - work >= kVsyncWait;
    double waitCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    if (vsyncWaited) {
        deadline_ = presented;   // the display keeps the time
        poll();
    } else {
        waitForSlot();
    }
    double mainCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    cost_ = {work, mainCpu - mainCpuAt_, cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuAt_, mainCpu - waitCpu,
             now() - frameStart_};
}

void WindowHost::waitForSlot() {
    deadline_ = deadline_ > 0 ? deadline_ + kFrameSeconds : frameStart_ + kFrameSeconds;
    // A frame or two late (the machine busy elsewhere) the next ones catch up, so that the
    // rate stays 60 a second; far behind (a stall) the next slots count from now.
    if (now() - deadline_ > kLongestFrame) deadline_ = now();
    for (;;) {
        poll();
        double left = deadline_ - now();
        if (left <= 0) break;
        if (eventSocket_ < 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, kPollSeconds)));
            continue;
        }
        // Until the deadline or the first input, whichever comes first.
        pollfd socket{eventSocket_, POLLIN, 0};
        timespec timeout{static_cast<time_t>(left), static_cast<long>((left - std::floor(left)) * 1e9)};
        ppoll(&socket, 1, &timeout, nullptr);
    }
}

}  // namespace engine
