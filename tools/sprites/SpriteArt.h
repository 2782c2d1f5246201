// The game's look: every sprite of the atlas, drawn by code. Each is a picture and the way the
// renderer stretches it (bleed beyond its box, nine-slice border).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

struct SpriteArt {
    std::string name;
    engine::Image image;
    float bleed = 0;
    int slice = 0;
};

/// Every sprite, in a fixed order. `fontFile` letters the logo (nothing: a logo without
/// letters, and the reason in `warning`).
std::vector<SpriteArt> drawAllSprites(const std::optional<std::string>& fontFile, std::string& warning);
