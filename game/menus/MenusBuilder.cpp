// Adds to "PlayGame" the panels, group and song lists and loading screens.
#include "game/GameScenes.h"

#include "engine/Scene.h"

void buildMenus(engine::Scene& /*scene*/) {}
