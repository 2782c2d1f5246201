// The advertising service as the game sees it: initialised once with the application id, it
// gives the one rewarded-video object and creates interstitials. Every handler of its adverts
// may run outside the main thread, as real services deliver them; what a handler does to shared
// state must be safe for that. The engine owns one service (Engine::ads()).
#pragma once

#include <memory>
#include <string>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedVideoAd.h"

namespace engine {

class AdService {
public:
    virtual ~AdService() = default;

    /// Asks the service to pause the app while an advert is on screen (only phones of one
    /// maker honour it); set before initialise.
    virtual void setPauseWhileAdvert(bool on) = 0;
    virtual void initialise(const std::string& appId) = 0;
    /// The one rewarded-video object; it lives as long as the service.
    virtual RewardedVideoAd& rewardedVideo() = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;

    /// The engine's, not the game's: called on the main thread at the start of every frame, so
    /// that a provider may deliver its handlers between frames.
    virtual void frameBoundary() {}
};

}  // namespace engine
