// Entering authoring mode on one level: what the level menu does at start-up when the boot
// loader is set to authoring (the authoring branch of LoadOnGameManager.LoadGame), kept in one
// place so that the boot loader, `tapline author` and `tapline sim --author` share it.
#pragma once

#include <string>

namespace engine {
class Scene;
}

/// Shows the authoring field, hands the level at list position idSongCreate (from 0) of group
/// idGroupCreate to the line builder and makes that group current. Returns an empty string, or
/// why it could not (no builder in the scene, no level at that position); nothing changes then.
std::string openAuthoring(engine::Scene& scene, int idGroupCreate, int idSongCreate);
