// What authoring mode shows and sounds of the beats, through the real binary: the builder's head
// and segment in progress between taps, the ticks of the coming grid points along its path, and
// the metronome's clicks on the beats, shifted with the audio offset as the song is.
#include <cmath>
#include <filesystem>

#include "AuthoringSimFixture.h"

namespace {

double distance(const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>());
}

// The grid points of the fixture's song after t, at `division` steps a beat.
std::vector<double> gridAfter(double t, int division, size_t count, double beat) {
    std::vector<double> out;
    for (int k = 1; out.size() < count; ++k)
        if (double at = k * beat / division; at > t) out.push_back(at);
    return out;
}

}  // namespace

TEST_F(AuthoringSim, TheHeadTheSegmentInProgressAndTheComingBeatsFollowTheBuilder) {
    struct Case {
        const char* name;
        int nPresses;        ///< key N presses: 0 off (ticks on whole beats), 2 half beats
        int division;
        /// Taps at these frames after the first; the dump comes `after` frames past the last.
        std::vector<int> taps;
        int after;
        float heading;
    };
    const Case cases[] = {
        {"snapping off, on the straight after the start", 0, 1, {0}, 40, 0},
        {"half beats, after a turn to the left", 2, 2, {0, 36}, 20, 45},
        {"whole beats, after a turn to each side", 1, 1, {0, 36, 71}, 10, 0},
    };
    const std::string dumpAll = "dump PlayCreateLine BuilderHead BuilderSegment" + [] {
        std::string s;
        for (size_t i = 0; i < 16; ++i) s += " BeatTicks/BeatTick#" + std::to_string(i);
        return s;
    }() + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string keys;
        for (int i = 0; i < c.nPresses; ++i) keys += "key N\n";
        TaplineResult r = sim("--author 1:0", opening(keys) + tapsAt(c.taps) + "wait " + std::to_string(c.after) + "\n" + dumpAll);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json& o = r.dump["objects"];
        const nlohmann::json& builder = r.dump["PlayCreateLine"];
        // The builder has moved since the first tap's frame, that one included.
        const double now = (c.taps.back() + c.after + 1) / 60.0;

        EXPECT_TRUE(o["BuilderHead"]["active"].get<bool>());
        EXPECT_NEAR(distance(o["BuilderHead"]["position"], o["PlayCreateLine"]["position"]), 0, 1e-3);
        EXPECT_TRUE(o["BuilderSegment"]["active"].get<bool>());
        EXPECT_NEAR(distance(o["BuilderSegment"]["position"], builder["startPos"]), 0, 1e-3);
        const double length = distance(builder["startPos"], o["PlayCreateLine"]["position"]);
        EXPECT_NEAR(o["BuilderSegment"]["size"][1].get<double>(), length, 1e-2);
        EXPECT_NEAR(o["BuilderSegment"]["rotation"].get<double>(), c.heading, 1e-3);

        const size_t count = 4 * static_cast<size_t>(c.division);
        ASSERT_EQ(r.dump["BeatGuide"]["countTicks"], count);
        std::vector<double> grid = gridAfter(now, c.division, count, kBeat);
        EXPECT_NEAR(r.dump["BeatGuide"]["timeNextTick"].get<double>(), grid[0], 1e-5);
        for (size_t i = 0; i < 16; ++i) {
            const nlohmann::json& tick = o["BeatTicks/BeatTick#" + std::to_string(i)];
            SCOPED_TRACE("tick " + std::to_string(i));
            ASSERT_EQ(tick["active"].get<bool>(), i < count);
            if (i >= count) continue;
            // Where the builder will be at that grid point, straight on at the level's speed.
            EXPECT_NEAR(distance(tick["position"], o["PlayCreateLine"]["position"]), kSpeed * (grid[i] - now), 0.05);
            EXPECT_NEAR(tick["rotation"].get<double>(), c.heading, 1e-3);
            bool onBeat = std::fabs(std::remainder(grid[i], kBeat)) < 1e-9;
            EXPECT_EQ(tick["size"][0].get<double>(), onBeat ? 110 : 56);
        }
    }
}

TEST_F(AuthoringSim, BeforeTheFirstTapTheHeadWaitsAtTheStartAndTheTicksShowTheFirstBeats) {
    TaplineResult r = sim("--author 1:0", opening() + "dump BuilderHead BuilderSegment BeatTicks/BeatTick#0 BeatTicks/BeatTick#3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json& o = r.dump["objects"];
    EXPECT_TRUE(o["BuilderHead"]["active"].get<bool>());
    EXPECT_NEAR(distance(o["BuilderHead"]["position"], nlohmann::json::array({0, 0})), 0, 1e-6);
    EXPECT_FALSE(o["BuilderSegment"]["active"].get<bool>());
    EXPECT_NEAR(o["BeatTicks/BeatTick#0"]["position"][1].get<double>(), kSpeed * kBeat, 1e-2);
    EXPECT_NEAR(o["BeatTicks/BeatTick#3"]["position"][1].get<double>(), kSpeed * 4 * kBeat, 1e-2);
}

TEST_F(AuthoringSim, TheMetronomeClicksOnTheBeatsAsTheSongIsHeardUntilItIsTurnedOff) {
    std::filesystem::copy(std::string(TAPLINE_DEFAULT_ASSETS) + "/Sounds", assets + "/Sounds",
                          std::filesystem::copy_options::recursive);
    struct Case {
        int offsetMs;
        /// The frame after the first tap's (0) in which the click on the second beat starts,
        /// and the clicks over the first two seconds (a beat before the offset goes unheard).
        int secondBeatFrame;
        int clicks;
    };
    const Case cases[] = {{0, 35, 4}, {100, 29, 3}, {-100, 41, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("audio offset " + std::to_string(c.offsetMs));
        std::string script = opening() + "expect Metronome.isMetronomeOn == false\nexpect objects.txtMetronome.text == \"M: metronome: off\"\n"
                             "key M\nexpect objects.txtMetronome.text == \"M: metronome: on\"\ndump\ntap\n" +
                             "wait " + std::to_string(c.secondBeatFrame - 1) + "\nexpect Metronome.timeLastClick < 0.5\n" +
                             "wait 1\nexpect Metronome.timeLastClick > 0.5\n" +
                             "wait " + std::to_string(119 - c.secondBeatFrame) + "\nexpect Metronome.countClicks == " +
                             std::to_string(c.clicks) + "\nkey M\nwait 60\nexpect objects.txtMetronome.text == \"M: metronome: off\"\ndump\n";
        TaplineResult r = sim("--author 1:0 --audio-offset " + std::to_string(c.offsetMs), script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["Metronome"]["isMetronomeOn"], false);
        EXPECT_EQ(r.dump["Metronome"]["countClicks"], c.clicks);
        EXPECT_EQ(r.dump["SFXManager"]["played"], nlohmann::json(std::vector<std::string>(c.clicks, "ClipMetronome")));
    }
}
