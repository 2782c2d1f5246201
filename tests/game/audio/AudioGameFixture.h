// A headless engine for the song and sound-effect players: a temporary asset root with a few
// songs and effects (and a progress store below it), the two players built as "PlayGame" builds
// them, started.
#pragma once

#include <string>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "game/GameScenes.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "tests/engine/AudioFiles.h"

struct AudioGameFixture {
    /// Writes Songs/<group>/<id>.wav, `seconds` long.
    static void writeSong(const audiofiles::AssetDir& dir, int group, int id, double seconds = 5) {
        std::string error;
        audiofiles::writeTone(dir.file("Songs/" + std::to_string(group) + "/" + std::to_string(id) + ".wav"),
                              audiofiles::formats()[0], seconds, error);
    }

    static std::string assets(const audiofiles::AssetDir& dir) {
        writeSong(dir, 1, 1);
        writeSong(dir, 1, 2);
        writeSong(dir, 3, 12);
        std::string error;
        for (const char* name : {"die", "win", "endgame", "click", "play", "buysong"})
            audiofiles::writeTone(dir.file(std::string("Sounds/") + name + ".wav"), audiofiles::formats()[0], 0.3, error);
        return dir.path.string();
    }

    AudioGameFixture() : engine(engine::EngineConfig{assets(dir), (dir.path / "data").string(), 1}), host(engine, 60) {
        GameManager::idGroup = 1;
        engine.registerScene("Test", [this](engine::Scene& scene) { buildAudio(scene, launch); });
        engine.loadScene("Test");
        host.run(1);  // the players start: both switches on
        song = SongManager::instance;
        sfx = SFXManager::instance;
    }
    void frames(int n) { host.run(n); }

    audiofiles::AssetDir dir;
    /// What the scene is built for: set audioOffsetMs and rebuild it for a launch's own offset.
    LaunchOptions launch;
    engine::Engine engine;
    engine::HeadlessHost host;
    SongManager* song = nullptr;
    SFXManager* sfx = nullptr;
};
