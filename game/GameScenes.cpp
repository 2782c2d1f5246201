// Registers the game's scenes: the first scene "Boot", a splash that hands over to "PlayGame",
// and "PlayGame", built by code, part by part.
#include "game/GameScenes.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PixelCamera.h"
#include "engine/ui/Sprite.h"
#include "game/menus/PauseManager.h"
#include "game/menus/STARTLOADGAME.h"

namespace {

void buildBoot(engine::Scene& scene) {
    engine::SceneObject* camera = scene.create("InterfaceCamera");
    camera->setLayer(engine::Layer::Interface);
    camera->add<engine::PixelCamera>()->draws = engine::Layer::Interface;
    engine::SceneObject* splash = scene.create("STARTLOADGAME");
    splash->setLayer(engine::Layer::Interface);
    auto* logo = splash->add<engine::Sprite>();
    logo->sprite = "logo";
    logo->size = {520, 200};
    splash->add<STARTLOADGAME>();
}

}  // namespace

void registerGameScenes(engine::Engine& engine, const LaunchOptions& options) {
    engine.registerScene(kFirstScene, buildBoot);
    engine.registerScene("PlayGame", [options](engine::Scene& scene) {
        // First of all, so that its update comes first in every frame (see PauseManager.h).
        scene.create("PauseManager")->add<PauseManager>();
        buildPresentation(scene);
        buildPlayField(scene);
        buildAuthoringField(scene, options);
        buildAudio(scene, options);
        buildMenus(scene, options);
        buildReplays(scene, options);
        connectPresentation(scene, options);
    });
}
