// Looking for the labels' font.
#include "engine/render/FontFile.h"

#include <filesystem>

#include "engine/scene/Resources.h"

namespace engine {

std::optional<std::string> findFontFile(const Resources& resources) {
    if (auto own = resources.findFile("Fonts/game", {".ttf", ".otf"})) return own;
    // Order is preference: the regular face serves only where bold is absent.
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        // With an error_code, a path that cannot be examined counts as no file instead of
        // throwing, and the search goes on.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return std::string(path);
    }
    return std::nullopt;
}

}  // namespace engine
