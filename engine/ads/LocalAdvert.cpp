// The local advert's operations, each handed to its provider.
#include "engine/ads/LocalAdvert.h"

#include "engine/ads/LocalAdProvider.h"

namespace engine {

// Hands each call to the provider together with the advert itself, so interstitials and the
// rewarded video share one set of provider operations; the four handler setters meet in addHandler
// and differ only in the event they pass.
void LocalAdvert::onLoaded(AdHandler handler) { provider_->addHandler(*this, AdEvent::Loaded, std::move(handler)); }

void LocalAdvert::onFailedToLoad(AdHandler handler) {
    provider_->addHandler(*this, AdEvent::FailedToLoad, std::move(handler));
}

void LocalAdvert::onClosed(AdHandler handler) { provider_->addHandler(*this, AdEvent::Closed, std::move(handler)); }

void LocalAdvert::onRewarded(AdHandler handler) { provider_->addHandler(*this, AdEvent::Rewarded, std::move(handler)); }

bool LocalAdvert::isLoaded() const { return provider_->isLoaded(*this); }

void LocalAdvert::show() { provider_->show(*this); }

void LocalAdvert::load(const AdRequest& request) { provider_->load(*this, request, nullptr); }

// The pointer refers to the caller's string, so it is good only for the length of this call.
void LocalAdvert::load(const AdRequest& request, const std::string& unitId) { provider_->load(*this, request, &unitId); }

void LocalAdvert::destroy() { provider_->destroy(*this); }

}  // namespace engine
