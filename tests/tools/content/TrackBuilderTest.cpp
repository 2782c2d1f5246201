// The track builder on a level of its own: a line string that winds back over itself is refused
// with the pieces named and nothing saved; taps that do not match the line string are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/content/TrackBuilder.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

struct OneLevelAssets {
    /// The game's assets but for one level of group 1, with this line string and a shipped song.
    explicit OneLevelAssets(const std::string& line) : dir("tapline-trackbuilder"), data("tapline-trackbuilder-data") {
        root = dir.path();
        for (const auto& e : fs::directory_iterator(TAPLINE_DEFAULT_ASSETS)) {
            std::string name = e.path().filename().string();
            if (name != "Levels" && name != "Songs" && name != "Map")
                fs::copy(e.path(), root / name, fs::copy_options::recursive);
        }
        fs::create_directories(root / "Levels");
        fs::create_directories(root / "Songs" / "1");
        fs::copy_file(fs::path(TAPLINE_DEFAULT_ASSETS) / "Songs" / "1" / "1.mid", root / "Songs" / "1" / "1.mid");
        nlohmann::json level = {{"id", 1}, {"name", "Test"}, {"singer", "Test"}, {"speed", 500}, {"type", 0}, {"line1", line}};
        std::ofstream(root / "Levels" / "1.json") << nlohmann::json{{"Level", {level}}}.dump();
    }
    TrackOrder order(std::vector<int> frames) const {
        return {root.string(), data.path(), 1, 1, std::move(frames), (root / "Map" / "1" / "1.json").string()};
    }
    TempDir dir, data;
    fs::path root;
};

}  // namespace

TEST(TrackBuilder, RefusesATrackThatWindsBackOverItselfAndSavesNothing) {
    // Eight left turns 250 units apart close an octagon: the last run comes back over the first.
    OneLevelAssets assets("011111111");
    auto failure = TrackBuilder::build(assets.order({30, 60, 90, 120, 150, 180, 210, 240, 300}));
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("the built track comes too close to itself: pieces"), std::string::npos) << *failure;
    EXPECT_FALSE(fs::exists(assets.root / "Map" / "1" / "1.json"));
}

TEST(TrackBuilder, BuildsAndSavesAClearTrackWithANodeAtEveryTap) {
    OneLevelAssets assets("0121");
    ASSERT_EQ(TrackBuilder::build(assets.order({60, 120, 180, 240})), std::nullopt);
    nlohmann::json map = nlohmann::json::parse(std::ifstream(assets.root / "Map" / "1" / "1.json"));
    const auto& containers = map["object"]["children"];
    ASSERT_EQ(containers.size(), 3u);
    EXPECT_EQ(containers[1]["name"], "CREATEDOTTAP");
    EXPECT_EQ(containers[1]["children"].size(), 3u) << "a node for each tap after the start";
    EXPECT_FALSE(fs::exists(assets.root / "Map" / "1" / "1.json.bak")) << "a first save replaces nothing";
}

TEST(TrackBuilder, RefusesTapsThatDoNotMatchTheLineString) {
    OneLevelAssets assets("0121");
    auto failure = TrackBuilder::build(assets.order({60, 120, 180}));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "the line string has 4 codes for the start and 2 taps");
}

TEST(TrackBuilder, TapFramesAreTheBeatsAtSixtyAFrameFromTheSongsStart) {
    const std::vector<double> beats{0, 0.612245, 1.22449, 1.836735, 2.44898};
    EXPECT_EQ(TrackBuilder::framesFor(beats, {1, 2, 3}, 4), (std::vector<int>{37, 73, 110, 147}));
}
