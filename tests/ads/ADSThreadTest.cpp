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
    adstest::useConfigDir(dir.path());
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

    // Until enough of both have been shown, or for at most 20 seconds (a slow sanitizer build).
    int rewards = 0, interstitials = 0, action = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((rewards < 300 || interstitials < 300) && std::chrono::steady_clock::now() < deadline) {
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
        } else {
            // Shows of both kinds, and now and then a request that replaces what may be loading
            // or loaded right now.
            switch (action++ % 10) {
                case 9: ads.RequestRewardBasedVideo(); break;
                case 4: ads.RequestInterstitial(); break;
                case 0: case 2: case 6: ads.ShowRewardBasedVideo(); break;
                default: ads.ShowInterstitial(); break;
            }
        }
        std::this_thread::yield();
    }
    // What is still on its way arrives, and the last frames act on it.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        host.run(2);
    }
    EXPECT_GE(rewards, 300);
    EXPECT_GE(interstitials, 300);
    EXPECT_FALSE(ads.isRewarded);
    EXPECT_EQ(DataManager::instance->getData(DataManager::KEYGEM), before + 50 * rewards);
}

}  // namespace
