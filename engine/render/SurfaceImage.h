// Copies an SDL surface of any format into an RGBA image; for the render code only (SDL types).
#pragma once

#include <optional>

#include <SDL.h>

#include "engine/render/Image.h"

namespace engine {

/// Takes ownership of surface (freed here, null allowed) and returns its pixels as RGBA.
std::optional<Image> takeSurfaceAsImage(SDL_Surface* surface);

}  // namespace engine
