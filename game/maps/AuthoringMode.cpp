// Entering authoring mode on one level.
#include "game/maps/AuthoringMode.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/data/GameManager.h"
#include "game/data/GetData.h"
#include "game/maps/PlayCreateLine.h"

// Checks everything before changing anything, so a refused request leaves the field, the builder
// and the current group as they were. The group is stored in GameManager because MapSaver builds
// its file path from it, together with the builder's song id.
std::string openAuthoring(engine::Scene& scene, int idGroupCreate, int idSongCreate) {
    engine::SceneObject* field = scene.find("PLAYCREATE");
    if (!field || !PlayCreateLine::instance) return "there is no authoring field in the scene";
    const auto& levels = GetData::listForGroup(idGroupCreate);
    // The size is cast to int to keep the comparison signed. An empty list refuses every position.
    if (idSongCreate < 0 || idSongCreate >= static_cast<int>(levels.size()))
        return "group " + std::to_string(idGroupCreate) + " has no level at position " +
               std::to_string(idSongCreate) + " (it has " + std::to_string(levels.size()) + ")";
    field->setActive(true);
    const InfoLevel& level = levels[static_cast<size_t>(idSongCreate)];
    PlayCreateLine::instance->LoadInfoSong(level.id, level.name, level.speed, level.strLine);
    GameManager::idGroup = idGroupCreate;
    return {};
}
