// Mapping the X server's press stamps onto the game's clock.
#include "engine/host/PressClock.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kDrift = 1e-4;   // seconds a second the clocks may drift apart
}

double PressClock::arrival(uint32_t serverMs, double polledAt) {
    if (offset_ && serverMs < lastServerMs_ && lastServerMs_ - serverMs > 0x80000000u) ++wraps_;
    lastServerMs_ = serverMs;
    double server = static_cast<double>(wraps_ << 32 | serverMs) / 1000.0;
    double sample = polledAt - server;
    // A slower server clock raises the true offset: it may creep up that fast at most.
    offset_ = offset_ ? std::min(sample, *offset_ + kDrift * std::max(0.0, polledAt - offsetAt_)) : sample;
    offsetAt_ = polledAt;
    // The smallest delay belongs to a press at the very start of its millisecond; the server
    // truncates, so a press lies on average half a millisecond past its stamp.
    double at = server + *offset_ + 0.0005;
    return at > polledAt || at < polledAt - kLongestDelay ? polledAt : at;
}

}  // namespace engine
