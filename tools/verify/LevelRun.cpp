// Start-up to Ready, autoplay until a win or a death, and the run's counters handed back from
// the child process as JSON.
#include "tools/verify/LevelRun.h"

#include <nlohmann/json.hpp>

#include "game/data/GameManager.h"
#include "tools/FreshLaunch.h"
#include "tools/GameLaunch.h"

namespace {

/// Replies with the run's result (or its error) as soon as the run has ended.
void playHere(const std::string& assetRoot, const std::string& dataDir, int group, int id, int fps,
              const FreshLaunch::Reply& reply) {
    SimOptions options;
    options.assets = assetRoot;
    options.dataDir = dataDir;
    options.fps = fps;
    options.ads = "off";
    options.play = LevelRef{group, id};
    GameLaunch launch(options);
    if (auto error = launch.start()) return reply(nlohmann::json{{"error", *error}}.dump());
    SimContext& ctx = launch.ctx();
    ctx.setAutoplay(true);
    int frames = 0;
    for (; frames < LevelRun::kMaxSeconds * fps && !GameManager::isWin && !GameManager::isLose; ++frames) ctx.step();
    if (!GameManager::isWin && !GameManager::isLose)
        return reply(nlohmann::json{{"error", "the run neither won nor died in " + std::to_string(LevelRun::kMaxSeconds) +
                                                  " seconds"}}.dump());
    const int notes = GameManager::countNote;
    // The results' own count: a map without nodes is 0 percent.
    const int percent =
        notes > 0 ? static_cast<int>(static_cast<float>(GameManager::countPer) / static_cast<float>(notes) * 100) : 0;
    reply(nlohmann::json{{"won", GameManager::isWin}, {"notes", notes}, {"stars", GameManager::iStar},
                         {"percent", percent}, {"frames", frames}}.dump());
}

}  // namespace

RunOutcome LevelRun::play(const std::string& assetRoot, const std::string& dataDir, int group, int id, int fps) {
    RunOutcome out;
    std::string error;
    auto answer =
        FreshLaunch::run([&](const FreshLaunch::Reply& reply) { playHere(assetRoot, dataDir, group, id, fps, reply); }, error);
    if (!answer) {
        out.error = "the run " + error;
        return out;
    }
    nlohmann::json result = nlohmann::json::parse(*answer, nullptr, false);
    if (result.is_discarded() || !result.is_object()) {
        out.error = "the run gave no result";
    } else if (result.contains("error")) {
        out.error = result["error"].get<std::string>();
    } else {
        out.won = result.value("won", false);
        out.notes = result.value("notes", 0);
        out.stars = result.value("stars", 0);
        out.perfectPercent = result.value("percent", 0);
        out.frames = result.value("frames", 0);
    }
    return out;
}
