// Start-up: adverts, the authoring level's check, the scenes, the first scene.
#include "game/StartGame.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/GameScenes.h"
#include "game/ads/ADS.h"
#include "game/data/AssetPaths.h"
#include "game/data/GetData.h"

namespace {

// The boot loader reads the catalogues itself; this reads one only to check the position.
std::optional<std::string> checkAuthoringLevel(engine::Engine& engine, const LaunchOptions::Authoring& level) {
    std::vector<InfoLevel> levels;
    // When no catalogue file is found the list stays empty, so the test below refuses every index
    // and the message reports 0 levels.
    if (auto file = engine.resources().findFile(AssetPaths::catalogue(level.group), {AssetPaths::kJson})) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        GetData::getJsonDataLevel(text.str(), levels, *file, engine.log());
    }
    // Valid positions run from 0 to size - 1: with 5 levels, 4 passes and 5 is refused. The sign
    // is tested before the cast because a negative index would turn into a huge unsigned number.
    if (level.index >= 0 && static_cast<size_t>(level.index) < levels.size()) return std::nullopt;
    return "--author " + std::to_string(level.group) + ":" + std::to_string(level.index) + ": group " +
           std::to_string(level.group) + " has " + std::to_string(levels.size()) + " levels (positions from 0)";
}

}  // namespace

std::optional<std::string> startGame(engine::Engine& engine, const LaunchOptions& options) {
    // The provider is set before the first scene is loaded, because ADS::onStart takes its service
    // from engine.ads().
    engine.setAds(std::make_unique<engine::LocalAdProvider>(engine, options.ads));
    ADS::isEditer = options.adsOff;
    // Checked before any scene is registered, so a refused launch returns with no scene loaded.
    if (options.author)
        if (auto error = checkAuthoringLevel(engine, *options.author)) return error;
    registerGameScenes(engine, options);
    engine.loadScene(kFirstScene);
    return std::nullopt;
}
