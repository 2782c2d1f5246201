// What an advert reports to the handlers registered on it, and how handlers look.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Advert;

enum class AdKind { Interstitial, Rewarded };

enum class AdEvent { Loaded, FailedToLoad, Rewarded, Closed };

/// The service's event arguments: the failure's message, or the reward's type and amount.
struct AdEventArgs {
    std::string message;
    std::string rewardType;
    double rewardAmount = 0;
};

/// A handler gets the advert that reports and the event's arguments. It may run on the service's
/// own thread (see the provider's header).
using AdHandler = std::function<void(Advert& sender, const AdEventArgs& args)>;

}  // namespace engine
