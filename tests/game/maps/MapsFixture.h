// A headless "PlayGame" with the authoring field, the map placer, the song player and the play
// field, over an asset root of its own (a temporary directory searched before the shipped
// assets), so that tests can author, save and place maps without touching the shipped ones.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/audio/ClipLoader.h"
#include "game/GameScenes.h"
#include "game/audio/SongManager.h"
#include "game/data/GameManager.h"
#include "game/maps/DotTapTapManager.h"
#include "game/maps/MapManager.h"
#include "game/maps/MapSaver.h"
#include "game/maps/PlayCreateLine.h"
#include "game/maps/SpawnMap.h"
#include "game/play/PlayerController.h"
#include "game/presentation/CameraManager.h"

/// An asset root of a test's own: a fresh temporary directory, removed with the object.
struct AssetDir {
    AssetDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tapline-maps-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~AssetDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& relative) const { return (std::filesystem::path(path) / relative).string(); }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(file(relative)).parent_path());
        std::ofstream(file(relative), std::ios::binary) << text;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(file(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(file(relative)); }
    std::string path;
};

struct MapsFixture {
    explicit MapsFixture(const AssetDir& assets, int fps = 60, LaunchOptions options = {})
        : engine(engine::EngineConfig{assets.path, assets.file("data"), 1}), host(engine, fps) {
        engine.resources().setRoots({assets.path, TAPLINE_DEFAULT_ASSETS});
        engine::installClipLoader(engine.resources(), [] { return false; });
        engine.registerScene("Test", [options](engine::Scene& scene) {
            buildPlayField(scene);
            buildAuthoringField(scene, options);
            buildAudio(scene);
            scene.create("GameManager")->add<GameManager>();
        });
        engine.loadScene("Test");
        builder = PlayCreateLine::instance;
        frames(1);  // everything shown starts
    }

    engine::Scene& scene() { return *engine.scene(); }
    void frames(int n) { host.run(n); }
    /// One frame in which the given keys went down, and the pointer too when `tap`.
    void press(std::initializer_list<const char*> keys, bool tap = false) {
        engine::InputFrame in;
        for (const char* k : keys) in.keysDown.insert(k);
        in.pointerDown = in.pointerHeld = tap;
        in.pointer = {360, 640};
        host.step(in);
    }
    void tap() { press({}, true); }
    void key(const char* name) { press({name}); }

    /// Opens authoring mode on a level as the level menu does, and lets the field start.
    void author(const std::string& strLine, float speed = 600, int group = 1, int id = 1) {
        builder->LoadInfoSong(id, "Song", speed, strLine);
        GameManager::idGroup = group;
        scene().find("PLAYCREATE")->setActive(true);
        frames(1);
    }

    engine::SceneObject* lines() { return builder->CREATELINE; }
    engine::SceneObject* nodes() { return builder->CREATEDOTTAP; }
    engine::SceneObject& head() { return builder->object(); }

    engine::Engine engine;
    engine::HeadlessHost host;
    PlayCreateLine* builder = nullptr;
};
