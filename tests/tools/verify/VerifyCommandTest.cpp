// `tapline verify` through the real binary on a small asset root made from two shipped levels:
// the table and a clean exit when both win with three stars on the beat; a failing exit naming
// the level when a track cannot be won or its taps are off the beat; bad options refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/tools/TaplineBinary.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// Shipped levels 1 and 2 of group 1 alone in an asset root of their own.
struct TwoLevelAssets {
    // Copies every top-level asset entry except Levels, Songs and Map, then rebuilds those three
    // with two levels in them. The tests rewrite or delete files in this copy, so the shipped
    // assets stay as they are.
    TwoLevelAssets() : dir("tapline-verifytest") {
        const fs::path shipped(TAPLINE_DEFAULT_ASSETS);
        root = dir.path();
        for (const auto& e : fs::directory_iterator(shipped)) {
            std::string name = e.path().filename().string();
            if (name != "Levels" && name != "Songs" && name != "Map")
                fs::copy(e.path(), root / name, fs::copy_options::recursive);
        }
        json catalogue = json::parse(readFileText(shipped / "Levels" / "1.json"));
        // A reference into the catalogue, not a copy: erasing entries here shortens the document
        // dumped below. Entries go from the back, so the first two keep their order and their
        // other fields.
        json& levels = catalogue["Level"];
        while (levels.size() > 2) levels.erase(levels.size() - 1);
        // An output stream does not create missing directories, and its failure would go unnoticed
        // here, so each directory is made before anything is written or copied into it.
        fs::create_directories(root / "Levels");
        std::ofstream(root / "Levels" / "1.json") << catalogue.dump();
        fs::create_directories(root / "Songs" / "1");
        fs::create_directories(root / "Map" / "1");
        // Both files of each song are needed: the off-beat test edits the beats file and leaves
        // the MIDI file alone.
        for (const char* file : {"1.mid", "1.beats.json", "2.mid", "2.beats.json"})
            fs::copy_file(shipped / "Songs" / "1" / file, root / "Songs" / "1" / file);
        for (const char* file : {"1.json", "2.json"}) fs::copy_file(shipped / "Map" / "1" / file, root / "Map" / "1" / file);
    }

    TaplineResult verify(const std::string& options) const {
        return runTapline(root, "verify --assets " + root.string() + " " + options);
    }

    // Parses without the no-exceptions flag, so a missing or malformed file throws and fails the
    // test instead of giving a discarded value.
    json read(const fs::path& rel) const { return json::parse(readFileText(root / rel)); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // document is complete on disk before the next verify run reads it.
    void write(const fs::path& rel, const json& doc) const { std::ofstream(root / rel) << doc.dump(); }

    TempDir dir;
    fs::path root;
};

}  // namespace

TEST(VerifyCommand, PrintsARowPerLevelAndFrameRateAndPassesWhenAllWinWithThreeStars) {
    TwoLevelAssets assets;
    TaplineResult r = assets.verify("--fps 60 --fps 144");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::istringstream table(r.out);
    std::string header;
    std::getline(table, header);
    EXPECT_NE(header.find("group level  fps notes result stars perfect"), std::string::npos) << header;
    // The prefixes follow the table's right-aligned columns: five characters for the group, six
    // for the level, five for the frame rate. Level 2 at 144 is thus looked up as "    1     2
    // 144".
    for (const char* level : {"    1     1", "    1     2"})
        for (const char* fps : {"   60", "  144"}) {
            std::string row = std::string(level) + fps;
            size_t at = r.out.find(row);
            ASSERT_NE(at, std::string::npos) << row << " in\n" << r.out;
            // The search is cut at the row's own line end, so a win printed for another level or
            // rate cannot satisfy this one.
            EXPECT_NE(r.out.substr(at, r.out.find('\n', at) - at).find(" won        3    100%"), std::string::npos)
                << r.out;
        }
    // Two levels at two frame rates make the 4 runs.
    EXPECT_NE(r.out.find("all 4 runs won with three stars"), std::string::npos) << r.out;
}

TEST(VerifyCommand, FailsNamingALevelWhoseTrackEndsWithoutItsEndPiece) {
    TwoLevelAssets assets;
    json map = assets.read("Map/1/2.json");
    // The end piece is placed before the segment that leads to it.
    json& pieces = map["object"]["children"][0]["children"];
    // The end piece is expected second from last, with one segment after it. This check stops the
    // test if the map is laid out otherwise, since the erase would then remove some other piece.
    ASSERT_EQ(pieces[pieces.size() - 2]["tag"], "lineend");
    pieces.erase(pieces.size() - 2);
    assets.write("Map/1/2.json", map);
    TaplineResult r = assets.verify("--fps 60");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("    1     2   60"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("died"), std::string::npos) << r.out;
    // Level 1 is untouched and still wins, so at a single frame rate one run of the two fails.
    EXPECT_NE(r.out.find("1 of 2 runs not won with three stars"), std::string::npos) << r.out;
}

TEST(VerifyCommand, FailsWhenTheTapsAreTwoFramesOffTheSongsBeats) {
    TwoLevelAssets assets;
    json beats = assets.read("Songs/1/1.beats.json");
    // Two frames at 60 a second are about 33.3 ms. Moving every beat by the same amount keeps
    // their spacing and leaves the map and the tap indices alone, so only the distance from tap to
    // beat changes.
    for (json& b : beats["beats"]) b = b.get<double>() + 2.0 / 60;
    assets.write("Songs/1/1.beats.json", beats);
    TaplineResult r = assets.verify("--fps 60");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // The detail for each tap node goes to standard error, while the summary stays with the table
    // on standard output.
    EXPECT_NE(r.err.find("level 1/1: tap node"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" ms from the nearest beat"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("some taps are off the beat"), std::string::npos) << r.out;
}

TEST(VerifyCommand, RefusesAFrameRateOutOfRangeAndAnAssetRootWithoutLevels) {
    TwoLevelAssets assets;
    EXPECT_EQ(assets.verify("--fps 0").status, 2);
    // The root itself still exists, so this is a failed run with status 1, unlike the bad option
    // above, which gives 2.
    fs::remove_all(assets.root / "Levels");
    TaplineResult r = assets.verify("--fps 60");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("has no levels in Levels/1.json to Levels/5.json"), std::string::npos) << r.err;
}
