// Resources by path without extension ("Map/1/3", "Songs/2/7", "Pieces/Line_Center"), searched
// in a list of roots (a user overlay first, then the shipped assets). A cache keyed by path
// returns shared handles; a missing or broken resource is said once in the log and yields an
// empty handle, never a crash.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Log;
class ObjectTemplate;
class AudioClip;

class Resources {
public:
    explicit Resources(Log& log) : log_(&log) {}

    /// Roots searched in order; the first that holds the file wins.
    void setRoots(std::vector<std::string> roots);
    const std::vector<std::string>& roots() const { return roots_; }

    /// The file for `path` with the first of the extensions (".json", ".wav", ...) that exists,
    /// in the first root that has one. Paths never leave their root: an absolute path or one
    /// with a ".." part, and a file that a symbolic link takes out of its root, are refused,
    /// said once in the log naming the file.
    std::optional<std::string> findFile(const std::string& path, const std::vector<std::string>& extensions) const;

    /// Object template at path + ".json": empty (and one log line) when missing or refused.
    std::shared_ptr<const ObjectTemplate> loadTemplate(const std::string& path);
    /// Audio clip at path, through the loader the audio system installs: empty when missing.
    std::shared_ptr<const AudioClip> loadClip(const std::string& path);
    using ClipLoader = std::function<std::shared_ptr<const AudioClip>(const std::string& path, Resources&)>;
    void setClipLoader(ClipLoader loader) { clipLoader_ = std::move(loader); }

    /// Forgets cached handles (after a tool rewrote files).
    void clearCache();
    Log& log() const { return *log_; }

private:
    void refuse(const std::string& key, const std::string& message) const;

    Log* log_;
    std::vector<std::string> roots_;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> templates_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::map<std::string, bool> reported_;
    std::vector<std::filesystem::path> realRoots_;  // roots_ with their links resolved
    mutable std::set<std::string> refused_;         // what the log has said is refused
    ClipLoader clipLoader_;
};

}  // namespace engine
