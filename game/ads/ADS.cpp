// The ad controller's start, requests, shows, handlers and per-frame update.
#include "game/ads/ADS.h"

#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ads/AdRequestBuilder.h"
#include "engine/ads/AdService.h"
#include "game/ads/AdSettings.h"
#include "game/audio/SFXManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/menus/InfoSong.h"
#include "game/menus/LOADSTARTGAME.h"

// Requests and shows interstitials and rewarded videos, and turns their outcomes into game
// actions. onCreate reads the identifiers and onStart connects to the service; until then both
// request operations return at once. Service events come in through handler(), which passes them
// on only while the controller is alive. The handlers leave their result in atomic flags, which
// onUpdate turns into game calls and clears. When no advert is loaded, the show operations request
// one and let the game go on without it.
ENGINE_REGISTER(ADS);

// What the handlers reach the controller through: cleared when the controller goes, under its
// own lock, so that a handler on the service's thread never runs into a controller being destroyed.
struct ADS::Link {
    // Held for the whole of a handler's call, not just for reading the pointer, so the controller
    // cannot go away halfway through one.
    std::mutex lock;
    ADS* ads = nullptr;
};

namespace {

// Declares an atomic flag as a field. It is written back only when the visitor changed it (a
// template read), so that a dump never overwrites what a handler set meanwhile.
void atomicField(engine::FieldVisitor& f, const char* name, std::atomic<bool>& flag) {
    bool seen = flag.load();
    bool v = seen;
    f.field(name, v);
    if (v != seen) flag.store(v);
}

}  // namespace

// The link is shared: handlers stored in the service keep it alive after the controller has gone,
// so they can still lock it and find ads null.
ADS::ADS() : link_(std::make_shared<Link>()) { link_->ads = this; }

// NOTE: also here, for a controller dropped without its onDestroy (a template copy refused
// half way): its handlers may still be registered with the service.
ADS::~ADS() { onDestroy(); }

void ADS::onCreate() {
    AdSettings s = AdSettings::read(AdSettings::defaultPath(), log());
    O_AppID = s.O_AppID;
    O_VideoID = s.O_VideoID;
    O_RewardID = s.O_RewardID;
    X_AppID = s.X_AppID;
    X_VideoID = s.X_VideoID;
    X_RewardID = s.X_RewardID;
    testDevice = s.testDevice;
}

void ADS::onStart() {
    service_ = &engine().ads();
    const std::string& appId = isTest ? X_AppID : O_AppID;
    service_->setPauseWhileAdvert(true);
    service_->initialise(appId);
    std::lock_guard lock(adLock);
    // The rewarded video is a single object owned by the service, so its handlers are registered
    // once here. Interstitials are new objects each time and get theirs in RequestInterstitial.
    rewardBasedVideo = &service_->rewardedVideo();
    rewardBasedVideo->onLoaded(handler(&ADS::HandleRewardBasedVideoLoaded));
    rewardBasedVideo->onFailedToLoad(handler(&ADS::HandleRewardBasedVideoFailedToLoad));
    rewardBasedVideo->onRewarded(handler(&ADS::HandleRewardBasedVideoRewarded));
    rewardBasedVideo->onClosed(handler(&ADS::HandleRewardBasedVideoClosed));
}

void ADS::onDestroy() {
    // Waits for a running handler to finish, since it holds the same lock. A second call, from the
    // destructor after a normal onDestroy, merely sets the null again.
    std::lock_guard lock(link_->lock);
    link_->ads = nullptr;
}

engine::AdHandler ADS::handler(Handler method) {
    // Captures the link and not `this`, which may be dangling by the time the service calls. A
    // handler that requests an advert takes adLock while already holding the link's lock.
    return [link = link_, method](engine::Advert& sender, const engine::AdEventArgs& args) {
        std::lock_guard lock(link->lock);
        if (link->ads) (link->ads->*method)(sender, args);
    };
}

engine::AdRequest ADS::CreateAdRequest() {
    return engine::AdRequestBuilder()
        .addTestDevice("SIMULATOR")
        .addTestDevice(testDevice)
        .addKeyword("game")
        .setGender(engine::AdGender::Male)
        .setBirthday({1985, 1, 1})
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF")
        .build();
}

void ADS::RequestInterstitial() {
    // Before the controller has started there is no service to ask (and the boot loader asks
    // only after it has).
    if (!service_) return;
    const std::string& unitId = isTest ? X_VideoID : O_VideoID;
    std::lock_guard lock(adLock);
    // The previous advert is destroyed before its pointer is replaced; the first request has none.
    if (interstitial) interstitial->destroy();
    interstitial = service_->createInterstitial(unitId);
    // Handlers are attached before load, so that an outcome which arrives early still finds them.
    interstitial->onLoaded(handler(&ADS::HandleInterstitialLoaded));
    interstitial->onFailedToLoad(handler(&ADS::HandleInterstitialFailedToLoad));
    interstitial->onClosed(handler(&ADS::HandleInterstitialClosed));
    interstitial->load(CreateAdRequest());
}

void ADS::RequestRewardBasedVideo() {
    if (!service_) return;
    const std::string& unitId = isTest ? X_RewardID : O_RewardID;
    std::lock_guard lock(adLock);
    rewardBasedVideo->load(CreateAdRequest(), unitId);
}

void ADS::ShowInterstitial() {
    {
        // The lock's scope ends before the fallback below, because RequestInterstitial locks the
        // same mutex and std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(adLock);
        if (interstitial && interstitial->isLoaded()) {
            interstitial->show();
            return;
        }
    }
    // Clearing the flag gives the new request its one automatic retry.
    isReloadVideo = false;
    RequestInterstitial();
    // With no advert there will be no close event to wait for, so the game continues from here.
    // After an advert that was shown, onUpdate makes the same choice once isVided is set.
    if (isFirtAds) {
        isFirtAds = false;
        if (LOADSTARTGAME::instance) LOADSTARTGAME::instance->LoadGameDone();
    } else if (GameManager::instance) {
        GameManager::instance->ShowEndGame();
    }
}

void ADS::ShowRewardBasedVideo() {
    {
        // Scoped like the interstitial's lock, since RequestRewardBasedVideo takes adLock again.
        std::lock_guard lock(adLock);
        if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
            rewardBasedVideo->show();
            return;
        }
    }
    if (GameManager::instance) GameManager::instance->ShowOffConnect();
    isReloadReward = false;
    RequestRewardBasedVideo();
}

void ADS::HandleInterstitialLoaded(engine::Advert&, const engine::AdEventArgs&) { isReloadVideo = true; }

void ADS::HandleInterstitialFailedToLoad(engine::Advert&, const engine::AdEventArgs&) {
    // The first failure finds the flag false, requests again and sets it. A second failure finds
    // it true and stops, which prevents an endless loop of requests while offline.
    // ShowInterstitial or onUpdate clears it later.
    if (isReloadVideo) return;
    RequestInterstitial();
    isReloadVideo = true;
}

void ADS::HandleInterstitialClosed(engine::Advert&, const engine::AdEventArgs&) {
    // Only the next request is made here. Going on with the game is left to onUpdate through
    // isVided, as this may be the service's thread.
    RequestInterstitial();
    isVided = true;
}

void ADS::HandleRewardBasedVideoLoaded(engine::Advert&, const engine::AdEventArgs&) { isReloadReward = true; }

void ADS::HandleRewardBasedVideoFailedToLoad(engine::Advert&, const engine::AdEventArgs&) {
    // The same single retry as for the interstitial, with its own flag.
    if (isReloadReward) return;
    RequestRewardBasedVideo();
    isReloadReward = true;
}

// Closing grants nothing: a video closed without its reward event leaves isRewarded false, and
// just the next request is made.
void ADS::HandleRewardBasedVideoClosed(engine::Advert&, const engine::AdEventArgs&) { RequestRewardBasedVideo(); }

void ADS::HandleRewardBasedVideoRewarded(engine::Advert&, const engine::AdEventArgs&) { isRewarded = true; }

void ADS::onUpdate() {
    // If both flags are set in one frame the reward goes first; isVided stays set and is handled
    // on the next update.
    if (isRewarded) {
        if (isBuyDiamond) {
            if (GameManager::instance) GameManager::instance->WatchedAdsAddDiamond();
        } else {
            unlockLevel();
        }
        isReloadReward = false;
        isRewarded = false;
    } else if (isVided) {
        if (isFirtAds) {
            if (LOADSTARTGAME::instance) LOADSTARTGAME::instance->LoadGameDone();
            isFirtAds = false;
        } else if (GameManager::instance) {
            GameManager::instance->ShowEndGame();
        }
        // Allows the interstitial one automatic retry again.
        isReloadVideo = false;
        isVided = false;
    }
}

void ADS::unlockLevel() {
    // levelUnlocking is a plain pointer, so the card's object must still exist when the reward
    // arrives. A null pointer, an object without an InfoSong or an absent DataManager ends in a
    // log line and no unlock.
    InfoSong* card = levelUnlocking ? levelUnlocking->get<InfoSong>() : nullptr;
    if (!card || !DataManager::instance) {
        log().write("ADS: a reward with no song card to unlock");
        return;
    }
    // The unlock is recorded before the card is refreshed and the group is checked, so both run
    // with the new value in place.
    DataManager::instance->setData(
        DataManager::KEYLOCK + std::to_string(GameManager::idGroup) + std::to_string(card->idSong), 1);
    card->ShowInfo();
    DataManager::instance->CheckGroupUnlock();
    if (SFXManager::instance) SFXManager::instance->ClipBuySong();
}

void ADS::reflect(engine::FieldVisitor& f) {
    f.field("O_AppID", O_AppID);
    f.field("O_VideoID", O_VideoID);
    f.field("O_RewardID", O_RewardID);
    f.field("X_AppID", X_AppID);
    f.field("X_VideoID", X_VideoID);
    f.field("X_RewardID", X_RewardID);
    f.field("testDevice", testDevice);
    f.field("isTest", isTest);
    f.field("isFirtAds", isFirtAds);
    atomicField(f, "isReloadVideo", isReloadVideo);
    atomicField(f, "isReloadReward", isReloadReward);
    atomicField(f, "isVided", isVided);
    atomicField(f, "isRewarded", isRewarded);
}

void ADS::reflectStatics(engine::FieldVisitor& f) {
    f.field("isEditer", isEditer);
    f.field("levelUnlocking", levelUnlocking);
    f.field("isBuyDiamond", isBuyDiamond);
}

void ADS::resetStatics() {
    isEditer = false;
    // Statics outlive any one controller, so the pointer to a scene object is dropped here with
    // the switches.
    levelUnlocking = nullptr;
    isBuyDiamond = false;
}
