// What a replay is checked against before it is played: 64-bit FNV-1a hashes of a level's map
// file (its bytes) and of its catalogue entry (every field as the game reads it, so that a
// re-indented catalogue still matches). A replay recorded on other content would not give the
// same run, so it is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Log;
class Resources;
}  // namespace engine

struct Replay;

struct LevelFingerprint {
    uint64_t mapHash = 0;
    uint64_t catalogueHash = 0;

    /// The level's fingerprint as `resources` find it; why not when its map or catalogue entry
    /// is missing.
    static std::optional<std::string> of(const engine::Resources& resources, int group, int id, LevelFingerprint& out);
    /// Why `replay` may not be played on this content, or nothing.
    static std::optional<std::string> refusal(const Replay& replay, const engine::Resources& resources);
    /// Why `replay` may not be played on the content of this fingerprint (of its level), or
    /// nothing.
    std::optional<std::string> refusal(const Replay& replay) const;
};
