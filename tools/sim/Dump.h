// The runner's view of the game's state, as JSON built from the engine's reflection:
//   frame, time          frames run so far and the sum of their times
//   one member per registered class with a static `instance` or declared statics: `instance`
//                        (true while one lives), the statics, and while an instance lives its
//                        declared fields; the line's head and the camera add their object's
//                        position, rotation and scale; SongManager its source's clip, playing,
//                        volume and pitch; SFXManager the sounds `played` since the last dump
//   store                every key and value of the progress store
//   log                  the game's log lines since the last dump
//   engine               with --stats only (it differs from run to run): the engine's own
//                        counts, for long runs: scene `objects`, timed `routines` and delayed
//                        `calls` pending, `colliders`, `logLines` kept, and the process's
//                        resident memory `rssKb`
//   objects              per selector: the object's placement and looks, or null
// Building a single member (for a condition) takes nothing away: only a full dump() moves
// `log` and `played` on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/Selector.h"

namespace engine {
class Engine;
class LocalAdProvider;
class SceneObject;
struct TypeInfo;
}  // namespace engine

class Dump {
public:
    /// With `stats`, the dump has its `engine` member.
    Dump(engine::Engine& engine, bool stats) : engine_(&engine), stats_(stats) {}

    /// After every frame (and before reading): keeps what the game hands over only once (the
    /// sounds played), so that it outlives the object that handed it over.
    void collect();
    /// The whole dump with these objects; starts the next `log` and `played` afresh.
    nlohmann::ordered_json full(const std::vector<Selector>& objects);
    /// The value at a dotted path (for `objects.SEL...` resolved through `selector`), or nothing
    /// when the path leads nowhere.
    std::optional<nlohmann::ordered_json> lookup(const std::vector<std::string>& path, const Selector* selector);

private:
    nlohmann::ordered_json classMember(const engine::TypeInfo& type);
    nlohmann::ordered_json objectMember(const Selector& selector);
    nlohmann::ordered_json storeMember();
    nlohmann::ordered_json logMember();
    nlohmann::ordered_json engineMember();
    /// The local advertising provider's state in the ad controller's member: what reflection
    /// cannot give (`interstitialLoaded`, `rewardedLoaded`, `showing`, `requests`).
    static void addAdvertState(const engine::LocalAdProvider& provider, nlohmann::ordered_json& member);
    /// Whether the class reports in the dump: it has an `instance` or statics.
    static bool reports(const engine::TypeInfo& type);

    engine::Engine* engine_;
    bool stats_;
    size_t logSeen_ = 0;               // log lines already dumped
    std::vector<std::string> played_;  // sounds played since the last dump
};
