// What interstitials and the rewarded video have in common: handlers for their outcome, whether
// one is loaded, and showing it.
#pragma once

#include "engine/ads/AdEvent.h"

namespace engine {

class Advert {
public:
    virtual ~Advert() = default;

    /// Each adds a handler, called in the order added when the event happens.
    virtual void onLoaded(AdHandler handler) = 0;
    virtual void onFailedToLoad(AdHandler handler) = 0;
    /// The advert has left the screen (after its reward, if it granted one).
    virtual void onClosed(AdHandler handler) = 0;

    /// Loaded and not shown since.
    virtual bool isLoaded() const = 0;
    /// Shows it full screen if it is loaded; does nothing otherwise. Main thread only.
    virtual void show() = 0;
};

}  // namespace engine
