// Adds to "PlayGame" the play field: the line's head, its effects and the heads-up objects.
#include "game/GameScenes.h"

#include "engine/Scene.h"

void buildPlayField(engine::Scene& /*scene*/) {}
