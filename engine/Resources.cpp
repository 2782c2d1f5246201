// Resource lookup over the asset roots, with a cache of shared handles.
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/ObjectTemplate.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace fs = std::filesystem;

void Resources::setRoots(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    // The same path may resolve to another file under the new roots, so old handles must not be
    // served.
    clearCache();
}

// Drops only the cache's own shares: a handle held elsewhere keeps its old content alive. A
// resource that was missing is looked up, and logged, again.
void Resources::clearCache() {
    templates_.clear();
    clips_.clear();
    reported_.clear();
}

std::optional<std::string> Resources::findFile(const std::string& path, const std::vector<std::string>& extensions) const {
    // Roots are the outer loop, so root order beats extension order: a file with the second
    // extension in the first root wins over one with the first extension in the second root.
    for (const auto& root : roots_)
        for (const auto& ext : extensions) {
            fs::path candidate = fs::path(root) / (path + ext);
            std::error_code ec;
            // With the error code, a path that cannot be examined counts as not found instead of
            // throwing.
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    return std::nullopt;
}

std::shared_ptr<const ObjectTemplate> Resources::loadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    std::shared_ptr<const ObjectTemplate> result;
    if (auto file = findFile(path, {".json"})) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (auto t = ObjectTemplate::parse(text.str(), *file, error)) result = std::make_shared<ObjectTemplate>(std::move(*t));
        else log_->write("template refused: " + error);
    } else {
        log_->write("missing template: " + path);
    }
    // Empty results are cached too, so a failure is logged once and a file added later is not seen
    // until clearCache.
    templates_[path] = result;
    return result;
}

std::shared_ptr<const AudioClip> Resources::loadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    // Without a loader the clip counts as missing and that stays cached, so the loader has to be
    // installed before the first request.
    std::shared_ptr<const AudioClip> clip = clipLoader_ ? clipLoader_(path, *this) : nullptr;
    if (!clip) log_->write("missing audio clip: " + path);
    clips_[path] = clip;
    return clip;
}

}  // namespace engine
