// Resource lookup over the asset roots, with a cache of shared handles.
#include "engine/scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace fs = std::filesystem;

void Resources::setRoots(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    realRoots_.clear();
    for (const auto& root : roots_) {
        std::error_code ec;
        fs::path real = fs::canonical(root, ec);
        // A root that cannot be resolved is kept as given, so that realRoots_ and roots_ still
        // match index for index, as findFile needs.
        realRoots_.push_back(ec ? fs::path(root) : real);
    }
    clearCache();
}

// Also forgets what was refused, so the same messages can be logged again. Handles already given
// out stay alive through their shared ownership.
void Resources::clearCache() {
    templates_.clear();
    clips_.clear();
    reported_.clear();
    refused_.clear();
}

std::optional<std::string> Resources::findFile(const std::string& path, const std::vector<std::string>& extensions) const {
    // A path from a file (a map naming its pieces) may try to climb out of the roots.
    const fs::path relative(path);
    bool climbs = relative.is_absolute() || path.empty();
    // Compares whole path parts: "a/../b" is refused although it would stay inside, while a name
    // such as "a..b" passes.
    for (const auto& part : relative) climbs = climbs || part == "..";
    if (climbs) {
        refuse(path, "'" + path + "' is not a path inside the assets; it is refused");
        return std::nullopt;
    }
    // Roots come before extensions: an earlier root with the last extension wins over a later root
    // with the first one.
    for (size_t r = 0; r < roots_.size(); ++r)
        for (const auto& ext : extensions) {
            fs::path candidate = fs::path(roots_[r]) / (path + ext);
            std::error_code ec;
            if (!fs::is_regular_file(candidate, ec)) continue;
            // A link may lead anywhere inside its root, never out of it.
            const fs::path real = fs::canonical(candidate, ec);
            // With root /a, the file /a/b.json gives "b.json" and passes; a link to /c/b.json
            // gives "../c/b.json" and is refused. The search then goes on with the next candidate.
            const fs::path inside = real.lexically_relative(realRoots_[r]);
            if (ec || inside.empty() || *inside.begin() == "..") {
                refuse(candidate.string(), candidate.string() + " leads outside " + roots_[r] + " (to " + real.string() +
                                               "); it is refused");
                continue;
            }
            return candidate.string();
        }
    return std::nullopt;
}

void Resources::refuse(const std::string& key, const std::string& message) const {
    // insert reports true only for a new key, so a message is logged once per key until
    // clearCache.
    if (refused_.insert(key).second) log_->write(message);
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
    // An empty result is cached too, so a missing or broken template is neither searched for nor
    // logged again until clearCache.
    templates_[path] = result;
    return result;
}

std::shared_ptr<const AudioClip> Resources::loadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    // Without a loader the clip counts as missing, and that answer is cached as well. The loader
    // therefore has to be installed before the first clip is asked for.
    std::shared_ptr<const AudioClip> clip = clipLoader_ ? clipLoader_(path, *this) : nullptr;
    if (!clip) log_->write("missing audio clip: " + path);
    clips_[path] = clip;
    return clip;
}

}  // namespace engine
