// The ad controller in the real "PlayGame": the identifiers it starts and loads with, the one
// request every load uses, a reward and a close pending in one frame, and its settings file.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdSettings.h"
#include "game/data/DataManager.h"

namespace {

using engine::AdKind;

// Reads the saved gem balance through DataManager::instance, so a fixture must have loaded its
// scene first. The tests compare it with an earlier reading rather than with a fixed amount.
int gems() { return DataManager::instance->getData(DataManager::KEYGEM); }

TEST(ADS, WithIsTestTheServiceStartsAndLoadsWithTheTestIdentifiers) {
    adstest::PlayGameFixture f;
    ASSERT_NE(f.ads, nullptr);
    // Set after the scene is loaded but before its first frame, so start-up already sees it when
    // the frames run.
    f.ads->isTest = true;
    f.frames(260);  // the boot bar has passed 20 and 40 percent: both requests are made
    EXPECT_EQ(f.provider->appId(), "tapline-app-test");
    EXPECT_TRUE(f.provider->pausesWhileAdvert());
    auto loads = f.provider->loads();
    // Asserted, not expected, because the lines below index both loads.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].kind, AdKind::Rewarded);
    EXPECT_EQ(loads[0].unitId, "tapline-rewarded-test");
    EXPECT_EQ(loads[1].kind, AdKind::Interstitial);
    EXPECT_EQ(loads[1].unitId, "tapline-interstitial-test");
    // Both kinds must carry the same steps in the same order, with the simulator and the
    // configured testDevice each as a test device.
    for (const auto& load : loads)
        EXPECT_EQ(load.request.steps,
                  (std::vector<std::string>{"test device SIMULATOR", "test device 5FA1B98B876FBAF3E592C1E5023D1C52",
                                            "keyword game", "gender male", "birthday 1985-01-01",
                                            "child directed false", "extra color_bg=9B30FF"}));
}

TEST(ADS, WithoutIsTestTheReleaseIdentifiersAreUsed) {
    adstest::PlayGameFixture f;
    // No settings file lies in the fixture's directory, so the built-in identifiers show, through
    // the same 260 frames as above.
    f.frames(260);
    EXPECT_EQ(f.provider->appId(), "tapline-app-release");
    auto loads = f.provider->loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].unitId, "tapline-rewarded-release");
    EXPECT_EQ(loads[1].unitId, "tapline-interstitial-release");
}

TEST(ADS, ARewardAndACloseInOneFrameGiveTheRewardFirstAndTheResultsInTheNextFrame) {
    adstest::PlayGameFixture f;
    f.frames(2);
    f.ads->isFirtAds = false;  // start-up is over: a close leads to the results
    // Makes the reward pay gems; the song card is the other thing a reward can be for.
    ADS::isBuyDiamond = true;
    GameManager& gm = *GameManager::instance;
    // Shown beforehand so that the reward's hiding of it can be seen.
    gm.ADDGEM->setActive(true);
    int before = gems();
    // Both arrived from the service before the frame, as from its own thread.
    engine::RewardedVideoAd& video = f.provider->rewardedVideo();
    // The handlers only leave something pending, which the frames below act on. Calling both
    // before a frame puts the two in competition.
    f.ads->HandleRewardBasedVideoRewarded(video, {});
    f.ads->HandleInterstitialClosed(video, {});

    f.frames(1);
    // The first frame pays the 50 gems and hides ADDGEM. The close is still waiting, as isVided
    // shows, so the results are not up yet.
    EXPECT_EQ(gems(), before + 50);
    EXPECT_FALSE(gm.ADDGEM->activeSelf());
    EXPECT_FALSE(gm.ENDGAME->activeSelf());
    EXPECT_TRUE(f.ads->isVided);
    EXPECT_FALSE(f.ads->isRewarded);

    f.frames(1);
    // The second frame takes the pending close and opens the results.
    EXPECT_TRUE(gm.ENDGAME->activeSelf());
    EXPECT_FALSE(f.ads->isVided);
    EXPECT_FALSE(f.ads->isReloadVideo);
    f.frames(5);
    // Five more frames leave the balance at before + 50: the reward was used up, not paid again
    // each frame.
    EXPECT_EQ(gems(), before + 50);
}

TEST(ADS, ARewardWithNoSongCardToUnlockIsSaidAndPaysNothing) {
    adstest::PlayGameFixture f;
    f.frames(2);
    int before = gems();
    // The whole store is copied, so that a write under another key than the gems' would show as
    // well.
    auto store = f.engine.store().all();
    engine::RewardedVideoAd& video = f.provider->rewardedVideo();
    f.ads->HandleRewardBasedVideoRewarded(video, {});
    // Empties the log of start-up lines, leaving the reward's own line for the check below.
    f.engine.log().takeNew();
    f.frames(1);
    // The reward is used up even though nothing was paid, so it does not come back in later
    // frames.
    EXPECT_FALSE(f.ads->isRewarded);
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(f.engine.store().all(), store);
    auto lines = f.engine.log().takeNew();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ADS: a reward with no song card to unlock"), lines.end());
}

TEST(ADS, TheSettingsFileGivesTheIdentifiersAndABadOneIsSaidAndIgnored) {
    struct Case {
        const char* text;
        const char* appId;     // O_AppID afterwards
        const char* device;    // testDevice afterwards
        const char* logged;    // part of the one log line, or "" for none
    } cases[] = {
        {R"({"O_AppID": "mine", "testDevice": "0123456789abcdef0123456789ABCDEF"})", "mine",
         "0123456789abcdef0123456789ABCDEF", ""},
        {"{ not json", "tapline-app-release", "5FA1B98B876FBAF3E592C1E5023D1C52", "not a JSON object"},
        {R"(["O_AppID"])", "tapline-app-release", "5FA1B98B876FBAF3E592C1E5023D1C52", "not a JSON object"},
        {R"({"O_AppID": 7})", "tapline-app-release", "5FA1B98B876FBAF3E592C1E5023D1C52", "must be a non-empty text"},
        {R"({"testDevice": "SIMULATOR"})", "tapline-app-release", "5FA1B98B876FBAF3E592C1E5023D1C52",
         "32 hexadecimal digits"},
        {R"({"O_AppId": "typo"})", "tapline-app-release", "5FA1B98B876FBAF3E592C1E5023D1C52", "unknown key"},
    };
    TempDir dir("tapline-ads-settings");
    std::string path = dir.path() + "/ads.json";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read. Each case overwrites the same file.
        std::ofstream(path) << c.text;
        // A new log for each case, so that the count of one line below belongs to this text alone.
        engine::Log log;
        AdSettings s = AdSettings::read(path, log);
        EXPECT_EQ(s.O_AppID, c.appId) << c.text;
        EXPECT_EQ(s.testDevice, c.device) << c.text;
        // None of the texts sets X_RewardID, so its default must survive both good and bad files.
        EXPECT_EQ(s.X_RewardID, "tapline-rewarded-test") << c.text;
        // An empty text here means that the case must log nothing.
        if (*c.logged) {
            ASSERT_EQ(log.lines().size(), 1u) << c.text;
            EXPECT_NE(log.lines()[0].find(path), std::string::npos) << c.text;
            EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.text;
        }
    }
    engine::Log log;
    // none.json was never written: a missing file gives the defaults silently, unlike a bad one.
    EXPECT_EQ(AdSettings::read(dir.path() + "/none.json", log).O_AppID, "tapline-app-release");
    EXPECT_TRUE(log.lines().empty());
}

TEST(ADS, TheControllerReadsTheSettingsFileOfTheUsersConfigurationDirectory) {
    TempDir config("tapline-ads-config");
    std::filesystem::create_directories(config.path() + "/tapline");
    std::ofstream(config.path() + "/tapline/ads.json") << R"({"X_VideoID": "from-file"})";
    // Built before the setenv below, because its constructor points XDG_CONFIG_HOME at its own
    // directory and would undo it.
    adstest::PlayGameFixture f;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EXPECT_EQ(AdSettings::defaultPath(), config.path() + "/tapline/ads.json");
    // The controller of this fixture read the fixture's empty directory; a new one reads the file.
    engine::SceneObject* o = f.engine.scene()->create("ADS2");
    ADS* second = o->add<ADS>();
    EXPECT_EQ(second->X_VideoID, "from-file");
    // The file names only X_VideoID, so the other identifiers keep their defaults.
    EXPECT_EQ(second->O_VideoID, "tapline-interstitial-release");
    // A second controller does not take the instance over from the first.
    EXPECT_EQ(ADS::instance, f.ads);
}

}  // namespace
