// The authoring mode's save.
#include "game/maps/MapSaver.h"

#include <filesystem>

#include "engine/store/AtomicFile.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldJsonWriter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Input.h"
#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/data/AssetPaths.h"
#include "game/data/GameManager.h"
#include "game/maps/PlayCreateLine.h"
#include "game/maps/SpawnMap.h"

// Turns the map's object tree into text and writes it when S is pressed, provided the track passes
// the refusal checks. The text of the last successful save is kept in memory, and unsaved changes
// are found by building the text again and comparing. Both uses go through mapText, so its output
// must depend on nothing but the map.
ENGINE_REGISTER(MapSaver);

namespace {

// Leaves out the fields a behaviour of that type has anyway when it is created: reading a
// template keeps a left-out field at that value, so the map reads back the same, smaller.
void dropInitialValues(nlohmann::json& behaviour) {
    // A type that is unknown or cannot be created has no initial values to compare with, so its
    // fields stay as they are.
    const engine::TypeInfo* info = engine::TypeRegistry::get().find(behaviour["type"].get<std::string>());
    if (!info || !info->create || !behaviour.contains("fields")) return;
    auto fresh = info->create();
    nlohmann::json initial = nlohmann::json::object();
    // A fresh behaviour belongs to no tree in which a reference could be named, so object
    // references are written as null.
    engine::FieldJsonWriter writer(initial, [](const engine::SceneObject*) { return nlohmann::json(); });
    fresh->reflect(writer);
    nlohmann::json& fields = behaviour["fields"];
    // Walks the initial values rather than the fields, so erasing from fields does not disturb the
    // loop.
    for (auto it = initial.begin(); it != initial.end(); ++it)
        if (fields.contains(it.key()) && fields[it.key()] == it.value()) fields.erase(it.key());
    if (fields.empty()) behaviour.erase("fields");
}

// One scene object a line, its children indented below it: a map's diff shows the pieces that
// changed.
void writeNode(nlohmann::json node, const std::string& indent, std::string& out) {
    // The children are taken out before the dump, so that the object's own line holds only its own
    // data.
    nlohmann::json children = node.contains("children") ? node["children"] : nlohmann::json::array();
    node.erase("children");
    if (node.contains("behaviours"))
        for (auto& b : node["behaviours"]) dropInitialValues(b);
    std::string own = node.dump();
    out += indent;
    if (children.empty()) {
        out += own;
        return;
    }
    // For example {"name":"a"} loses its brace and becomes {"name":"a","children": [ with the
    // matching ]} added after the last child. An object with no other keys dumps as {} and needs
    // no comma.
    own.pop_back();  // the closing brace: the children follow
    out += own + (node.empty() ? "" : ",") + "\"children\": [\n";
    for (size_t i = 0; i < children.size(); ++i) {
        writeNode(children[i], indent + " ", out);
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out += indent + "]}";
}

std::string mapText(const engine::SceneObject& root) {
    nlohmann::json doc = engine::ObjectTemplate::fromObject(root).toJson();
    // The outer object is put together by hand because a plain dump would not keep one scene
    // object a line.
    std::string out = "{\"format\": " + doc["format"].dump() + ", \"version\": " + doc["version"].dump() +
                      ", \"object\":\n";
    writeNode(doc["object"], "", out);
    return out + "}\n";
}

}  // namespace

std::string MapSaver::mapFile() const {
    if (!outPath.empty()) return outPath;
    // Without a builder the level id falls back to 0.
    int id = PlayCreateLine::instance ? PlayCreateLine::instance->idSong : 0;
    return AssetPaths::file(engine().config().assetRoot, AssetPaths::map(GameManager::idGroup, id));
}

bool MapSaver::hasEndPiece(const engine::SceneObject& lines) {
    for (const engine::SceneObject* piece : lines.children())
        if (piece->tag() == "lineend") return true;
    return false;
}

std::optional<std::string> MapSaver::refusal() const {
    // The containers are found by position: child 0 holds the lines and child 1 the nodes, so
    // their order under CREATEMAP matters.
    engine::SceneObject* lines = CREATEMAP ? CREATEMAP->child(0) : nullptr;
    engine::SceneObject* nodes = CREATEMAP ? CREATEMAP->child(1) : nullptr;
    if (!lines || !nodes) return "there is no track being built";
    if (!hasEndPiece(*lines)) return "the track has no end piece (press E to place one)";
    if (nodes->childCount() == 0) return "the track has no tap nodes";
    return std::nullopt;
}

std::optional<std::string> MapSaver::SaveMap(const std::string& path) {
    std::optional<std::string> problem = refusal();
    if (!problem) {
        // refusal() has already ruled out a null CREATEMAP here.
        std::string text = mapText(*CREATEMAP);
        std::string error;
        // savedText_ changes only once the write has succeeded, so after a failed save the track
        // still counts as unsaved.
        if (engine::writeFileAtomic(path, text, true, error))
            savedText_ = std::move(text);
        else
            problem = error;
    }
    lastSave = problem ? "Map not saved: " + *problem : "Map saved: " + path;
    log().write(lastSave);
    if (problem) return problem;
    // A later placement in this process reads the new file, not a cached copy.
    resources().clearCache();
    return std::nullopt;
}

bool MapSaver::hasUnsavedChanges() const {
    if (!CREATEMAP) return false;
    // Compares whole texts, so edits that cancel out count as no change; each call serialises the
    // entire map.
    if (savedText_) return mapText(*CREATEMAP) != *savedText_;
    // Before the first save there is no text to compare with, so one object in one of the
    // containers is enough to count as a change.
    for (const engine::SceneObject* container : CREATEMAP->children())
        if (container->childCount() > 0) return true;
    return false;
}

void MapSaver::onUpdate() {
    // The path is worked out at each press, so it follows the current group and level.
    if (input().keyDown("S")) SaveMap(mapFile());
}

void MapSaver::reflect(engine::FieldVisitor& f) {
    f.field("CREATEMAP", CREATEMAP);
    f.field("outPath", outPath);
    f.field("lastSave", lastSave);
}

