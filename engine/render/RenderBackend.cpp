// Choosing the backend for a renderer.
#include "engine/render/RenderBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/SdlGeometryBackend.h"
#include "engine/render/SoftwareBackend.h"

namespace engine {

// Picks the software backend when SDL reports its own software renderer and the geometry backend
// otherwise, even if the query fails. Intersecting rectangles that don't meet gives an inverted
// one, which empty() recognises.
PixelRect PixelRect::intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

std::unique_ptr<RenderBackend> RenderBackend::make(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        return std::make_unique<SoftwareBackend>(sdl);
    return std::make_unique<SdlGeometryBackend>(sdl);
}

}  // namespace engine
