// Adds to "PlayGame" the authoring field and the map placer.
#include "game/GameScenes.h"

#include "engine/Scene.h"

void buildAuthoringField(engine::Scene& /*scene*/) {}
