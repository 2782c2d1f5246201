// Adds to "PlayGame" the song player and the sound-effect player.
#include "game/GameScenes.h"

#include "engine/Scene.h"

void buildAudio(engine::Scene& /*scene*/) {}
