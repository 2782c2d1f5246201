// The resource roots: a user overlay in the data directory comes before the shipped assets,
// and only when it exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "tools/sim/TempDir.h"

namespace fs = std::filesystem;

TEST(AssetRoots, TheOverlayIsSearchedFirstOnlyWhenTheDataDirectoryHoldsOne) {
    TempDir dir("asset-roots");
    const std::string assets = dir.path() + "/assets", data = dir.path() + "/data";
    const std::string overlay = (fs::path(data) / "overlay").string();
    fs::create_directories(assets + "/Levels");
    fs::create_directories(data);
    EXPECT_EQ(engine::Engine::assetRoots({assets, "", 1}), std::vector<std::string>{assets});
    EXPECT_EQ(engine::Engine::assetRoots({assets, data, 1}), std::vector<std::string>{assets});
    fs::create_directories(overlay + "/Levels");
    EXPECT_EQ(engine::Engine::assetRoots({assets, data, 1}), (std::vector<std::string>{overlay, assets}));

    // The engine finds the overlay's file over the shipped one, and the shipped one where the
    // overlay has none.
    std::ofstream(assets + "/Levels/1.json") << "{}";
    std::ofstream(assets + "/Levels/2.json") << "{}";
    std::ofstream(overlay + "/Levels/1.json") << "{}";
    engine::Engine engine({assets, data, 1});
    EXPECT_EQ(engine.resources().findFile("Levels/1", {".json"}), overlay + "/Levels/1.json");
    EXPECT_EQ(engine.resources().findFile("Levels/2", {".json"}), assets + "/Levels/2.json");
}

// The game makes the overlay whole before it reads it: a change that a crash cut short is undone
// (here the new song moved in, the old map not yet replaced), and an overlay whose journal names
// files outside it is not read at all, the log naming the journal.
TEST(AssetRoots, TheOverlayIsMadeWholeBeforeItIsReadOrLeftOutWhenItsJournalCannotBeTrusted) {
    TempDir dir("asset-roots-journal");
    const std::string assets = dir.path() + "/assets", data = dir.path() + "/data";
    const fs::path overlay = fs::path(data) / "overlay";
    fs::create_directories(assets);
    fs::create_directories(overlay / "Songs/1");
    fs::create_directories(overlay / "Map/1");
    std::ofstream(overlay / "Songs/1/3.wav") << "new song";
    std::ofstream(overlay / "Map/1/3.json") << "old map";
    std::ofstream(overlay / ".commit-journal") << "new Songs/1/3.wav\nreplaced Map/1/3.json\n";
    {
        engine::Engine engine({assets, data, 1});
        EXPECT_EQ(engine.resources().roots(), (std::vector<std::string>{overlay.string(), assets}));
        EXPECT_FALSE(fs::exists(overlay / "Songs/1/3.wav"));
        EXPECT_TRUE(fs::exists(overlay / "Map/1/3.json"));
        EXPECT_FALSE(fs::exists(overlay / ".commit-journal"));
    }
    std::ofstream(fs::path(dir.path()) / "thesis.odt") << "my thesis";
    std::ofstream(overlay / ".commit-journal") << "new ../../thesis.odt\n";
    engine::Engine engine({assets, data, 1});
    EXPECT_EQ(engine.resources().roots(), std::vector<std::string>{assets});
    EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "thesis.odt"));
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_NE(engine.log().lines().back().find("the overlay is not read: " + (overlay / ".commit-journal").string()),
              std::string::npos)
        << engine.log().lines().back();
}
