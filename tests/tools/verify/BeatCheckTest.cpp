// The beat check: node times along the saved path, the nearest beat, a node two frames off the
// beat found, and every shipped track on its song's beats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/sim/TempDir.h"
#include "tools/verify/BeatCheck.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Tests the beat check on small maps built in memory, then on the shipped assets. objectAt() and
// mapThrough() build the saved-object tree, with the line's pieces and the tap nodes in two
// containers under one root. nodeTimes() and offBeat() are tested directly on values; check()
// reads its map and beats from files, so those tests write them to a temporary folder first.
json objectAt(const std::string& name, double x, double y) { return {{"name", name}, {"position", {x, y, 0}}}; }

/// A map whose line starts at (0, 100) and passes its nodes at these points.
json mapThrough(const std::vector<std::pair<double, double>>& nodes) {
    json line = objectAt("CREATELINE", 0, 100);
    line["children"] = {objectAt("0", 0, 0), objectAt("1", 0, 300)};
    json dots = objectAt("CREATEDOTTAP", 0, 0);
    // Keeps the children an empty list rather than null when there are no nodes.
    dots["children"] = json::array();
    for (size_t i = 0; i < nodes.size(); ++i)
        dots["children"].push_back(objectAt(std::to_string(i + 1), nodes[i].first, nodes[i].second));
    json root = objectAt("CREATEMAP", 0, 0);
    root["children"] = {line, dots};
    return {{"format", "tapline-object"}, {"version", 1}, {"object", root}};
}

// The temporary stream closes at the end of the statement, so the file is complete before check()
// opens it.
void writeJson(const fs::path& file, const json& doc) { std::ofstream(file) << doc.dump(); }

}  // namespace

// Times add up leg by leg: 300 / 600 = 0.5, then 424.26 / 600 = 0.707 more gives 1.207, then 600 /
// 600 gives 2.207.
TEST(BeatCheck, NodeTimesFollowThePathFromTheStartPiece) {
    // At 600 a second: 300 straight up, then 300 * sqrt(2) up and left, then 600 left.
    std::string error;
    auto times = BeatCheck::nodeTimes(mapThrough({{0, 400}, {-300, 700}, {-900, 700}}), 600, error);
    ASSERT_TRUE(times) << error;
    ASSERT_EQ(times->size(), 3u);
    EXPECT_NEAR((*times)[0], 0.5, 1e-9);
    EXPECT_NEAR((*times)[1], 0.5 + 300 * std::sqrt(2.0) / 600, 1e-9);
    EXPECT_NEAR((*times)[2], 0.5 + 300 * std::sqrt(2.0) / 600 + 1, 1e-9);
}

TEST(BeatCheck, OffBeatIsTheDistanceToTheNearestBeat) {
    const std::vector<double> beats{0, 0.5, 1.0, 1.5};
    struct Case {
        double t, off;
    };
    for (Case c : {Case{0, 0}, Case{0.2, 0.2}, Case{0.3, 0.2}, Case{1.49, 0.01}, Case{2.0, 0.5}, Case{-0.1, 0.1}})
        EXPECT_NEAR(BeatCheck::offBeat(c.t, beats), c.off, 1e-12) << c.t;
}

TEST(BeatCheck, FindsTheNodeThatIsTwoFramesOffTheBeat) {
    TempDir dir("tapline-beatcheck");
    const fs::path root(dir.path());
    writeJson(root / "beats.json", {{"beats", {0.0, 0.5, 1.0, 1.5, 2.0}}});
    // At 600 a second a frame at 60 is 10 units: the second node is 20 units late.
    writeJson(root / "map.json", mapThrough({{0, 400}, {0, 720}, {0, 1000}}));
    std::string error;
    auto report = BeatCheck::check((root / "map.json").string(), (root / "beats.json").string(), 600, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->nodes, 3);
    EXPECT_EQ(report->worstNode, 1);
    EXPECT_NEAR(report->worstSeconds, 2.0 / 60, 1e-9);
    EXPECT_GT(report->worstSeconds, BeatCheck::kTolerance);
}

TEST(BeatCheck, MissingAndMalformedFilesAreNamed) {
    TempDir dir("tapline-beatcheck");
    const fs::path root(dir.path());
    writeJson(root / "beats.json", {{"beats", {0.0, 0.5}}});
    writeJson(root / "nobeats.json", {{"bpm", 120}});
    std::ofstream(root / "broken.json") << "{\"object\": ";
    writeJson(root / "nostart.json", json{{"object", objectAt("CREATEMAP", 0, 0)}});
    struct Case {
        std::string map, beats, message;
    };
    // The last two cases share a map without a start piece: with good beats the map is blamed,
    // with bad beats the beats file is, so the beats fault takes precedence.
    const Case cases[] = {
        {"absent.json", "beats.json", "absent.json: cannot be read"},
        {"broken.json", "beats.json", "broken.json: not JSON"},
        {"nostart.json", "beats.json", "nostart.json: the map has no start piece or no node container"},
        {"nostart.json", "nobeats.json", "nobeats.json: no increasing \"beats\" list"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BeatCheck::check((root / c.map).string(), (root / c.beats).string(), 600, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(BeatCheck, EveryShippedTrackTapsOnItsSongsBeats) {
    const fs::path assets(TAPLINE_DEFAULT_ASSETS);
    int levels = 0;
    for (int group = 1; group <= 5; ++group) {
        json catalogue = json::parse(std::ifstream(assets / "Levels" / (std::to_string(group) + ".json")));
        for (const json& level : catalogue["Level"]) {
            // Group and id together, such as "1/2", name both the map and the beats file.
            std::string name = std::to_string(group) + "/" + std::to_string(level["id"].get<int>());
            std::string error;
            auto report = BeatCheck::check((assets / "Map" / (name + ".json")).string(),
                                           (assets / "Songs" / (name + ".beats.json")).string(),
                                           level["speed"].get<double>(), error);
            ASSERT_TRUE(report) << name << ": " << error;
            EXPECT_GT(report->nodes, 0) << name;
            EXPECT_LE(report->worstSeconds, BeatCheck::kTolerance) << name << ": node " << report->worstNode;
            ++levels;
        }
    }
    // Guards against catalogues that came up short, which would let the loop pass with few or no
    // checks.
    EXPECT_EQ(levels, 100);
}
