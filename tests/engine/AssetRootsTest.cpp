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
