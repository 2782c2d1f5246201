// Registers the game's scenes. "PlayGame" is built by code, part by part.
#include "game/GameScenes.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

void registerGameScenes(engine::Engine& engine) {
    engine.registerScene("PlayGame", [](engine::Scene& scene) {
        buildPresentation(scene);
        buildPlayField(scene);
        buildAuthoringField(scene);
        buildAudio(scene);
        buildMenus(scene);
        connectPresentation(scene);
    });
}
