// Mapping the X server's press stamps (milliseconds of its clock) onto the game's clock.
#include <gtest/gtest.h>

#include "engine/host/PressClock.h"

namespace {

struct Press {
    uint32_t serverMs;
    double polledAt;   // seconds of our clock
    double expected;   // what arrival() says
};

struct PressCase {
    const char* name;
    std::vector<Press> presses;
};

}  // namespace

TEST(PressClock, MapsServerStampsByTheSmallestDelaySeen) {
    // Our clock runs 1000 s ahead of the server's (none in the last case). A press stamped at
    // millisecond m lies on average half a millisecond past it; the offset learnt may creep up
    // by 100 parts a million of the time since it was last lowered.
    const PressCase cases[] = {
        {"the first press teaches the offset; a quicker poll lowers it",
         {{5000, 1005.004, 1005.004}, {6000, 1006.0002, 1006.0002}, {7000, 1007.009, 1007.0008009}}},
        {"a press found late, during a frame, is stamped when it came",
         {{5000, 1005.0001, 1005.0001}, {5500, 1005.512, 1005.5006512}}},
        {"never later than the poll that found it",
         {{5000, 1005.0001, 1005.0001}, {6000, 1006.0003, 1006.0003}}},
        {"a stamp far behind its poll is a broken clock: the poll's time",
         {{5000, 1005.0001, 1005.0001}, {6000, 1007.0, 1007.0}}},
        {"the 32-bit count turning over",
         {{0xfffffc18u, 4294966.2961, 4294966.2961}, {1000, 4294968.2962, 4294968.2962},
          {1500, 4294968.8, 4294968.7967504}}},
    };
    for (const PressCase& c : cases) {
        engine::PressClock clock;
        for (const Press& p : c.presses)
            EXPECT_NEAR(clock.arrival(p.serverMs, p.polledAt), p.expected, 1e-6) << c.name << " at " << p.serverMs;
    }
}

TEST(PressClock, FollowsAServerClockThatRunsSlow) {
    // The server loses 50 parts a million; every press is polled 0.2 ms after it came. The
    // offset may creep up by 100 parts a million, so the stamps keep within a millisecond.
    engine::PressClock clock;
    for (int i = 0; i < 600; ++i) {
        double truth = 100.0 + i;
        auto serverMs = static_cast<uint32_t>(truth * (1 - 50e-6) * 1000);
        EXPECT_NEAR(clock.arrival(serverMs, truth + 0.0002), truth, 0.001) << i;
    }
}
