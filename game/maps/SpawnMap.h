// The map placer: places the stored map template of a level for a run and hands its node count
// to the shared game state. One per scene; all its state is static.
#pragma once

#include <string>

#include "engine/scene/Manager.h"

namespace engine {
class FieldVisitor;
class ObjectTemplate;
class SceneObject;
}  // namespace engine

class MapManager;
class DotTapTapManager;

class SpawnMap : public engine::Manager<SpawnMap> {
public:
    ENGINE_TYPE(SpawnMap)

    /// The placed copy of the current map, or none.
    static engine::SceneObject* MapOnGaming;
    /// The managers of the placed copy's line container and node container.
    static MapManager* m2;
    static DotTapTapManager* dt2;

    /// Places Map/<GameManager::idGroup>/<id> at the top level of the scene and runs both
    /// resets. A missing map, or one that is refused (malformed, truncated, unknown version,
    /// wrong structure), places nothing and leaves the statics empty; a refusal is logged with
    /// the file's name.
    void StartSpawnMap(int id);
    /// Makes `map`, a map's object tree already in the scene at its top level, the placed map
    /// and runs both resets, as StartSpawnMap does with the copy it places.
    void placeMap(engine::SceneObject* map);

    /// Empty when the template has the structure of a map (child 0 carries a MapManager, child 1
    /// a DotTapTapManager); otherwise what is wrong with it.
    static std::string checkStructure(const engine::ObjectTemplate& tmpl);

    static void reflectStatics(engine::FieldVisitor& f);
    static void resetStatics();
};
