// The authoring mode's save.
#include "game/maps/MapSaver.h"

#include <filesystem>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/maps/PlayCreateLine.h"
#include "game/maps/SpawnMap.h"

ENGINE_REGISTER(MapSaver);

std::string MapSaver::mapFile() const {
    if (!outPath.empty()) return outPath;
    int id = PlayCreateLine::instance ? PlayCreateLine::instance->idSong : 0;
    std::filesystem::path root(engine().config().assetRoot);
    return (root / (SpawnMap::mapPath(GameManager::idGroup, id) + ".json")).string();
}

std::optional<std::string> MapSaver::refusal() const {
    engine::SceneObject* lines = CREATEMAP ? CREATEMAP->child(0) : nullptr;
    engine::SceneObject* nodes = CREATEMAP ? CREATEMAP->child(1) : nullptr;
    if (!lines || !nodes) return "there is no track being built";
    bool hasEnd = false;
    for (auto* piece : lines->children()) hasEnd = hasEnd || piece->tag() == "lineend";
    if (!hasEnd) return "the track has no end piece (press E to place one)";
    if (nodes->childCount() == 0) return "the track has no tap nodes";
    return std::nullopt;
}

std::optional<std::string> MapSaver::SaveMap(const std::string& path) {
    std::optional<std::string> problem = refusal();
    if (!problem) {
        std::string text = engine::ObjectTemplate::fromObject(*CREATEMAP).toJson().dump(1) + "\n";
        std::string error;
        if (!engine::writeFileAtomic(path, text, true, error)) problem = error;
    }
    if (problem) {
        log().write("Map not saved: " + *problem);
        return problem;
    }
    // A later placement in this process reads the new file, not a cached copy.
    resources().clearCache();
    log().write("Map saved: " + path);
    return std::nullopt;
}

void MapSaver::onUpdate() {
    if (input().keyDown("S")) SaveMap(mapFile());
}

void MapSaver::reflect(engine::FieldVisitor& f) { f.field("CREATEMAP", CREATEMAP); }

void MapSaver::reflectStatics(engine::FieldVisitor& f) { f.field("outPath", outPath); }
