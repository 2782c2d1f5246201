// Which SDL renderer the window draws with. `Auto` takes an accelerated renderer only when it
// runs on a real GPU: where SDL's OpenGL or OpenGL ES renderer runs on a software rasteriser
// (Mesa's llvmpipe, softpipe or swrast, on a machine without a GPU) the game's own software path
// is cheaper by far (some 4x less CPU a frame, half the memory, a quicker first frame), so auto
// takes that (on Linux without asking OpenGL where no GPU device exists: the asking itself loads
// the rasteriser). `Gpu` takes SDL's accelerated renderer whatever it runs on; `Software` the
// game's own software path. SDL_RENDER_DRIVER, when set, is SDL's own choice and auto keeps it.
#pragma once

#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

enum class RendererChoice { Auto, Gpu, Software };

/// "auto", "gpu" or "software"; nothing for anything else.
std::optional<RendererChoice> parseRendererChoice(const std::string& text);

/// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
bool isSoftwareRasteriser(const std::string& glRenderer);

/// A renderer for the window as `choice` says, falling back to SDL's software renderer where
/// no accelerated one opens; nullptr when none opens. `inUse` names what was taken: SDL's
/// renderer and, for OpenGL ones, what GL_RENDERER says ("opengl on llvmpipe (LLVM 15.0.6, 256
/// bits)", "software").
SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice choice, std::string& inUse);

}  // namespace engine
