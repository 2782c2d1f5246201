// The ad controller's requests and shows, for a service that never fills.
#include "game/ads/ADS.h"

#include "engine/FieldVisitor.h"
#include "game/data/GameManager.h"
#include "game/menus/LOADSTARTGAME.h"

ENGINE_REGISTER(ADS);

void ADS::RequestInterstitial() {}

void ADS::RequestRewardBasedVideo() {}

void ADS::ShowInterstitial() {
    isReloadVideo = false;
    RequestInterstitial();
    if (isFirtAds) {
        isFirtAds = false;
        if (LOADSTARTGAME::instance) LOADSTARTGAME::instance->LoadGameDone();
    } else if (GameManager::instance) {
        GameManager::instance->ShowEndGame();
    }
}

void ADS::ShowRewardBasedVideo() {
    if (GameManager::instance) GameManager::instance->ShowOffConnect();
    isReloadReward = false;
    RequestRewardBasedVideo();
}

void ADS::reflect(engine::FieldVisitor& f) {
    f.field("isTest", isTest);
    f.field("isFirtAds", isFirtAds);
    f.field("isReloadVideo", isReloadVideo);
    f.field("isReloadReward", isReloadReward);
}

void ADS::reflectStatics(engine::FieldVisitor& f) {
    f.field("isEditer", isEditer);
    f.field("levelUnlocking", levelUnlocking);
    f.field("isBuyDiamond", isBuyDiamond);
}
