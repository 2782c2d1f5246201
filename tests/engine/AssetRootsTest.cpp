// The resource roots: a user overlay in the data directory comes before the shipped assets,
// and only when it exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/Engine.h"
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

struct Escape {
    const char* what;
    std::string path;   // the resource path asked for
};

// Paths never leave their root: a resource path that climbs out (from a map naming its pieces,
// say) and a file of the overlay that a symbolic link takes elsewhere are refused, said once
// naming the file, and the shipped file is used where there is one; a link that stays inside
// its root is followed.
TEST(AssetRoots, APathOrALinkLeadingOutOfItsRootIsRefusedAndNamed) {
    TempDir dir("asset-roots-escape");
    const fs::path assets = fs::path(dir.path()) / "assets", data = fs::path(dir.path()) / "data";
    const fs::path overlay = data / "overlay", music = fs::path(dir.path()) / "music";
    fs::create_directories(assets / "Songs/1");
    fs::create_directories(overlay / "Songs");
    fs::create_directories(overlay / "Map/1");
    fs::create_directories(music);
    std::ofstream(music / "3.wav") << "someone's music";
    std::ofstream(assets / "Songs/1/3.wav") << "the shipped song";
    std::ofstream(fs::path(dir.path()) / "secret.json") << "{}";
    fs::create_directory_symlink(music, overlay / "Songs/1");
    std::ofstream(overlay / "Map/1/real.json") << "{}";
    fs::create_symlink(overlay / "Map/1/real.json", overlay / "Map/1/4.json");
    fs::create_symlink(fs::path(dir.path()) / "secret.json", overlay / "Map/1/5.json");

    engine::Engine engine({assets.string(), data.string(), 1});
    auto& resources = engine.resources();
    const Escape escapes[] = {
        {"a path up and out", "../../secret"},
        {"a path that climbs out half-way", "Map/../../../secret"},
        {"an absolute path", (fs::path(dir.path()) / "secret").string()},
    };
    for (const Escape& e : escapes) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(resources.findFile(e.path, {".json"}), std::nullopt);
        EXPECT_NE(engine.log().lines().back().find("'" + e.path + "' is not a path inside the assets"), std::string::npos)
            << engine.log().lines().back();
    }
    EXPECT_EQ(resources.findFile("Songs/1/3", {".wav"}), (assets / "Songs/1/3.wav").string());
    EXPECT_NE(engine.log().lines().back().find((overlay / "Songs/1/3.wav").string() + " leads outside"), std::string::npos)
        << engine.log().lines().back();
    EXPECT_EQ(resources.findFile("Map/1/5", {".json"}), std::nullopt);
    EXPECT_EQ(resources.findFile("Map/1/4", {".json"}), (overlay / "Map/1/4.json").string());
    const size_t said = engine.log().lines().size();
    resources.findFile("Map/1/5", {".json"});
    EXPECT_EQ(engine.log().lines().size(), said) << "said once";
}
