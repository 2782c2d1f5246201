// Headless engines for the advert tests: one with an empty scene and the local provider set as
// a test needs, and one with the real "PlayGame" with its data in a fresh directory. The
// advertising settings file is looked for in an empty configuration directory.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Scene.h"
#include "engine/ads/AdvertPanel.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/ui/Button.h"
#include "game/GameScenes.h"
#include "game/ads/ADS.h"
#include "game/data/GameManager.h"
#include "tools/sim/TempDir.h"

namespace adstest {

/// Advertising settings are read from the configuration directory `configDir`.
inline void useConfigDir(const std::string& configDir) { setenv("XDG_CONFIG_HOME", configDir.c_str(), 1); }

struct ProviderFixture {
    explicit ProviderFixture(engine::LocalAdProvider::Settings settings = {})
        : dir("tapline-ads-test"), engine(engine::EngineConfig{TAPLINE_DEFAULT_ASSETS, dir.path(), 1}), host(engine) {
        auto p = std::make_unique<engine::LocalAdProvider>(engine, settings);
        provider = p.get();
        engine.setAds(std::move(p));
        engine.registerScene("Test", [](engine::Scene&) {});
        engine.loadScene("Test");
    }
    void frames(int n) { host.run(n); }
    /// Presses the panel's close button, as its click does.
    void pressClose() {
        ASSERT_NE(provider->panel(), nullptr);
        provider->panel()->closeButton()->get<engine::Button>()->onClick();
    }

    TempDir dir;
    engine::Engine engine;
    engine::HeadlessHost host;
    engine::LocalAdProvider* provider;
};

struct PlayGameFixture {
    explicit PlayGameFixture(engine::LocalAdProvider::Settings settings = {})
        : dir("tapline-ads-game"), engine(engine::EngineConfig{TAPLINE_DEFAULT_ASSETS, dir.path(), 1}), host(engine) {
        useConfigDir(dir.path());
        auto p = std::make_unique<engine::LocalAdProvider>(engine, settings);
        provider = p.get();
        engine.setAds(std::move(p));
        registerGameScenes(engine, {});
        engine.loadScene("PlayGame");
        ads = ADS::instance;
    }
    void frames(int n) { host.run(n); }

    TempDir dir;
    engine::Engine engine;
    engine::HeadlessHost host;
    engine::LocalAdProvider* provider;
    ADS* ads = nullptr;
};

}  // namespace adstest
