// The ad controller with the provider delivering on its own thread while the main thread runs
// frames, shows and requests: every granted reward is paid exactly once. Built and run under
// ThreadSanitizer by test.sh.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "game/data/DataManager.h"

namespace {

using engine::LocalAdProvider;

TEST(ADSThread, HandlersOnTheServicesThreadRaceNothingAndEveryRewardPaysOnce) {
    TempDir dir("tapline-ads-thread");
    adstest::launchValues(dir.path());
    engine::Engine engine(engine::EngineConfig{TAPLINE_DEFAULT_ASSETS, dir.path(), 1});
    engine::HeadlessHost host(engine);
    // Loads report at once and the close button is there at once: as many races as can be.
    LocalAdProvider::Settings settings{LocalAdProvider::Fill::Fill, 0, LocalAdProvider::Delivery::OwnThread, 0, 10};
    auto owned = std::make_unique<LocalAdProvider>(engine, settings);
    LocalAdProvider& provider = *owned;
    engine.setAds(std::move(owned));
    engine.registerScene("Test", [](engine::Scene& scene) {
        scene.create("DataManager")->add<DataManager>();
        scene.create("ADS")->add<ADS>();
        scene.create("GameManager")->add<GameManager>();
    });
    engine.loadScene("Test");
    host.run(1);
    ADS& ads = *ADS::instance;
    ADS::isBuyDiamond = true;
    ads.isFirtAds = false;
    int before = DataManager::instance->getData(DataManager::KEYGEM);

    int rewards = 0, interstitials = 0;
    for (int i = 0; i < 3000; ++i) {
        host.step();
        if (engine::AdvertPanel* panel = provider.panel()) {
            // A player needs longer than a frame to watch the next video to its end.
            if (panel->kind() == engine::AdKind::Rewarded && !ads.isRewarded) {
                panel->finishVideo();
                ++rewards;
            }
            if (panel->kind() == engine::AdKind::Interstitial) ++interstitials;
            if (panel->rewarded() || panel->kind() == engine::AdKind::Interstitial)
                panel->closeButton()->get<engine::Button>()->onClick();
        } else if (i % 3 == 0) {
            ads.ShowRewardBasedVideo();
        } else if (i % 3 == 1) {
            ads.ShowInterstitial();
        } else {
            ads.RequestInterstitial();
        }
    }
    // What is still on its way arrives, and the last frames act on it.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        host.run(2);
    }
    EXPECT_GT(rewards, 10);
    EXPECT_GT(interstitials, 10);
    EXPECT_FALSE(ads.isRewarded);
    EXPECT_EQ(DataManager::instance->getData(DataManager::KEYGEM), before + 50 * rewards);
}

}  // namespace
