// One advert of the local provider: an interstitial, or the rewarded video. Its state and
// handlers belong to the provider, which changes them under its lock; this class only forwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedVideoAd.h"

namespace engine {

class LocalAdProvider;

class LocalAdvert final : public InterstitialAd,
                          public RewardedVideoAd,
                          public std::enable_shared_from_this<LocalAdvert> {
public:
    enum class State { Empty, Loading, Loaded, Showing, Destroyed };

    LocalAdvert(LocalAdProvider& provider, AdKind kind, std::string unitId)
        : provider_(&provider), kind_(kind), unitId_(std::move(unitId)) {}
    AdKind kind() const { return kind_; }

    void onLoaded(AdHandler handler) override;
    void onFailedToLoad(AdHandler handler) override;
    void onClosed(AdHandler handler) override;
    void onRewarded(AdHandler handler) override;
    bool isLoaded() const override;
    void show() override;
    /// An interstitial's load, for the unit id it was created for.
    void load(const AdRequest& request) override;
    /// The rewarded video's load.
    void load(const AdRequest& request, const std::string& unitId) override;
    void destroy() override;

private:
    friend class LocalAdProvider;
    LocalAdProvider* provider_;
    AdKind kind_;
    // Under the provider's lock:
    std::string unitId_;
    State state_ = State::Empty;
    uint64_t loadSerial_ = 0;   // only the outcome of the latest load reports
    std::vector<AdHandler> handlers_[4];   // by AdEvent
};

}  // namespace engine
