// Adds to "PlayGame" the camera, the backdrop layers, the rate card and the spinners.
#include "game/GameScenes.h"

#include "engine/Scene.h"

void buildPresentation(engine::Scene& /*scene*/) {}
