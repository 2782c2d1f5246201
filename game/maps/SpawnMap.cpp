// Placing a level's stored map template for a run.
#include "game/maps/SpawnMap.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/data/AssetPaths.h"
#include "game/data/GameManager.h"
#include "game/maps/DotTapTapManager.h"
#include "game/maps/MapManager.h"

ENGINE_REGISTER(SpawnMap);

engine::SceneObject* SpawnMap::MapOnGaming = nullptr;
MapManager* SpawnMap::m2 = nullptr;
DotTapTapManager* SpawnMap::dt2 = nullptr;

// Each size test comes before its index, so a root with no children or just one gets a message
// instead of an out-of-range read.
std::string SpawnMap::checkStructure(const engine::ObjectTemplate& tmpl) {
    const auto& children = tmpl.root().children;
    if (children.size() < 1 || !children[0].carries("MapManager"))
        return "child 0 of the root is not a line container (no MapManager)";
    if (children.size() < 2 || !children[1].carries("DotTapTapManager"))
        return "child 1 of the root is not a node container (no DotTapTapManager)";
    return {};
}

void SpawnMap::StartSpawnMap(int id) {
    // Emptied before loading, so both early returns below leave no pointer to an earlier map. The
    // earlier map's objects are not destroyed here.
    MapOnGaming = nullptr;
    m2 = nullptr;
    dt2 = nullptr;
    // A missing or unreadable file is logged by the resources, with its name.
    auto tmpl = resources().loadTemplate(AssetPaths::map(GameManager::idGroup, id));
    if (!tmpl) return;
    // Checked on the template, before instantiate, so a refused map never puts objects in the
    // scene and placeMap finds both managers.
    if (std::string problem = checkStructure(*tmpl); !problem.empty()) {
        log().write("map refused: " + tmpl->source() + ": " + problem);
        return;
    }
    placeMap(scene().instantiate(*tmpl, nullptr));
}

// Makes no structure check of its own: a caller that bypasses StartSpawnMap, as TestPlay does,
// must pass a map whose children 0 and 1 carry the two managers, since both are dereferenced at
// once.
void SpawnMap::placeMap(engine::SceneObject* map) {
    MapOnGaming = map;
    m2 = MapOnGaming->child(0)->get<MapManager>();
    // Overwrites the shared count, which is why TestPlay holds countNote before calling this and
    // puts it back afterwards.
    GameManager::countNote = m2->countNote;
    m2->resetLine();
    dt2 = MapOnGaming->child(1)->get<DotTapTapManager>();
    dt2->resetDotTap();
}

void SpawnMap::reflectStatics(engine::FieldVisitor& f) {
    f.field("MapOnGaming", MapOnGaming);
    f.field("m2", m2);
    f.field("dt2", dt2);
}

void SpawnMap::resetStatics() {
    MapOnGaming = nullptr;
    m2 = nullptr;
    dt2 = nullptr;
}
