// When a press really happened. SDL stamps an event when it is polled, so a press that comes
// while a frame is being drawn (or while a vsync present blocks) would seem to come later than
// it did. The X server stamps each press as it arrives, in milliseconds of its own clock; this
// maps those stamps onto ours by the smallest delay seen between a server stamp and the poll
// that found it (presses found within a millisecond of arriving teach it the offset), allowing
// the two clocks to drift apart by up to 100 parts a million.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class PressClock {
public:
    /// The time on our clock (seconds) of a press the server stamped `serverMs` and a poll at
    /// `polledAt` found; never later than the poll, nor more than `kLongestDelay` before it.
    double arrival(uint32_t serverMs, double polledAt);

    /// A stamp further back than this from its poll is taken for a broken clock: the poll's time.
    static constexpr double kLongestDelay = 0.25;

private:
    std::optional<double> offset_;   // our seconds minus the server's, the smallest seen
    double offsetAt_ = 0;            // when it was last lowered
    uint32_t lastServerMs_ = 0;
    uint64_t wraps_ = 0;             // the 32-bit millisecond count turns over every 49.7 days
};

}  // namespace engine
