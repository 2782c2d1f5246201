// Packs the sprite pictures into one atlas image (shelves, tallest first, with a gap so that
// filtering never mixes neighbours) and writes Sprites/atlas.png and Sprites/atlas.json.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/sprites/SpriteArt.h"

/// Writes both files into `dir` (created if needed); the fault, if any.
std::optional<std::string> writeAtlas(const std::vector<SpriteArt>& sprites, const std::string& dir);
