// Which font file the game's labels use: Fonts/game.ttf under an asset root when there is one,
// else DejaVu Sans Bold from Debian's fonts-dejavu-core.
#pragma once

#include <optional>
#include <string>

namespace engine {

class Resources;

/// The font's path, or nothing when neither is installed.
std::optional<std::string> findFontFile(const Resources& resources);

}  // namespace engine
