// The node container's reset.
#include "game/maps/DotTapTapManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/maps/SpawnMap.h"
#include "game/play/PlayerController.h"

// Fills the run's shared node list from the container's children at start, and empties it when the
// placed map's manager is destroyed.
ENGINE_REGISTER(DotTapTapManager);

void DotTapTapManager::resetDotTap() {
    auto& list = PlayerController::listDotTapTap;
    list.clear();
    const auto& nodes = object().children();
    list.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        list.push_back(nodes[i]);
        // With kShownNodes at 5, children 0 to 4 are switched on and the rest off.
        nodes[i]->setActive(i < kShownNodes);
    }
}

void DotTapTapManager::onStart() {
    if (!instance) instance = this;
    resetDotTap();
}

void DotTapTapManager::onDestroy() {
    // Claimed in onStart, so Manager's own clearing does not know of it.
    if (instance == this) instance = nullptr;
    // Another map's manager going away must not empty the list the placed map is using.
    if (SpawnMap::dt2 == this) {
        SpawnMap::dt2 = nullptr;
        PlayerController::listDotTapTap.clear();
    }
}
