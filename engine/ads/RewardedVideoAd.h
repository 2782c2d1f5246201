// The service's one rewarded video: loaded again after every show, it grants a reward when it
// has been watched to its end.
#pragma once

#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/Advert.h"

namespace engine {

class RewardedVideoAd : public virtual Advert {
public:
    /// The video has been watched to its end; its close follows.
    virtual void onRewarded(AdHandler handler) = 0;
    virtual void load(const AdRequest& request, const std::string& unitId) = 0;
};

}  // namespace engine
