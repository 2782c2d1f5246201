// The local advertising provider: loads after their delay or failing, shows as the advert panel,
// the interstitial's countdown, the rewarded video's reward and early close, destroyed adverts,
// and delivery on its own thread.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ads/AdRequestBuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using engine::AdEvent;
using engine::AdKind;
using engine::LocalAdProvider;

// Records what an advert reports, in order.
struct Recorder {
    // Filled without a lock, so it suits the tests where adverts report during the main thread's
    // frames. The thread test uses its own atomic flag.
    std::vector<AdEvent> events;
    // Makes a handler that appends e. It holds this, so the Recorder must stay where it is while
    // the advert can still report.
    engine::AdHandler on(AdEvent e) {
        return [this, e](engine::Advert&, const engine::AdEventArgs&) { events.push_back(e); };
    }
    void watch(engine::Advert& a) {
        a.onLoaded(on(AdEvent::Loaded));
        a.onFailedToLoad(on(AdEvent::FailedToLoad));
        a.onClosed(on(AdEvent::Closed));
    }
    void watch(engine::RewardedVideoAd& v) {
        // The cast picks the overload for the common events; without it the call would choose this
        // same function and never return.
        watch(static_cast<engine::Advert&>(v));
        v.onRewarded(on(AdEvent::Rewarded));
    }
};

TEST(LocalAdProvider, AWalkThroughAnInterstitialFromLoadToClose) {
    // The second setting is the delay of a load in frames, here 5.
    adstest::ProviderFixture f({LocalAdProvider::Fill::Fill, 5});
    f.provider->setPauseWhileAdvert(true);
    f.provider->initialise("app");
    auto ad = f.provider->createInterstitial("unit");
    Recorder r;
    r.watch(*ad);
    ad->load(engine::AdRequestBuilder().addKeyword("game").build());
    EXPECT_EQ(f.provider->requests(AdKind::Interstitial), 1);
    EXPECT_EQ(f.provider->loads().at(0).unitId, "unit");

    // The load made between frames reports at the fifth boundary after it.
    f.frames(4);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(r.events.empty());
    f.frames(1);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(r.events, std::vector<AdEvent>{AdEvent::Loaded});

    ad->show();
    // Showing uses the load up at once, before the panel is closed; another show would need
    // another load.
    EXPECT_FALSE(ad->isLoaded());
    ASSERT_NE(f.provider->panel(), nullptr);
    EXPECT_EQ(f.provider->showing(), AdKind::Interstitial);
    engine::SceneObject* panel = f.engine.scene()->find("AdvertPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layer(), engine::Layer::Interface);
    EXPECT_NE(panel->get<engine::InputBlocker>(), nullptr);
    // The first house advert of the shipped list.
    EXPECT_EQ(panel->find("AdvertTitle")->get<engine::Text>()->text, "GROUP 1");

    // The close button waits for the countdown of three seconds.
    engine::SceneObject* close = f.engine.scene()->find("AdvertClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(f.provider->panel()->closeButton(), close);
    EXPECT_FALSE(close->activeInHierarchy());
    // The tests run 60 frames to the second, so three seconds are 180 frames. After 179 a sixtieth
    // of a second is left, which the countdown rounds up to 1.
    f.frames(179);
    EXPECT_FALSE(close->activeInHierarchy());
    EXPECT_EQ(panel->find("AdvertCountdown")->get<engine::Text>()->text, "Close in 1");
    // 181 frames in all, one past the 180, so that a rounding in the summed frame times cannot
    // matter.
    f.frames(2);
    EXPECT_TRUE(close->activeInHierarchy());

    f.pressClose();
    // The provider stops showing as soon as the button is clicked, while the Closed event waits
    // for the frame below.
    EXPECT_FALSE(f.provider->showing());
    EXPECT_EQ(r.events.size(), 1u);  // the close reports at the next boundary
    f.frames(1);
    EXPECT_EQ(r.events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Closed}));
    EXPECT_EQ(f.engine.scene()->find("AdvertPanel"), nullptr);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(f.provider->pausesWhileAdvert());
    EXPECT_EQ(f.provider->appId(), "app");
}

// Checks that a load set to fail gives one event, at its third frame, and leaves nothing that
// could be shown.
TEST(LocalAdProvider, FailingLoadsReportFailureAfterTheirDelayAndNeverLoad) {
    adstest::ProviderFixture f({LocalAdProvider::Fill::Fail, 3});
    engine::RewardedVideoAd& video = f.provider->rewardedVideo();
    Recorder r;
    r.watch(video);
    // The provider has one rewarded video, which gets its unit with each load; an interstitial
    // gets its unit when it is created.
    video.load({}, "reward-unit");
    f.frames(3);
    EXPECT_EQ(r.events, std::vector<AdEvent>{AdEvent::FailedToLoad});
    EXPECT_FALSE(video.isLoaded());
    // A show without a loaded video opens no panel.
    video.show();
    EXPECT_EQ(f.provider->panel(), nullptr);
    EXPECT_EQ(f.provider->loads().at(0).unitId, "reward-unit");
}

TEST(LocalAdProvider, ARewardedVideoGrantsItsRewardWhenItsBarRunsOutThenCloses) {
    adstest::ProviderFixture f({LocalAdProvider::Fill::Fill, 1});
    engine::RewardedVideoAd& video = f.provider->rewardedVideo();
    Recorder r;
    r.watch(video);
    video.load({}, "u");
    f.frames(1);
    video.show();
    ASSERT_NE(f.provider->panel(), nullptr);
    EXPECT_EQ(f.provider->showing(), AdKind::Rewarded);
    // Closable early, from the start.
    EXPECT_TRUE(f.provider->panel()->closeButton()->activeInHierarchy());
    auto* bar = f.engine.scene()->find("AdvertProgress")->get<engine::Sprite>();

    // Ten seconds are 600 frames, so 300 leave the bar at 300 / 600 = 0.5; the tolerance of 0.01
    // is worth 6 frames.
    f.frames(300);  // half of its ten seconds
    EXPECT_NEAR(bar->clip.x, 0.5f, 0.01f);
    EXPECT_FALSE(f.provider->panel()->rewarded());
    // Comes to 601 frames, one past the end of the video.
    f.frames(301);
    EXPECT_TRUE(f.provider->panel()->rewarded());
    EXPECT_EQ(bar->clip.x, 1.0f);
    // One more frame gives the reward's event a boundary to arrive at; the panel's own flag was
    // already set.
    f.frames(1);
    EXPECT_EQ(r.events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Rewarded}));
    // The panel stays until it is closed, and rewards once.
    f.frames(60);
    f.pressClose();
    f.frames(1);
    // Exactly three events: the 60 frames at the full bar added no second reward.
    EXPECT_EQ(r.events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Rewarded, AdEvent::Closed}));
}

TEST(LocalAdProvider, ARewardedVideoClosedEarlyReportsItsCloseAndNoReward) {
    adstest::ProviderFixture f({LocalAdProvider::Fill::Fill, 1});
    engine::RewardedVideoAd& video = f.provider->rewardedVideo();
    Recorder r;
    r.watch(video);
    video.load({}, "u");
    f.frames(1);
    video.show();
    // Two of the ten seconds, well before the reward.
    f.frames(120);
    f.pressClose();
    // Longer than the whole video of 600 frames, so a video still counting after its close would
    // have granted its reward by now.
    f.frames(700);
    EXPECT_EQ(r.events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Closed}));
    EXPECT_FALSE(video.isLoaded());
}

TEST(LocalAdProvider, ADestroyedInterstitialReportsNothingMore) {
    adstest::ProviderFixture f({LocalAdProvider::Fill::Fill, 2});
    auto ad = f.provider->createInterstitial("u");
    Recorder r;
    r.watch(*ad);
    ad->load({});
    // Destroyed while its load is still under way, two frames before it was due.
    ad->destroy();
    // Well past the delay of 2, so the dropped load has had its chance to report.
    f.frames(5);
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(f.provider->interstitialLoaded());
}

TEST(LocalAdProvider, OnlyTheLatestLoadOfAnAdvertReports) {
    adstest::ProviderFixture f({LocalAdProvider::Fill::Fill, 3});
    engine::RewardedVideoAd& video = f.provider->rewardedVideo();
    Recorder r;
    r.watch(video);
    video.load({}, "u");
    f.frames(1);
    // Replaces the load made one frame earlier. That one was due after frame 3, this one is due
    // after frame 1 + 3 = 4.
    video.load({}, "u");
    f.frames(2);
    // Three frames have run, the first load's full delay, and it has stayed silent.
    EXPECT_TRUE(r.events.empty());
    f.frames(1);
    EXPECT_EQ(r.events, std::vector<AdEvent>{AdEvent::Loaded});
    // The replaced load still counts as a request, though only one reported.
    EXPECT_EQ(f.provider->requests(AdKind::Rewarded), 2);
}

TEST(LocalAdProvider, TheRequestBuilderKeepsEverySettingInOrder) {
    engine::AdRequest request = engine::AdRequestBuilder()
                                    .addTestDevice("A")
                                    .addKeyword("game")
                                    .setGender(engine::AdGender::Female)
                                    .setBirthday({2001, 2, 3})
                                    .tagForChildDirectedTreatment(true)
                                    .addExtra("k", "v")
                                    .build();
    EXPECT_EQ(request.testDevices, std::vector<std::string>{"A"});
    EXPECT_EQ(request.gender, engine::AdGender::Female);
    EXPECT_EQ(request.birthday, (engine::AdDate{2001, 2, 3}));
    EXPECT_EQ(request.childDirected, true);
    // The steps follow the order of the calls, one for each, and the date is padded with zeros:
    // {2001, 2, 3} gives 2001-02-03.
    EXPECT_EQ(request.steps, (std::vector<std::string>{"test device A", "keyword game", "gender female",
                                                       "birthday 2001-02-03", "child directed true", "extra k=v"}));
}

TEST(LocalAdProvider, OnItsOwnThreadItDeliversOutsideTheMainThread) {
    adstest::ProviderFixture f({LocalAdProvider::Fill::Fill, 1, LocalAdProvider::Delivery::OwnThread});
    // Atomic because the provider's thread sets it while this one polls it; it also guards where,
    // which is a plain variable.
    std::atomic<bool> loaded = false;
    std::thread::id where;
    engine::RewardedVideoAd& video = f.provider->rewardedVideo();
    video.onLoaded([&](engine::Advert&, const engine::AdEventArgs&) {
        where = std::this_thread::get_id();
        // Set after where is written, so that once the main thread sees true it can read the
        // thread's id without a race.
        loaded = true;
    });
    video.load({}, "u");
    // A frame's worth of time, without any frame run.
    for (int i = 0; i < 500 && !loaded; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Stops here if the wait of up to 500 times 2 ms, about a second, ran out: where would then
    // hold no thread, and the comparison below would pass for nothing.
    ASSERT_TRUE(loaded);
    EXPECT_NE(where, std::this_thread::get_id());
    EXPECT_TRUE(video.isLoaded());
}

}  // namespace
