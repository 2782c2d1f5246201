// Resource paths of the asset layout.
#include "game/data/AssetPaths.h"

#include <filesystem>

#include "engine/audio/ClipLoader.h"

namespace {
// Builds resource paths purely by joining text, without looking at the disk; songs, beats and maps
// share the folder/group/id form, so group 2, level 7 gives "Songs/2/7".
std::string level(const char* folder, int group, int id) {
    return std::string(folder) + "/" + std::to_string(group) + "/" + std::to_string(id);
}
}  // namespace

std::string AssetPaths::catalogue(int group) { return "Levels/" + std::to_string(group); }
std::string AssetPaths::song(int group, int id) { return level("Songs", group, id); }
std::string AssetPaths::beats(int group, int id) { return level("Songs", group, id) + ".beats"; }
std::string AssetPaths::map(int group, int id) { return level("Map", group, id); }

const std::vector<std::string>& AssetPaths::songExtensions() { return engine::clipExtensions(); }

std::string AssetPaths::file(const std::string& root, const std::string& path, const std::string& extension) {
    // The extension is appended as text: replace_extension would drop the ".beats" of a beats
    // path.
    return (std::filesystem::path(root) / (path + extension)).string();
}
