// The ad controller: the game's one contact with the advertising service. It requests the
// interstitial and the rewarded video with one fixed request, shows them on demand, retries a
// failed load once, requests the next advert after each close, and turns their outcome into game
// actions (the end of start-up, the results, an unlock, a diamond reward).
//
// NOTE: the service's handlers may run on its own thread. They only set the four atomic flags
// and request the next advert; every change to the game is made on the main thread, by the
// per-frame update or the show operations. `adLock` serialises the use of the advert objects
// (requests from handlers against the main thread's is-loaded tests, shows and requests).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/Manager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdEvent.h"

namespace engine {
class AdService;
class Advert;
class InterstitialAd;
class RewardedVideoAd;
class SceneObject;
}  // namespace engine

class ADS : public engine::Manager<ADS> {
public:
    ENGINE_TYPE(ADS)

    // Identifiers of the release (O_) and test (X_) configurations and the test device, read from
    // the advertising settings file when the controller is created (AdSettings.h).
    std::string O_AppID;
    std::string O_VideoID;
    std::string O_RewardID;
    std::string X_AppID;
    std::string X_VideoID;
    std::string X_RewardID;
    std::string testDevice;
    /// Use the X_ identifiers instead of the O_ ones.
    bool isTest = false;
    /// True from construction until the first interstitial has been dealt with.
    bool isFirtAds = true;
    /// The current interstitial; replaced at every request.
    std::shared_ptr<engine::InterstitialAd> interstitial;
    /// The service's one rewarded video, taken when the controller starts.
    engine::RewardedVideoAd* rewardBasedVideo = nullptr;
    /// An interstitial has loaded, or its one automatic retry has been spent.
    std::atomic<bool> isReloadVideo = false;
    /// The same for the rewarded video.
    std::atomic<bool> isReloadReward = false;
    /// An interstitial has closed and the per-frame update has not acted on it yet.
    std::atomic<bool> isVided = false;
    /// The rewarded video has granted its reward and the per-frame update has not acted on it yet.
    std::atomic<bool> isRewarded = false;

    /// Development switch: start-up and results skip adverts.
    static inline bool isEditer = false;
    /// The song card whose level the pending rewarded video unlocks.
    static inline engine::SceneObject* levelUnlocking = nullptr;
    /// The pending rewarded video pays diamonds instead of unlocking a level.
    static inline bool isBuyDiamond = false;
    static void resetStatics();

    ADS();
    ~ADS() override;

    /// Reads the identifiers.
    void onCreate() override;
    /// Initialises the service and registers the rewarded video's handlers; requests nothing.
    void onStart() override;
    /// Acts on a granted reward, or else on a closed interstitial: one of the two a frame.
    void onUpdate() override;
    /// No handler reaches this controller after it is gone.
    void onDestroy() override;

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    /// Shows the interstitial if one is loaded (its close goes on); otherwise requests one and
    /// goes on at once: the first time it ends start-up, later it shows the results.
    void ShowInterstitial();
    /// Shows the rewarded video if one is loaded; otherwise opens the no-connection panel and
    /// requests one. Nothing is granted.
    void ShowRewardBasedVideo();

    // The service's handlers; none reads its arguments.
    void HandleInterstitialLoaded(engine::Advert& sender, const engine::AdEventArgs& args);
    void HandleInterstitialFailedToLoad(engine::Advert& sender, const engine::AdEventArgs& args);
    void HandleInterstitialClosed(engine::Advert& sender, const engine::AdEventArgs& args);
    void HandleRewardBasedVideoLoaded(engine::Advert& sender, const engine::AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(engine::Advert& sender, const engine::AdEventArgs& args);
    void HandleRewardBasedVideoClosed(engine::Advert& sender, const engine::AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(engine::Advert& sender, const engine::AdEventArgs& args);

    void reflect(engine::FieldVisitor& f) override;
    static void reflectStatics(engine::FieldVisitor& f);

private:
    struct Link;
    using Handler = void (ADS::*)(engine::Advert&, const engine::AdEventArgs&);
    /// A handler that calls `method` while this controller lives.
    engine::AdHandler handler(Handler method);
    engine::AdRequest CreateAdRequest();
    void unlockLevel();

    engine::AdService* service_ = nullptr;
    std::mutex adLock;
    std::shared_ptr<Link> link_;
};
