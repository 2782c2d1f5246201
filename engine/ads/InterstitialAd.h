// A full-screen advert shown between screens; one object per unit id, loaded once and shown
// once, then destroyed and replaced by a new one.
#pragma once

#include "engine/ads/AdRequest.h"
#include "engine/ads/Advert.h"

namespace engine {

class InterstitialAd : public virtual Advert {
public:
    virtual void load(const AdRequest& request) = 0;
    /// Releases it: no handler of it starts after this returns (one already running on the
    /// service's thread finishes). Safe to call from inside one of its own handlers.
    virtual void destroy() = 0;
};

}  // namespace engine
