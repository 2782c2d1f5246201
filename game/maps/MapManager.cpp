// The line container's record and its reset.
#include "game/maps/MapManager.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/maps/SpawnMap.h"
#include "game/play/PlayerController.h"

ENGINE_REGISTER(MapManager);

void MapManager::resetLine() {
    auto& list = PlayerController::listLine;
    list.clear();
    const auto& pieces = object().children();
    list.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        list.push_back(pieces[i]);
        pieces[i]->setActive(i < kShownLines);
    }
}

void MapManager::onStart() {
    if (!instance) instance = this;
    resetLine();
}

void MapManager::onDestroy() {
    // Claimed in onStart, so Manager's own clearing does not know of it.
    if (instance == this) instance = nullptr;
    // The placed map is gone (the home button): forget it and its pieces rather than keep
    // dangling pointers until the next placement.
    if (SpawnMap::m2 == this) {
        SpawnMap::m2 = nullptr;
        SpawnMap::MapOnGaming = nullptr;
        PlayerController::listLine.clear();
    }
}

void MapManager::reflect(engine::FieldVisitor& f) {
    f.field("countNote", countNote);
    f.field("iStarOne", iStarOne);
    f.field("iStarTwo", iStarTwo);
}
