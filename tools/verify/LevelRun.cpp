// Start-up to Ready, then autoplay until a win or a death, on a fresh launch of its own.
#include "tools/verify/LevelRun.h"

#include "game/data/GameManager.h"
#include "tools/GameLaunch.h"

RunOutcome LevelRun::play(const std::string& assetRoot, const std::string& dataDir, int group, int id, int fps) {
    SimOptions options;
    options.assets = assetRoot;
    options.dataDir = dataDir;
    options.fps = fps;
    options.ads = "off";
    options.play = LevelRef{group, id};
    RunOutcome out;
    GameLaunch launch(options);
    if (auto error = launch.start()) {
        out.error = *error;
        return out;
    }
    SimContext& ctx = launch.ctx();
    ctx.setAutoplay(true);
    int frames = 0;
    for (; frames < kMaxSeconds * fps && !GameManager::isWin && !GameManager::isLose; ++frames) ctx.step();
    if (!GameManager::isWin && !GameManager::isLose) {
        out.error = "the run neither won nor died in " + std::to_string(kMaxSeconds) + " seconds";
        return out;
    }
    out.won = GameManager::isWin;
    out.notes = GameManager::countNote;
    // The results' own count: a map without nodes is 0 percent.
    out.perfectPercent =
        out.notes > 0 ? static_cast<int>(static_cast<float>(GameManager::countPer) / static_cast<float>(out.notes) * 100) : 0;
    out.stars = GameManager::iStar;
    out.frames = frames;
    return out;
}
