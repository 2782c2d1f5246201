// A headless "PlayGame" cut down to the play field, with track pieces copied from the shipped
// templates wherever a test puts them, and taps injected frame by frame. The run's shared state
// starts from its launch values, as every engine's does.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/contacts/BoxCollider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TiledSprite.h"
#include "game/GameScenes.h"
#include "game/data/GameManager.h"
#include "game/play/PlayerController.h"
#include "game/presentation/CameraManager.h"

struct RunFixture {
    explicit RunFixture(int fps = 60) : engine(engine::EngineConfig{TAPLINE_DEFAULT_ASSETS, "", 1}), host(engine, fps) {
        engine.registerScene("Test", [](engine::Scene& scene) {
            buildPlayField(scene);
            scene.create("GameManager")->add<GameManager>();
        });
        engine.loadScene("Test");
        player = PlayerController::instance;
        frames(1);  // the field's behaviours start
    }

    engine::Scene& scene() { return *engine.scene(); }
    void frames(int n) { host.run(n); }
    void tap() {
        engine::InputFrame in;
        in.pointerDown = true;
        in.pointerHeld = true;
        in.pointer = {360, 640};
        host.step(in);
    }
    float frameTime() const { return host.frameTime(); }
    engine::SceneObject& head() { return player->object(); }

    /// Hands a level to the run and sets the flags of a run that is Ready.
    void ready(const std::string& strLine, float speed = 600, const std::string& name = "Song") {
        player->LoadInfoSong(1, name, speed, strLine);
        GameManager::isStartGame = true;
    }

    /// A copy of a shipped piece template at world x and y, at the depth the template stores,
    /// turned by `rotation` degrees: as the line builder places pieces.
    engine::SceneObject* place(const std::string& name, engine::Vec2 at, float rotation = 0) {
        auto tmpl = engine.resources().loadTemplate("Pieces/" + name);
        EXPECT_TRUE(tmpl) << name;
        if (!tmpl) return nullptr;
        engine::SceneObject* o = scene().instantiate(*tmpl);
        o->setPosition({at.x, at.y, o->position().z});
        o->setRotation(rotation);
        return o;
    }

    /// A line segment from `from` reaching `length` along the heading `rotation`.
    engine::SceneObject* segment(engine::Vec3 from, float length, float rotation = 0) {
        engine::SceneObject* o = place("Line_Center_Pre", {from.x, from.y}, rotation);
        o->setPosition(from);
        auto* tiles = o->get<engine::TiledSprite>();
        tiles->size = {tiles->size.x, length};
        tiles->setColliderOn(true);
        auto* box = o->get<engine::BoxCollider>();
        box->setSize({160, length});
        box->setOffset({0, length * 0.5f});
        return o;
    }

    /// A surface tagged "line" wide enough for any run a test makes.
    engine::SceneObject* ground(float side = 20000) {
        engine::SceneObject* o = scene().create("Ground");
        o->setTag("line");
        o->add<engine::BoxCollider>()->size = {side, side};
        return o;
    }

    engine::Engine engine;
    engine::HeadlessHost host;
    PlayerController* player = nullptr;
};

inline engine::Vec3 markerWorld(engine::SceneObject* piece, size_t index) { return piece->child(index)->position(); }
