// Building the dump from the type registry, the scene and the engine's services.
#include "tools/sim/Dump.h"

#include <unistd.h>

#include <charconv>
#include <fstream>

#include "engine/scene/Engine.h"
#include "engine/scene/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/contacts/ContactWorld.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "tools/sim/DumpFieldWriter.h"

namespace {

using nlohmann::ordered_json;

// The classes whose object's placement the dump reports with the class.
bool reportsPlacement(const std::string& type) { return type == "PlayerController" || type == "CameraManager"; }

void addPlacement(ordered_json& m, const engine::SceneObject& o) {
    m["position"] = DumpFieldWriter::vector(o.position());
    m["rotation"] = DumpFieldWriter::number(o.rotation());
    m["scale"] = DumpFieldWriter::number(o.scale());
}

// The process's resident memory in KiB (0 where /proc is not there).
long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    // The second number in statm counts pages; with 4096-byte pages each one is 4 KiB, so 250
    // pages give 1000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The member of `value` a path step names (a key, or an index into an array), or nullptr.
const ordered_json* step(const ordered_json& value, const std::string& member) {
    if (value.is_object()) {
        auto it = value.find(member);
        return it == value.end() ? nullptr : &*it;
    }
    if (value.is_array()) {
        size_t i = 0;
        auto [ptr, ec] = std::from_chars(member.data(), member.data() + member.size(), i);
        // The whole member must be digits and in range: "0" works on a one-element array, while
        // "1x", "-1" and "1" lead nowhere.
        if (ec != std::errc() || ptr != member.data() + member.size() || i >= value.size()) return nullptr;
        return &value[i];
    }
    // Numbers, strings, bools and null have no members, so a path that goes on past one leads
    // nowhere.
    return nullptr;
}

}  // namespace

bool Dump::reports(const engine::TypeInfo& type) { return type.instance || type.statics; }

// Sounds are moved into played_ and stay there until full clears it. With no SFXManager alive this
// adds nothing, but names gathered earlier are kept.
void Dump::collect() {
    if (SFXManager::instance)
        for (auto& name : SFXManager::instance->takePlayed()) played_.push_back(std::move(name));
}

// Statics are written whether or not an instance lives; the reflected fields and the extras after
// them need a live one.
ordered_json Dump::classMember(const engine::TypeInfo& type) {
    ordered_json m = ordered_json::object();
    engine::Behaviour* live = type.instance ? type.instance() : nullptr;
    // Present only for classes that declare an instance accessor, so a class with statics alone
    // has no such member.
    if (type.instance) m["instance"] = live != nullptr;
    DumpFieldWriter fields(m, false);
    if (type.statics) type.statics(fields);
    if (live) {
        live->reflect(fields);
        // Comes after reflect, so the object's placement replaces any declared field of the same
        // name.
        if (reportsPlacement(type.name)) addPlacement(m, live->object());
        if (auto* song = dynamic_cast<SongManager*>(live)) {
            auto clip = song->clipPath();
            // A source without a clip reports null instead of leaving the member out, so a
            // condition can compare it with null.
            m["clip"] = clip ? ordered_json(*clip) : ordered_json();
            m["playing"] = song->playing();
            m["volume"] = DumpFieldWriter::number(song->volume());
            m["pitch"] = DumpFieldWriter::number(song->pitch());
            m["playbackPosition"] = song->playbackPosition();
        }
        if (dynamic_cast<SFXManager*>(live)) m["played"] = played_;
    }
    // Does not depend on a live instance, only on the engine's provider: with any other kind of
    // provider the cast gives nullptr and these members are left out.
    if (type.name == "ADS")
        if (auto* provider = dynamic_cast<const engine::LocalAdProvider*>(&engine_->ads())) addAdvertState(*provider, m);
    return m;
}

void Dump::addAdvertState(const engine::LocalAdProvider& provider, ordered_json& member) {
    member["interstitialLoaded"] = provider.interstitialLoaded();
    member["rewardedLoaded"] = provider.rewardedLoaded();
    auto showing = provider.showing();
    // Null while no advert is showing, otherwise the kind as a string.
    member["showing"] = !showing ? ordered_json() : *showing == engine::AdKind::Rewarded ? "rewarded" : "interstitial";
    member["requests"] = {{"interstitial", provider.requests(engine::AdKind::Interstitial)},
                          {"rewarded", provider.requests(engine::AdKind::Rewarded)}};
}

ordered_json Dump::engineMember() {
    engine::Engine& e = *engine_;
    ordered_json m;
    m["objects"] = e.scene() ? e.scene()->objectCount() : 0;
    m["routines"] = e.scheduler().pendingRoutines();
    m["calls"] = e.scheduler().pendingCalls();
    m["colliders"] = e.contacts().colliderCount();
    m["logLines"] = e.log().lines().size();
    m["rssKb"] = residentKb();
    return m;
}

// Returns a JSON null when there is no scene or the selector finds nothing. full prints that null,
// while lookup turns it into no value at all.
ordered_json Dump::objectMember(const Selector& selector) {
    engine::Scene* scene = engine_->scene();
    engine::SceneObject* o = scene ? selector.resolve(*scene) : nullptr;
    if (!o) return nullptr;
    ordered_json m;
    m["name"] = o->name();
    m["tag"] = o->tag();
    m["active"] = o->activeSelf();
    m["activeInHierarchy"] = o->activeInHierarchy();
    m["position"] = DumpFieldWriter::vector(o->position());
    m["localPosition"] = DumpFieldWriter::vector(o->localPosition());
    m["rotation"] = DumpFieldWriter::number(o->rotation());
    m["scale"] = DumpFieldWriter::number(o->scale());
    m["children"] = o->childCount();
    // Looks: from the first drawing behaviour (one with a `sprite`), then from the first label
    // (one with a `text`), each value taken from the first that has it.
    for (const char* kind : {"sprite", "text"})
        for (const auto& b : o->behaviours()) {
            // Each behaviour reflects into a scratch value of its own, so only the keys picked
            // below reach the object's member.
            ordered_json f;
            DumpFieldWriter looks(f, true);
            b->reflect(looks);
            if (!f.contains(kind)) continue;
            // The sprite pass runs first and an existing key is never replaced: with a coloured
            // sprite and a coloured label, "color" is the sprite's and "text" the label's.
            for (const char* key : {"sprite", "color", "text", "clip", "size"})
                if (f.contains(key) && !m.contains(key)) m[key] = f[key];
            // Leaves only the loop over behaviours; the pass for "text" still follows the one for
            // "sprite".
            break;
        }
    // A label's lines as drawn: shrunk, wrapped and cut to fit its box.
    if (auto* label = o->get<engine::Text>()) {
        const engine::TextLayout& drawn = label->layout();
        m["shown"] = {{"lines", drawn.lines},
                      {"fontSize", drawn.fontSize},
                      {"size", {DumpFieldWriter::number(drawn.width), DumpFieldWriter::number(drawn.height())}}};
    }
    return m;
}

ordered_json Dump::storeMember() {
    // Starts as an object so that an empty store prints as {} and not as null.
    ordered_json m = ordered_json::object();
    for (const auto& [key, value] : engine_->store().all()) m[key] = value;
    return m;
}

ordered_json Dump::logMember() {
    const auto& lines = engine_->log().lines();
    // With logSeen_ at 3 and five lines kept, this gives the last two. It does not move logSeen_
    // itself, so lookup can read the log repeatedly.
    return ordered_json(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(logSeen_), lines.end()));
}

// The order matters: collect comes first so that the latest sounds are in the class members, and
// logSeen_ and played_ move on only after everything that reads them has been built.
ordered_json Dump::full(const std::vector<Selector>& objects) {
    collect();
    engine::Engine& e = *engine_;
    ordered_json d;
    d["frame"] = e.time().frameCount();
    d["time"] = e.time().time();
    d["quitRequested"] = e.platform().quitRequested();
    for (const auto& [name, type] : engine::TypeRegistry::get().all())
        if (reports(type)) d[name] = classMember(type);
    d["store"] = storeMember();
    d["log"] = logMember();
    if (stats_) d["engine"] = engineMember();
    // Keeps "objects" as {} when no selector is given.
    d["objects"] = ordered_json::object();
    for (const Selector& s : objects) d["objects"][s.text()] = objectMember(s);
    logSeen_ = e.log().lines().size();
    played_.clear();
    return d;
}

// Builds just the top-level member the path names, then walks down it. The path must not be empty,
// since its front is read unchecked; Condition::parse ensures that for its own paths.
std::optional<ordered_json> Dump::lookup(const std::vector<std::string>& path, const Selector* selector) {
    collect();
    engine::Engine& e = *engine_;
    const std::string& top = path.front();
    // The index of the first path member still to be walked; the top-level name is already used
    // up.
    size_t rest = 1;
    ordered_json value;
    if (top == "frame") value = e.time().frameCount();
    else if (top == "time") value = e.time().time();
    else if (top == "quitRequested") value = e.platform().quitRequested();
    else if (top == "store") value = storeMember();
    else if (top == "log") value = logMember();
    else if (top == "engine" && stats_) value = engineMember();
    else if (top == "objects" && selector) {
        value = objectMember(*selector);
        if (value.is_null()) return std::nullopt;  // an object not found leads nowhere
        // The selector is used up too: objects.ENDGAME.active goes on from "active", at index 2.
        rest = 2;
    } else if (const engine::TypeInfo* type = engine::TypeRegistry::get().find(top); type && reports(*type))
        value = classMember(*type);
    else
        return std::nullopt;
    const ordered_json* at = &value;
    // Stops as soon as a step finds nothing, leaving at null. A path with no further members gives
    // the whole top-level value.
    for (size_t i = rest; at && i < path.size(); ++i) at = step(*at, path[i]);
    if (!at) return std::nullopt;
    // Returns a copy, because at points into the local value. A JSON null found here still counts
    // as a value, unlike nullopt.
    return *at;
}
