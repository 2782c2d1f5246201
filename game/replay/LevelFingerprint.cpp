/*
 * Reduces a level's content to two hashes and compares them with those stored in a replay. The map
 * is hashed from its raw file bytes, the catalogue entry from its parsed fields. The static
 * refusal first builds the fingerprint of the present content, then hands it to the member refusal
 * for the comparison. Throughout, an empty optional means success and a string is the reason for
 * failure.
 */
#include "game/replay/LevelFingerprint.h"

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/store/FileText.h"
#include "game/data/AssetPaths.h"
#include "game/data/GetData.h"
#include "game/replay/Replay.h"

namespace {

// The hash carries over from one add to the next, so both the order and the content of the calls
// shape the result.
class Fnv1a {
public:
    void add(const void* data, size_t size) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
    // A string with its length, so that neighbouring fields cannot trade characters.
    void add(const std::string& s) {
        // Without the length, "ab" then "c" would hash the same as "a" then "bc". The fixed 64-bit
        // type feeds eight bytes whatever the width of size_t.
        uint64_t size = s.size();
        add(&size, sizeof size);
        add(s.data(), s.size());
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::optional<std::string> LevelFingerprint::of(const engine::Resources& resources, int group, int id, LevelFingerprint& out) {
    std::string level = "level " + std::to_string(group) + ":" + std::to_string(id);
    auto mapFile = resources.findFile(AssetPaths::map(group, id), {AssetPaths::kJson});
    auto map = mapFile ? engine::readFileText(*mapFile) : std::nullopt;
    if (!map) return level + " has no map";
    auto catalogueFile = resources.findFile(AssetPaths::catalogue(group), {AssetPaths::kJson});
    auto catalogue = catalogueFile ? engine::readFileText(*catalogueFile) : std::nullopt;
    if (!catalogue) return level + " has no catalogue";
    std::vector<InfoLevel> levels;
    engine::Log quiet;  // the boot loader reports the catalogue's faults; this only looks up one entry
    GetData::getJsonDataLevel(*catalogue, levels, *catalogueFile, quiet);
    const InfoLevel* entry = nullptr;
    // The loop runs to the end, so the last of several entries with the same id is used. The
    // pointer refers into levels, which must stay unchanged until the hashing is done.
    for (const InfoLevel& l : levels)
        if (l.id == id) entry = &l;
    if (!entry) return level + " is not in its catalogue";

    Fnv1a mapHash;
    mapHash.add(map->data(), map->size());
    Fnv1a entryHash;
    // The order of these fields is part of the hash: moving, adding or dropping one changes the
    // result for unchanged content, and replays already recorded would be refused.
    entryHash.add(&entry->id, sizeof entry->id);
    entryHash.add(entry->name);
    entryHash.add(entry->singer);
    entryHash.add(&entry->speed, sizeof entry->speed);
    entryHash.add(&entry->type, sizeof entry->type);
    entryHash.add(entry->strLine);
    // Written only once both hashes exist; every earlier return leaves out as it was.
    out = {mapHash.value(), entryHash.value()};
    return std::nullopt;
}

std::optional<std::string> LevelFingerprint::refusal(const Replay& replay, const engine::Resources& resources) {
    LevelFingerprint now;
    if (auto missing = of(resources, replay.group, replay.id, now)) return "cannot play the replay: " + *missing;
    return now.refusal(replay);
}

std::optional<std::string> LevelFingerprint::refusal(const Replay& replay) const {
    std::string level = "level " + std::to_string(replay.group) + ":" + std::to_string(replay.id);
    // The map is compared first, so when both hashes differ the message names the map alone.
    if (mapHash != replay.mapHash)
        return "cannot play the replay: the map of " + level + " has changed since it was recorded";
    if (catalogueHash != replay.catalogueHash)
        return "cannot play the replay: the catalogue entry of " + level + " has changed since it was recorded";
    return std::nullopt;
}
