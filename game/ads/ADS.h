// The ad controller: the game's one contact with the advertising service. It requests the
// interstitial and the rewarded video, shows them on demand, and turns their outcome into game
// actions (the end of start-up, the results, an unlock, a diamond reward).
//
// NOTE: no advertising service is connected yet: no advert ever loads, so every show takes its
// "nothing loaded" path (start-up ends at ShowInterstitial, results show at once, a rewarded
// video opens the no-connection panel).
#pragma once

#include "engine/Manager.h"
#include "engine/TypeRegistry.h"

namespace engine {
class SceneObject;
}

class ADS : public engine::Manager<ADS> {
public:
    ENGINE_TYPE(ADS)

    /// Use the test identifiers instead of the release ones.
    bool isTest = false;
    /// True from construction until the first interstitial has been dealt with.
    bool isFirtAds = true;
    /// An interstitial has loaded, or its one automatic retry has been spent.
    bool isReloadVideo = false;
    /// The same for the rewarded video.
    bool isReloadReward = false;

    /// Development switch: start-up and results skip adverts.
    static inline bool isEditer = false;
    /// The song card whose level the pending rewarded video unlocks.
    static inline engine::SceneObject* levelUnlocking = nullptr;
    /// The pending rewarded video pays diamonds instead of unlocking a level.
    static inline bool isBuyDiamond = false;

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    /// Shows the interstitial if one is loaded; otherwise requests one and goes on at once: the
    /// first time it ends start-up, later it shows the results.
    void ShowInterstitial();
    /// Shows the rewarded video if one is loaded; otherwise opens the no-connection panel and
    /// requests one. Nothing is granted.
    void ShowRewardBasedVideo();

    void reflect(engine::FieldVisitor& f) override;
    static void reflectStatics(engine::FieldVisitor& f);
};
