// A line of text rendered once into an image (white, with its alpha): for art tools that put
// lettering into sprites, such as the logo.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

/// Nothing when the font cannot be opened or the text is empty.
std::optional<Image> renderTextImage(const std::string& text, int pixelSize, const std::string& fontFile);

}  // namespace engine
