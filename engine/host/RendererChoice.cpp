// Picking the window's renderer.
#include "engine/host/RendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;   // GL_RENDERER

// What the current OpenGL context says it runs on; empty where the renderer is not OpenGL.
std::string glRendererName(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    if (!SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's software renderer by its index: SDL_RENDER_DRIVER would otherwise win over the flag.
SDL_Renderer* createSoftware(SDL_Window* window) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE);
    }
    return nullptr;
}

// Whether the machine may have a GPU at all. Asking OpenGL what it runs on loads its driver,
// which Mesa's llvmpipe makes costly (LLVM and a thread a core stay loaded: some 70 MB more
// resident and 130 ms to the first frame): on Linux, a machine with no DRM or NVIDIA device
// node has no GPU to ask about.
bool mayHaveGpu() {
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0)
        return false;
#if defined(__linux__)
    std::error_code ec;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = node.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

std::string describe(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    std::string name = SDL_GetRendererInfo(sdl, &info) == 0 ? info.name : "unknown";
    std::string gl = glRendererName(sdl);
    return gl.empty() ? name : name + " on " + gl;
}

}  // namespace

std::optional<RendererChoice> parseRendererChoice(const std::string& text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "gpu") return RendererChoice::Gpu;
    if (text == "software") return RendererChoice::Software;
    return std::nullopt;
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice choice, std::string& inUse) {
    SDL_Renderer* sdl = nullptr;
    bool sdlsOwnChoice = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (choice == RendererChoice::Gpu || (choice == RendererChoice::Auto && (sdlsOwnChoice || mayHaveGpu()))) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (sdl && choice == RendererChoice::Auto && !sdlsOwnChoice && isSoftwareRasteriser(glRendererName(sdl))) {
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
        }
    }
    if (!sdl) sdl = createSoftware(window);
    if (sdl) inUse = describe(sdl);
    return sdl;
}

}  // namespace engine
