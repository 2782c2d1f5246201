// Authoring through the real binary: a track built by taps at chosen frames in `tapline sim
// --author`, saved, then played with `--play` by the same taps at the same frame offsets, and
// by the built-in player at 30, 60 and 144 frames a second.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Level {
    int id;
    float speed;
    std::string strLine;
    /// Frames from each tap to the next (one fewer than the taps), then to the end piece.
    std::vector<int> gaps;
};

// Levels that take every kind of piece: corners both ways, jumps, eight turns the same way,
// short and long straights, slow and fast.
const std::vector<Level> kLevels = {
    {1, 600, "0121", {30, 30, 30, 40}},
    {2, 900, "0312321132", {25, 18, 30, 22, 40, 15, 28, 33, 20, 30}},
    {3, 500, "011111111", {24, 24, 24, 24, 24, 24, 24, 24, 30}},
    {4, 750, "03333", {12, 12, 12, 12, 40}},
};


class MapsRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        assets = dir.path() + "/assets";
        fs::create_directories(assets + "/Levels");
        fs::copy(std::string(TAPLINE_DEFAULT_ASSETS) + "/Pieces", assets + "/Pieces", fs::copy_options::recursive);
        nlohmann::json catalogue;
        for (const Level& l : kLevels)
            catalogue["Level"].push_back(
                {{"id", l.id}, {"name", "Level " + std::to_string(l.id)}, {"singer", "Test"}, {"speed", l.speed},
                 {"type", 0}, {"line1", l.strLine}});
        std::ofstream(assets + "/Levels/1.json") << catalogue.dump();
    }

    TaplineResult sim(const std::string& options, const std::string& script) {
        return runTapline(dir.path(), "sim --assets " + assets + " " + options + " -", script);
    }

    // The taps of a level: the first, then one after each gap; the end piece after the last gap.
    static std::string taps(const Level& l, bool withEnd) {
        std::string s = "tap\n";
        for (size_t i = 0; i + 1 < l.gaps.size(); ++i) s += "wait " + std::to_string(l.gaps[i] - 1) + "\ntap\n";
        if (withEnd) s += "wait " + std::to_string(l.gaps.back() - 1) + "\nkey E\n";
        return s;
    }

    void author(const Level& l) {
        TaplineResult r = sim("--author 1:" + std::to_string(&l - kLevels.data()),
                    "until PlayCreateLine.isTapRunGame == false max 5\nwait 1\n" + taps(l, true) + "save\n");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(fs::exists(assets + "/Map/1/" + std::to_string(l.id) + ".json"));
    }

    TempDir dir{"tapline-maps-roundtrip"};
    std::string assets;
};

}  // namespace

TEST_F(MapsRoundTrip, TheSameTapsAtTheSameOffsetsArePerfectAndWinWithThreeStars) {
    for (const Level& l : kLevels) {
        author(l);
        TaplineResult r = sim("--play 1:" + std::to_string(l.id), taps(l, false) + "until GameManager.isWin == true max 2000\ndump\n");
        ASSERT_EQ(r.status, 0) << l.strLine << ": " << r.err;
        const auto& g = r.dump["GameManager"];
        int judged = static_cast<int>(l.strLine.size()) - 1;
        EXPECT_EQ(g["countPer"], judged) << l.strLine;
        EXPECT_EQ(g["countGre"], 0) << l.strLine;
        EXPECT_EQ(g["countGoo"], 0) << l.strLine;
        EXPECT_EQ(g["iStar"], 3) << l.strLine;
        EXPECT_EQ(g["isLose"], false) << l.strLine;
    }
}

TEST_F(MapsRoundTrip, AutoplayWinsEveryLevelAtAnyFrameRateAndIsPerfectAtSixty) {
    for (const Level& l : kLevels) author(l);
    for (int fps : {30, 60, 144})
        for (const Level& l : kLevels) {
            TaplineResult r = sim("--fps " + std::to_string(fps) + " --play 1:" + std::to_string(l.id),
                        "autoplay on\nuntil GameManager.isWin == true max 3000\ndump\n");
            ASSERT_EQ(r.status, 0) << l.strLine << " at " << fps << " fps: " << r.err;
            const auto& g = r.dump["GameManager"];
            EXPECT_EQ(g["iStar"], 3) << l.strLine << " at " << fps;
            if (fps == 60) {
                EXPECT_EQ(g["countPer"], static_cast<int>(l.strLine.size()) - 1) << l.strLine;
            }
        }
}

TEST_F(MapsRoundTrip, SavingARefusedTrackFailsTheScriptWithTheGamesMessage) {
    TaplineResult r = sim("--author 1:0", "wait 1\ntap\nwait 10\nsave\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("stdin:4:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no end piece"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(assets + "/Map/1/1.json"));
}

TEST_F(MapsRoundTrip, TheAuthorCommandSavesToItsOutFileAndLeavesTheLevelsMapAlone) {
    const Level& l = kLevels[0];
    const std::string out = dir.path() + "/elsewhere.json";
    TaplineResult r = runTapline(dir.path(), "author --assets " + assets + " 1:0 --out " + out + " -",
                                 "until PlayCreateLine.isTapRunGame == false max 5\nwait 1\n" + taps(l, true) + "key S\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(out));
    EXPECT_FALSE(fs::exists(assets + "/Map/1/1.json"));
}
