// A headless engine with an empty scene for the presentation behaviours (the engine puts the
// run's shared flags back at their launch values).
#pragma once

#include <string>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/data/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/GROUPMENU.h"

struct PresentationFixture {
    explicit PresentationFixture(int fps = 60, uint32_t seed = 1)
        : engine(engine::EngineConfig{"", "", seed}), host(engine, fps) {
        engine.registerScene("Test", [](engine::Scene&) {});
        engine.loadScene("Test");
    }
    engine::Scene& scene() { return *engine.scene(); }
    void frames(int n) { host.run(n); }
    float frameTime() const { return host.frameTime(); }

    /// The flags of a run that has had its first tap.
    static void runMoving() {
        GameManager::isStartGame = true;
        PlayerController::isTapFirt = true;
    }

    engine::Engine engine;
    engine::HeadlessHost host;
};
