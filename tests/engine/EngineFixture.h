// A small engine for tests: an empty scene to build in and a headless host stepping frames.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"

struct EngineFixture {
    explicit EngineFixture(int fps = 60, std::string assets = "")
        : engine(engine::EngineConfig{std::move(assets), "", 1}), host(engine, fps) {
        engine.registerScene("Test", [](engine::Scene&) {});
        engine.loadScene("Test");
    }
    engine::Scene& scene() { return *engine.scene(); }
    void frames(int n) { host.run(n); }

    engine::Engine engine;
    engine::HeadlessHost host;
};
